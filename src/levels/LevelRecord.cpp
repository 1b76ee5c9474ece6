/*
 * Builds the levels from the row tables once, at the first call of allLevels(). As each record is
 * constructed, it works out its starting layout, target, accepted solutions and logged distances
 * from its row. The list never changes afterwards, so pointers and references to its records stay
 * good.
 */
#include "levels/LevelRecord.h"

#include <algorithm>

#include "levels/rows/Rows.h"

namespace vesk {
namespace {

StartLayout layoutOf(const LevelRow& row) {
  StartLayout layout;
  for (const PieceKind kind : kPieces) {
    if (row.form.placed.contains(kind)) layout.places[kind] = kPieceInfo[kind].home;
    if (row.form.upright.contains(kind)) layout.rotations[kind] = 0;
    for (const Turn& turn : row.turns) {
      // Written after the upright default, so a turn overrides it; if two turns name the same
      // piece, the later one counts.
      if (turn.pieces.contains(kind)) layout.rotations[kind] = turn.degrees;
    }
  }
  // Comes after the loop, so that a place of the piece's own replaces its home.
  for (const auto& [piece, place] : row.form.places) layout.places[piece] = place;
  return layout;
}

std::vector<int> testedDistances(const LevelForm& form) {
  std::vector<int> tested;
  for (int number = 1; number <= DistanceTable::kCount; ++number) {
    const auto [first, second] = DistanceTable::pairOf(number);
    if (form.shown.contains(first) && form.shown.contains(second) &&
        std::ranges::find(form.untested, number) == form.untested.end()) {
      tested.push_back(number);
    }
  }
  return tested;
}

std::vector<LevelRecord> readRows() {
  std::vector<LevelRecord> levels;
  const auto add = [&levels](int pack, std::initializer_list<rows::Table> tables) {
    for (const rows::Table& table : tables) {
      for (const LevelRow& row : table) levels.emplace_back(levelPack(pack), row);
    }
  };
  add(1, {rows::pack1Page1(), rows::pack1Page2(), rows::pack1Page3(), rows::pack1Page4()});
  add(2, {rows::pack2Page1(), rows::pack2Page2(), rows::pack2Page3(), rows::pack2Page4()});
  add(3, {rows::pack3Page1()});
  return levels;
}

}  // namespace

// The row is moved into the base first, so the members can be worked out from it in their declared
// order. A row without solutions throws std::out_of_range.
LevelRecord::LevelRecord(const LevelPack& inPack, LevelRow row)
    : LevelRow(std::move(row)),
      pack(inPack),
      page(pageOfLevel(pack.number, number)),
      layout(layoutOf(*this)),
      target(Figure::parse(solutions.at(0).figure)) {
  const std::vector<int> tested = testedDistances(form);
  for (const Solution& solution : solutions) {
    condition.accept(Figure::parse(solution.figure), tested, solution.comparison);
  }
  // Merging needs both lists in ascending order: testedDistances counts upwards, and a row must
  // write alsoLogged that way too. Tested 2, 5 and logged 1 give 1, 2, 5.
  std::ranges::merge(tested, form.alsoLogged, std::back_inserter(debugList));
}

ScreenFrame LevelRecord::nextFrame() const {
  return leadsTo ? *leadsTo : pageOfLevel(pack.number, number + 1).transitionFrame(number + 1);
}

const std::vector<LevelRecord>& allLevels() {
  static const std::vector<LevelRecord> levels = readRows();
  return levels;
}

const LevelRecord* levelPlayedOn(ScreenFrame frame) {
  const auto found = std::ranges::find(allLevels(), frame, &LevelRecord::playFrame);
  return found == allLevels().end() ? nullptr : &*found;
}

}  // namespace vesk
