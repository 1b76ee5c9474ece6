// Pack 2, levels 31 to 45: the bar joins.
#include "levels/rows/Rows.h"

namespace vesk::rows {

// Level 38 has the one comparison of this page: B stands in column 0 and Y in column 2, so LeftOf
// holds, and the mirror image fails although its distances are equal. Level 34 accepts two
// figures, in which S and the group BPY trade rows while T, C, D and A stay. In level 39 the first
// set in turns leaves out yellow_square, so three of the four squares are turned by 45.
Table pack2Page3() {
  // Everything but black_kare is shown, yet the glow names that piece too, at 1600 ms with the bar
  // and the triangle. The set in upright leaves out the circle and the plus; the plus therefore
  // keeps the rotation that the page before gave it.
  const LevelForm eight{.shown = PieceSet::all().without(black_kare),
                        .upright = kFourSquares | black_triangle | black_dikdortgen,
                        .glow = glowOfSixAnd({black_dikdortgen, black_kare})};

  // clang-format off
  return {
      {.number = 31, .form = eight, .turns = {{black_square, 45}},
       .solutions = {{"BPYSC / A / . / TD"}}},
      {.number = 32, .form = eight, .turns = {{black_square, 45}},
       .solutions = {{". SA . / . . . / B D P / . C . / . . . / . YT ."}}},
      {.number = 33, .form = eight, .turns = {{black_triangle, 180}},
       .solutions = {{"YS . T . BP / . . D . . / . . . . . / . . . . . / . . C . . / . . A . ."}}},
      {.number = 34, .form = eight,
       .solutions = {{"BPYT / C / SD / . / A"},
                     {"ST / C / BPYD / . / A"}}},
      {.number = 35, .form = eight,
       .solutions = {{". A . / . . . / PS C BY / . D . / . T ."}}},
      {.number = 36, .form = eight,
       .solutions = {{". . C . . / . . A . . / . . BS . . / P . . . Y / . . D . . / . . T . ."}}},
      {.number = 37, .form = eight, .turns = {{black_triangle, 180}},
       .solutions = {{". . D . . / B Y A S P / . . . . . / . . . . . / . . CT . ."}}},
      {.number = 38, .form = eight, .turns = {{black_square, 45}, {black_triangle, 180}},
       .solutions = {{". D . / B . PY / . T . / . . . / . CA . / . S .",
                      {{blue_square, LeftOf, yellow_square}}}}},
      {.number = 39, .form = eight,
       .turns = {{blue_square | purple_square | black_square, 45}, {black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"B . C . P / . . D . . / . . . . . / . . YT . . / . . SA . ."}}},
      {.number = 40, .form = eight, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{". D . / . . . / . C . / . A . / . . . / YS T BP"}}},
      {.number = 41, .form = eight, .turns = {{black_triangle, 180}},
       .solutions = {{"C / A / PD / YS / B / T"}}},
      {.number = 42, .form = eight,
       .solutions = {{"C / BY / S / PA / . / TD"}}},
      {.number = 43, .form = eight,
       .solutions = {{"T / . / B / PA / C / YS / D"}}},
      {.number = 44, .form = eight, .turns = {{black_triangle, 180}},
       .solutions = {{"TD / . / Y / B / PSA / C"}}},
      {.number = 45, .form = eight, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"BS A PY / . C . / . . . / . . . / . T . / . D ."}}},
  };
  // clang-format on
}

}  // namespace vesk::rows
