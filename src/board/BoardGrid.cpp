/*
 * Numbers the cells from 1 to 64 and derives from that number a cell's snap point, its marker's
 * name and its capture area, so that snap() can find by name, among a piece's siblings, what
 * markers() made.
 */
#include "board/BoardGrid.h"

#include <string>

#include "art/Kit.h"
#include "art/PlayArt.h"

namespace vesk::BoardGrid {
namespace {

constexpr int kCellCount = kGridSize * kGridSize;

std::string markerName(int number) { return 'p' + std::to_string(number); }

// The outer markers reach to the edge of the drawn board.
Rect captureArea(GridCell cell) {
  constexpr double kHalf = kCellPitch / 2.0;
  constexpr int kLast = kGridSize - 1;
  const auto [x, y] = cell.snapPoint();
  // Cell 2 snaps at x 137 and so captures 117 to 157, sharing the edge at 117 with cell 1.
  return {cell.column == 0 ? art::kLattice.left : x - kHalf,
          cell.row == 0 ? art::kLattice.top : y - kHalf,
          cell.column == kLast ? art::kLattice.right : x + kHalf,
          cell.row == kLast ? art::kLattice.bottom : y + kHalf};
}

}  // namespace

bool isSnapPoint(Point place) {
  for (int number = 1; number <= kCellCount; ++number) {
    // Exact comparison is enough, since snap() assigns this very value.
    if (GridCell::numbered(number).snapPoint() == place) return true;
  }
  return false;
}

std::vector<ClipPtr> markers() {
  std::vector<ClipPtr> clips;
  for (int number = 1; number <= kCellCount; ++number) {
    const ClipPtr& marker = clips.emplace_back(art::group(markerName(number)));
    marker->area = Shape::rectangle(captureArea(GridCell::numbered(number)));
    marker->takesTouches = false;
  }
  return clips;
}

void snap(Clip& piece, const Clip& hitChild) {
  for (int number = 1; number <= kCellCount; ++number) {
    const ClipPtr marker = piece.parent()->findChild(markerName(number));
    if (!marker) return;
    // The search goes on after a move, so the last marker that overlaps decides.
    if (hitChild.overlaps(*marker)) piece.place = GridCell::numbered(number).snapPoint();
  }
}

}  // namespace vesk::BoardGrid
