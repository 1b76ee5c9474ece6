// Pack 2, levels 46 to 60: all nine pieces.
#include "levels/rows/Rows.h"
#include "navigation/LevelPage.h"

namespace vesk::rows {

// Some second figures are more than mirror images, which would pass without an entry. In level 49
// K shares the cell of B and Y in the first figure, but in the second, with the columns reversed,
// it stands one column beyond them, so its distances differ. Level 55 needs four figures because
// two choices combine: K in the cell of B or one column beyond it, and below C either S with T in
// row 4 and D in row 5, or D, S and T in rows 2, 3 and 4.
Table pack2Page4() {
  // Shared by all fifteen levels, the last one included, so fadesNextButton holds for level 60 as
  // well. That level differs in its row instead: it alone sets progress and leadsTo, and its rule
  // finishes the pack on every solve, where the last level of pack 3 does so on the first. The bar
  // and black_kare pulse with the triangle at 1600 ms.
  const LevelForm nine{.shown = PieceSet::all(),
                       .untested = {29},
                       .glow = glowOfSixAnd({black_dikdortgen, black_kare}),
                       .fadesNextButton = true};

  // clang-format off
  return {
      {.number = 46, .form = nine,
       .solutions = {{". . YT S / B P . . / . . . . / . . C . / . K A . / . . . D"}}},
      {.number = 47, .form = nine, .turns = {{black_kare, 90}},
       .solutions = {{"K / DA / . / Y / BP / CT / S"}}},
      {.number = 48, .form = nine, .turns = {{black_kare, 90}},
       .solutions = {{"KDA / B / . / PY / C / ST"}}},
      {.number = 49, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"BYK T P / . A . / . . . / . C . / . SD ."},
                     {"P T BY K / . A . . / . . . . / . C . . / . SD . ."}}},
      {.number = 50, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"D BPK Y C . TA S"}}},
      {.number = 51, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{". A . / . C . / PY . . / . . . / . TK BS / . D ."},
                     {". A . / . C . / BS . . / . . . / . TK PY / . D ."}}},
      {.number = 52, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"B S . Y P / . . A . . / . . . . . / . K T . . / . . CD . ."}}},
      {.number = 53, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"PY A B . / . C . . / . D . . / S T . K"},
                     {"PY A B / . C . / . D . / K T S"}}},
      {.number = 54, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"A BYC . . ST PD / K . . . . ."}}},
      {.number = 55, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"BK A PY / . C . / . . . / . . . / . ST . / . D ."},
                     {"PY A B K / . C . . / . . . . / . . . . / . ST . . / . D . ."},
                     {"BK A PY / . C . / . D . / . S . / . T ."},
                     {"PY A B K / . C . . / . D . . / . S . . / . T . ."}}},
      {.number = 56, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{". C . . / BY T P . / . . . . / . A . . / S . . K / . D . ."},
                     {". C . / BY T P / . . . / . A . / K . S / . D ."}}},
      {.number = 57, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{". C . . / BP . . . / . . . KA / S T Y . / . . D ."}}},
      {.number = 58, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"B . Y / S A P / . T . / . . K / . CD ."}}},
      {.number = 59, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{"BTDA . . / P . . / Y S K / . . . / C . ."},
                     {". BTDA / . P / SK Y / . . / . C"}}},
      {.number = 60, .form = nine, .turns = {{black_triangle, 180}, {black_dikdortgen, 90}},
       .solutions = {{". . Y . . / . . B . . / . . P . K / . . T S . / D . C . . / . . A . ."}},
       .progress = ProgressRule::FinishPackOnEverySolve, .leadsTo = kEndOfPack2.frame},
  };
  // clang-format on
}

}  // namespace vesk::rows
