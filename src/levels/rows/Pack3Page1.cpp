// Pack 3: pieces at odd angles, from three up to all nine.
#include "levels/rows/Rows.h"
#include "navigation/LevelPage.h"

namespace vesk::rows {

// Levels 1 to 5 use the smaller forms and levels 6 to 15 use nine. Turns may be negative or
// fractional, such as 26.5 in level 8. Level 7 lists two figures, in which YS and BP trade rows
// while T, D, C, K and A stay.
Table pack3Page1() {
  const LevelForm nine{.shown = PieceSet::all(),
                       .untested = {29},
                       .glow = glowOfSixAnd({sekil_arti}),
                       .fadesNextButton = true};
  // Starts from a copy of nine, so the glow and fadesNextButton come along unless the caller
  // changes them. It holds nine by reference, which is enough because it is called only inside
  // this function.
  const auto opening = [&nine](PieceSet shown, std::vector<int> untested) {
    LevelForm form = nine;
    form.shown = shown;
    // The plus gets a place although none of the forms made here shows it.
    form.places = {{purple_square, {237, 565}}, {sekil_arti, {237, 700}}};
    // Replaces the {29} of nine. An empty list therefore means that nothing is left untested, not
    // that the default is kept.
    form.untested = std::move(untested);
    return form;
  };
  LevelForm three = opening(kColouredSquares, {});
  // Set here because opening() does not touch upright; the other forms of this page leave it
  // alone.
  three.upright = kColouredSquares;
  three.alsoLogged = {25, 26, 27};
  // Undoes the true that came with nine, so level 1 is the one level of this page without it.
  three.fadesNextButton = false;
  const LevelForm four = opening(kFourSquares, {});
  const LevelForm five = opening(kFourSquares | black_triangle, {18, 19, 22});
  // Compared with five, black_kare joins and 22 is no longer in the untested list.
  const LevelForm six = opening(kFourSquares | black_triangle | black_kare, {18, 19});

  // clang-format off
  return {
      {.number = 1, .form = three, .turns = {{blue_square, -30}, {purple_square, 30}},
       .solutions = {{"BPY"}}},
      {.number = 2, .form = four, .turns = {{purple_square, 30}, {black_square, -30}},
       .solutions = {{"P / BY / S"}}},
      {.number = 3, .form = five, .turns = {{yellow_square | black_square, 30}},
       .solutions = {{"S / BP / Y / T"}}},
      {.number = 4, .form = five, .turns = {{black_square, 30}},
       .solutions = {{"B / PS / Y / T"}}},
      {.number = 5, .form = six, .turns = {{blue_square | yellow_square, 30}, {black_kare, 90}},
       .solutions = {{"B PSK Y / . . . / . T ."}},
       .outlined = black_kare},
      {.number = 6, .form = nine,
       .turns = {{blue_square | black_dikdortgen, 45}, {purple_square | yellow_square, 30}, {black_triangle, 180}},
       .solutions = {{"K / A / BPYST / . / . / CD"}}},
      {.number = 7, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 45}},
       .solutions = {{"YS . / BPTD . / . . / . . / CK A"},
                     {"BP . / YSTD . / . . / . . / CK A"}}},
      {.number = 8, .form = nine, .turns = {{black_dikdortgen, 26.5}},
       .solutions = {{"PYSA . / BK . / . . / . . / CD T"}},
       .outlined = blue_square},
      {.number = 9, .form = nine, .turns = {{blue_square | black_square, 30}},
       .solutions = {{"BPST . / Y . / . D / KA . / C ."}}},
      {.number = 10, .form = nine, .turns = {{blue_square | black_square, 30}},
       .solutions = {{"D / BS / PY / . / KA / CT"}}},
      {.number = 11, .form = nine, .turns = {{blue_square | yellow_square, 30}},
       .solutions = {{"CK / BY / A / PST / D"}}},
      {.number = 12, .form = nine,
       .turns = {{blue_square, -30}, {purple_square, 30}, {black_kare, 90}},
       .solutions = {{"SDA / . / BPY / . / K / CT"}}},
      {.number = 13, .form = nine,
       .turns = {{purple_square | yellow_square, 30}, {black_square, -30}, {black_kare, 90}},
       .solutions = {{"BPYS / . / . / CKDA / . / T"}}},
      {.number = 14, .form = nine,
       .turns = {{blue_square | black_square, -30}, {yellow_square, 30}, {black_kare, 90}},
       .solutions = {{"BPYSC . / . . / . . / TK . / A D"}}},
      {.number = 15, .form = nine, .turns = {{blue_square | black_square, -30}, {black_kare, 90}},
       .solutions = {{"C . / . . / BPYSK . / . . / T . / A D"}},
       .progress = ProgressRule::FinishPackOnFirstSolve, .leadsTo = kEndOfPack3.frame},
  };
  // clang-format on
}

}  // namespace vesk::rows
