// The 8 x 8 cells on which the pieces' registration points come to rest.
#pragma once

#include <vector>

#include "stage/Clip.h"

namespace vesk {

inline constexpr int kGridSize = 8;
inline constexpr int kCellPitch = 40;

// Counted from 0 at the top left.
struct GridCell {
  int column = 0;
  int row = 0;

  // From 1 to 64, row by row.
  static GridCell numbered(int number) {
    return {(number - 1) % kGridSize, (number - 1) / kGridSize};
  }

  Point snapPoint() const { return {97.0 + kCellPitch * column, 420.0 + kCellPitch * row}; }

  bool operator==(const GridCell&) const = default;
};

namespace BoardGrid {

bool isSnapPoint(Point place);

// The undrawn markers `p1` to `p64` that every play frame carries. Together they tile the board.
std::vector<ClipPtr> markers();

// Moves a piece to the cell of each marker among its siblings that its hit child overlaps, in the
// markers' order. Beside the board, or on a frame without markers, the piece stays where it is.
void snap(Clip& piece, const Clip& hitChild);

}  // namespace BoardGrid

}  // namespace vesk
