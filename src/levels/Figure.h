#pragma once

#include <string_view>

#include "board/BoardGrid.h"
#include "board/PieceKind.h"

namespace vesk {

// Pieces on cells, as a level's row writes them: rows from the top down with " / " between them,
// cells with blanks between them, "." for an empty cell and a letter for each piece on a cell:
//
//   B blue_square    S black_square     K black_kare
//   P purple_square  C black_circle     D black_dikdortgen
//   Y yellow_square  T black_triangle   A sekil_arti
//
// So "PY . B / . C ." has two squares on one cell, the third two cells to their right, and the
// circle below the gap.
struct Figure {
  // Throws std::invalid_argument for an unknown letter or a piece that is named twice.
  static Figure parse(std::string_view text);

  // With the figure's top left cell on `origin`. Pieces that it lacks stand on that cell too.
  Places places(GridCell origin = {}) const;

  PieceSet pieces;
  PerPiece<GridCell> cells;
};

}  // namespace vesk
