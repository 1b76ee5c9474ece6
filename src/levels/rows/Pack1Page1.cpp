// Pack 1, levels 1 to 15: the three colours, then the circle and the black square.
#include "levels/rows/Rows.h"

namespace vesk::rows {

// In a figure, slashes part the rows, spaces part the cells, a dot is an empty cell and letters
// written together share a cell. Level 6, "S . BPY", puts S in column 0 and P in column 2, so
// OtherColumnThan holds; the same figure turned upright has both in one column and fails, though
// its distances are equal. Level 1 has no comparison, so its mirror image passes too.
Table pack1Page1() {
  const std::vector<GlowPulse> glowOfThree{
      {purple_square, 500ms}, {blue_square, 1000ms}, {yellow_square, 1500ms}};
  const std::vector<GlowPulse> glowOfFour{{purple_square, 400ms},
                                          {blue_square, 800ms},
                                          {yellow_square, 1200ms},
                                          {black_circle, 1600ms}};
  // A copy, so that the extra pulse below does not reach glowOfFour, which level 2 and level 3
  // still use.
  std::vector<GlowPulse> glowOfFive = glowOfFour;
  // Has the same time as black_circle, so the two share the last pulse at 1600 ms.
  glowOfFive.push_back({black_square, 1600ms});

  const LevelForm colours{.shown = kColouredSquares, .placed = kAllButPlus, .glow = glowOfThree};
  // The set in placed is wider than the one in shown: it also takes in pieces that these levels do
  // not show.
  const LevelForm circle{
      .shown = kColouredSquares | black_circle, .placed = kAllButPlus, .glow = glowOfFour};
  // Differs from circle in the glow alone, which here names black_square although shown leaves it
  // out.
  LevelForm circleLater = circle;
  circleLater.glow = glowOfFive;
  const LevelForm squares{.shown = kFourSquares,
                          .placed = kFourSquares,
                          .places = {{black_square, {237, 420}}},
                          .glow = glowOfFive};
  // Built afresh and not copied from squares, so the special place of black_square does not carry
  // over.
  const LevelForm five{.shown = kFourSquares | black_circle,
                       .placed = kFourSquares | black_circle,
                       .untested = {23},
                       .glow = glowOfFive};

  // clang-format off
  return {
      {.number = 1, .form = colours,
       .solutions = {{"P . . / . B . / . . Y"}}},
      {.number = 2, .form = circle,
       .solutions = {{"P . . . B / . . . . . / . . C . . / . . Y . .",
                      {{purple_square, LeftOf, blue_square}}}}},
      {.number = 3, .form = circle,
       .solutions = {{"PY / B / C"}}},
      {.number = 4, .form = circleLater,
       .solutions = {{"B . . / . C . / . . PY"}}},
      {.number = 5, .form = circleLater,
       .solutions = {{"B C / Y P"}}},
      {.number = 6, .form = squares,
       .solutions = {{"S . BPY", {{black_square, OtherColumnThan, purple_square}}}}},
      {.number = 7, .form = squares,
       .solutions = {{"B / PYS", {{blue_square, OtherRowThan, purple_square}}}}},
      {.number = 8, .form = squares,
       .solutions = {{"PS . . / . . . / . . BY",
                      {{black_square, OnFallingDiagonalWith, blue_square}}}}},
      {.number = 9, .form = squares,
       .solutions = {{"B Y / P S"}}},
      {.number = 10, .form = squares,
       .solutions = {{"PY / B / S"}}},
      {.number = 11, .form = squares, .turns = {{kFourSquares, 45}},
       .solutions = {{"B / PY / S"}}},
      {.number = 12, .form = squares, .turns = {{kFourSquares, 45}},
       .solutions = {{". P . / B . Y / . S ."}}},
      {.number = 13, .form = five, .turns = {{kFourSquares, 45}},
       .solutions = {{". P . / B C Y / . S ."}}},
      {.number = 14, .form = five, .turns = {{kFourSquares, 45}},
       .solutions = {{"BP . C . YS", {{black_square, OtherColumnThan, purple_square}}}}},
      {.number = 15, .form = five, .turns = {{kFourSquares, 45}},
       .solutions = {{"BS / C / PY", {{black_square, OtherRowThan, purple_square}}}}},
  };
  // clang-format on
}

}  // namespace vesk::rows
