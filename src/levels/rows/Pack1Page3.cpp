// Pack 1, levels 31 to 45: the bar joins.
#include "levels/rows/Rows.h"

namespace vesk::rows {

// A comparison is given where the mirror image must not pass. In level 33, "PY . B" has P in
// column 0 and B in column 2, so LeftOf finds a smaller x and holds; mirrored to "B . PY" the
// distances stay equal but the comparison fails. Level 41 does the same with Y, which shares the
// cell of P. Level 34 has no comparison, so Y and P may trade sides there. In level 31 the two
// figures exchange P with B, Y and S, while D, T and C keep their rows.
Table pack1Page3() {
  // One form serves all fifteen levels, so a change here reaches each of them. Both added pieces
  // pulse at 1600 ms together with the triangle. The piece black_kare is placed and named in the
  // glow but is not in shown.
  const LevelForm seven{.shown = kSixPieces | black_dikdortgen,
                        .placed = kAllButPlus,
                        .glow = glowOfSixAnd({black_dikdortgen, black_kare})};

  // clang-format off
  return {
      {.number = 31, .form = seven,
       .solutions = {{"BYSD / . / T / P / . / C"},
                     {"PD / . / T / BYS / . / C"}}},
      {.number = 32, .form = seven,
       .solutions = {{"T / Y / . / D / BPSC"},
                     {"T / BPS / . / D / YC"}}},
      {.number = 33, .form = seven,
       .solutions = {{"PY . B / . SD . / . . . / . T . / . C .",
                      {{purple_square, LeftOf, blue_square}}}}},
      {.number = 34, .form = seven,
       .solutions = {{". C . / Y . P / . . . / . . . / . BSTD ."}}},
      {.number = 35, .form = seven,
       .turns = {{purple_square | yellow_square, 45}, {black_dikdortgen, 90}},
       .solutions = {{"S / BT / PYD / . / C"},
                     {"D / . / BST / PY / . / C"}}},
      {.number = 36, .form = seven, .turns = {{kFourSquares, 45}, {black_dikdortgen, 90}},
       .solutions = {{"BY / CD / PS / . / T"},
                     {"PS / CD / BY / . / T"}}},
      {.number = 37, .form = seven, .turns = {{kFourSquares, 45}, {black_dikdortgen, 90}},
       .solutions = {{"C / BPS / . / YD / . / T"},
                     {"C / Y / . / BPSD / . / T"}}},
      {.number = 38, .form = seven,
       .turns = {{purple_square | yellow_square, 45}, {black_dikdortgen, 90}},
       .solutions = {{"BPY / D / C / ST"},
                     {"BPY / . / SC / T / D"}}},
      {.number = 39, .form = seven, .turns = {{kFourSquares, 45}, {black_dikdortgen, 90}},
       .solutions = {{"BD / . / C / . / PYS / T"},
                     {"PYSD / . / C / . / B / T"}}},
      {.number = 40, .form = seven,
       .turns = {{purple_square | yellow_square, 45}, {black_dikdortgen, 90}},
       .solutions = {{"C / P / Y / D / B / ST"},
                     {"C / P / Y / . / BS / T / D"}}},
      {.number = 41, .form = seven, .turns = {{black_triangle, 180}},
       .solutions = {{"PY . B / . D . / . ST . / . . . / . C .",
                      {{yellow_square, LeftOf, blue_square}}}}},
      {.number = 42, .form = seven, .turns = {{black_triangle, 180}},
       .solutions = {{". C . / . . . / . . . / B P Y / . STD ."}}},
      {.number = 43, .form = seven, .turns = {{kFourSquares, 45}, {black_dikdortgen, 90}},
       .solutions = {{"T / . / D / BP / YS / C"},
                     {"T / . / D / YS / BP / C"}}},
      {.number = 44, .form = seven, .turns = {{black_triangle, 180}},
       .solutions = {{". . TD . . / BYS . C . P"}}},
      {.number = 45, .form = seven, .turns = {{black_triangle, 180}},
       .solutions = {{"BS C PY / . . . / . . . / . TD ."}}},
  };
  // clang-format on
}

}  // namespace vesk::rows
