// Pack 2, levels 16 to 30: the triangle joins. These are the only levels that set the rotation of
// the plus; all others show it as it was left here.
#include "levels/rows/Rows.h"

namespace vesk::rows {

// The rotation of the plus carries over between levels, so the zeros in the turns matter. Level 27
// leaves it at 45, and without the 0 in level 28 it would still stand at 45 there. Level 26 names
// no rotation for it and shows 0 after level 25, but 45 when level 24 or 27 was the last to set
// it. Levels 23, 25 and 27 each list a second figure in which two pairs of squares trade rows; in
// level 23 these are BY and PS, while T, C and A stay.
Table pack2Page2() {
  // Shown and placed are the same seven pieces, so black_dikdortgen and black_kare are in neither.
  // The plus and the triangle pulse together at 1600 ms. The place of the plus is given again
  // because this form does not build on those of the page before.
  const LevelForm seven{.shown = kSixPieces | sekil_arti,
                        .placed = kSixPieces | sekil_arti,
                        .places = {{sekil_arti, {237, 700}}},
                        .untested = {11},
                        .glow = glowOfSixAnd({sekil_arti})};

  // clang-format off
  return {
      {.number = 16, .form = seven,
       .solutions = {{"B SC PY / . . . / . T . / . A ."}}},
      {.number = 17, .form = seven,
       .solutions = {{"BY . PS / . . . / . A . / . C . / . . . / . T ."}}},
      {.number = 18, .form = seven,
       .solutions = {{". . C . . / . . . . . / . . T . . / YS . . . BP / . . . . . / . . A . ."}}},
      {.number = 19, .form = seven,
       .solutions = {{". A . / . BSC . / . . . / . . . / P T Y"}}},
      {.number = 20, .form = seven,
       .solutions = {{". . T . . / BS . . . PY / . . . . . / . . A . . / . . C . ."}}},
      {.number = 21, .form = seven, .turns = {{black_square, 45}, {black_triangle, 180}},
       .solutions = {{"B . S . P / . . . . . / . . . . . / . . C . . / . . YT . . / . . A . ."}}},
      {.number = 22, .form = seven,
       .solutions = {{". C . / . . . / . . . / B PST Y / . . . / . A ."}}},
      {.number = 23, .form = seven, .turns = {{kFourSquares, 45}, {black_triangle, 180}},
       .solutions = {{"T / BY / . / C / . / . / PSA"},
                     {"T / PS / . / C / . / . / BYA"}}},
      {.number = 24, .form = seven,
       .turns = {{kFourSquares, 45}, {black_triangle, 180}, {sekil_arti, 45}},
       .solutions = {{"P / BY / SA / . / C / . / T"}}},
      {.number = 25, .form = seven,
       .turns = {{kFourSquares, 45}, {black_triangle, 180}, {sekil_arti, 0}},
       .solutions = {{"YS / . / BPA / . / C / . / T"},
                     {"BP / . / YSA / . / C / . / T"}}},
      {.number = 26, .form = seven, .turns = {{black_triangle, 180}},
       .solutions = {{"A / BSC / P / Y / . / T"}}},
      {.number = 27, .form = seven, .turns = {{sekil_arti, 45}},
       .solutions = {{"A / . / BY / C / . / PS / T"},
                     {"A / . / PS / C / . / BY / T"}}},
      {.number = 28, .form = seven, .turns = {{black_square, 45}, {sekil_arti, 0}},
       .solutions = {{"A / BP / S / C / Y / . / T"}}},
      {.number = 29, .form = seven, .turns = {{black_square, 45}, {sekil_arti, 0}},
       .solutions = {{"S / C / B / . / PYT / A"}}},
      {.number = 30, .form = seven, .turns = {{black_square, 45}},
       .solutions = {{". T . / B A PY / . . . / . . . / . SC ."}}},
  };
  // clang-format on
}

}  // namespace vesk::rows
