// Pack 1, levels 16 to 30: the triangle joins.
#include "levels/rows/Rows.h"

namespace vesk::rows {

// Where a level lists two figures, either one solves it. In level 16 the pieces B, P and S change
// ends with Y while C stays at the top and T at the bottom, which alters the distances to C and T,
// so one figure cannot stand for both. An entry in turns takes a single piece or a set: level 27
// turns two squares by 45 with one entry and the triangle by 180 with another.
Table pack1Page2() {
  // The empty list adds no pulse, so the glow ends with the triangle at 1600 ms. Shown and placed
  // are the same set here.
  const LevelForm six{.shown = kSixPieces, .placed = kSixPieces, .glow = glowOfSixAnd({})};
  LevelForm sixWithHiddenHome = six;
  // Adds black_dikdortgen and black_kare to the placed pieces while shown keeps its six. Level 30
  // alone uses this form.
  sixWithHiddenHome.placed = kAllButPlus;

  // clang-format off
  return {
      {.number = 16, .form = six,
       .solutions = {{"YC / . / . / BPST"},
                     {"BPSC / . / . / YT"}}},
      {.number = 17, .form = six,
       .solutions = {{"BS C PY / . . . / . . . / . T ."}}},
      {.number = 18, .form = six, .turns = {{black_triangle, -90}},
       .solutions = {{"C / BY / . / S / PT"}}},
      {.number = 19, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{"ST / . / C / . / BPY"},
                     {"BPYT / . / C / . / S"}}},
      {.number = 20, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{". . C . . / . . . . . / . . . . . / BP . T . YS"}}},
      {.number = 21, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{". T . / . . . / . Y . / B C P / . S ."}}},
      {.number = 22, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{"B . P / . C . / . . . / . T . / . YS ."}}},
      {.number = 23, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{"BS C PY / . . . / . . . / . T ."}}},
      {.number = 24, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{"PC / . / S / . / BY / T"}}},
      {.number = 25, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{"PY / T / C / . / BS"},
                     {"BS / T / C / . / PY"}}},
      {.number = 26, .form = six, .turns = {{purple_square | yellow_square, 45}},
       .solutions = {{"P / . / BST / . / Y / C"}}},
      {.number = 27, .form = six,
       .turns = {{purple_square | yellow_square, 45}, {black_triangle, 180}},
       .solutions = {{"ST / . / PY / C / B"}}},
      {.number = 28, .form = six, .turns = {{kFourSquares, 45}},
       .solutions = {{"BSC / . / . / T / . / PY"},
                     {"PYC / . / . / T / . / BS"}}},
      {.number = 29, .form = six, .turns = {{kColouredSquares, 45}, {black_triangle, 180}},
       .solutions = {{"BP / . / C / . / Y / ST"}}},
      {.number = 30, .form = sixWithHiddenHome, .turns = {{kColouredSquares, 45}},
       .solutions = {{"C / S / BPY / . / T"}}},
  };
  // clang-format on
}

}  // namespace vesk::rows
