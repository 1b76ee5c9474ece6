// Checks every row as content: it can be solved, and whoever builds its picture wins.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/Pictures.h"
#include "support/Player.h"

namespace vesk {
namespace {

// The table must be recomputed from the places before the condition is asked, because the
// condition reads both.
bool accepts(const WinCondition& condition, const Places& places) {
  DistanceTable distances;
  distances.recompute(places);
  return condition.holds(distances, places);
}

// The plus may arrive turned from another level, unless the row sets it.
std::vector<Rotations> possibleRotations(const LevelRecord& level) {
  Rotations written;
  for (const PieceKind kind : kPieces) written[kind] = level.layout.rotations[kind].value_or(0);
  std::vector all{written};
  // A row that shows the plus without setting its rotation yields two sets, with 0 and 45 degrees;
  // other rows yield one. The set as written stays in front, which the comparison of pictures
  // relies on.
  if (level.form.shown.contains(PieceKind::sekil_arti) &&
      !level.layout.rotations[PieceKind::sekil_arti]) {
    all.emplace_back(written)[PieceKind::sekil_arti] = 45;
  }
  return all;
}

// The ways that agree with the outlines, and that the level refuses somewhere on the board.
long refusedWays(const LevelRecord& level, const std::vector<Figure>& ways, PieceSet outlined,
                 const Rotations& rotations) {
  // A piece without an outline asks nothing of a way. An outlined one accepts any piece that looks
  // alike in its target cell, not just itself.
  const auto agrees = [&](const Figure& way, PieceKind kind) {
    return !outlined.contains(kind) || std::ranges::any_of(kPieces, [&](PieceKind other) {
      return outlinesAlike(kind, other, rotations) && way.cells[other] == level.target.cells[kind];
    });
  };
  // A way counts if it agrees with the outlines and is refused in at least one spot. One that fits
  // nowhere on the board is not counted, since all_of holds for an empty range.
  return std::ranges::count_if(ways, [&](const Figure& way) {
    return std::ranges::all_of(kPieces, [&](PieceKind kind) { return agrees(way, kind); }) &&
           !std::ranges::all_of(everywhereOnTheBoard(way), [&](const Places& places) {
             return accepts(level.condition, places);
           });
  });
}

class EveryRow : public testing::TestWithParam<size_t> {
 protected:
  const LevelRecord& level = allLevels().at(GetParam());
};

TEST_P(EveryRow, CanBeSolvedButNotByItsStartLayout) {
  for (const LevelRow::Solution& solution : level.solutions) {
    const Figure figure = Figure::parse(solution.figure);
    EXPECT_EQ(figure.pieces, level.form.shown);
    ASSERT_FALSE(everywhereOnTheBoard(figure).empty());
    EXPECT_TRUE(accepts(level.condition, figure.places()));
  }
  Places start;
  // Pieces that the row leaves unplaced are taken to lie at the default point.
  for (const PieceKind kind : kPieces) start[kind] = level.layout.places[kind].value_or(Point{});
  EXPECT_FALSE(accepts(level.condition, start));
}

TEST_P(EveryRow, IsFairAndOutlinesNoMoreThanItMust) {
  for (const Rotations& rotations : possibleRotations(level)) {
    const std::vector<Figure> ways = waysToBuild(level.target, rotations);
    // Without the target itself among the ways, for instance in an empty list, the zero below
    // would prove nothing.
    ASSERT_THAT(ways, testing::Contains(testing::Field(&Figure::cells, level.target.cells)));
    EXPECT_EQ(refusedWays(level, ways, level.outlined, rotations), 0);
    for (const PieceKind kind : kPieces) {
      if (!level.outlined.contains(kind)) continue;
      // Taking away any one outline must let in at least one refused way, for each possible turn
      // of the plus. An outline that excludes nothing fails here.
      EXPECT_GT(refusedWays(level, ways, level.outlined.without(kind), rotations), 0);
    }
  }
}

// The end of the range is excluded. Caption names become test names, so they must be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, EveryRow, testing::Range(size_t{0}, allLevels().size()),
                         [](const auto& row) { return allLevels().at(row.param).captionClip(); });

TEST(AllRows, ShowDifferentPictures) {
  std::map<std::string, std::string> seen;
  for (const LevelRecord& level : allLevels()) {
    const std::string signature = pictureSignature(level.target, possibleRotations(level).front());
    // For a repeated signature emplace keeps the old entry and returns it, so the message can name
    // the earlier level.
    const auto [earlier, isNew] = seen.emplace(signature, level.captionClip());
    EXPECT_TRUE(isNew) << level.captionClip() << " repeats " << earlier->second;
  }
  // 60 + 60 + 15 levels.
  EXPECT_EQ(seen.size(), 135);
}

TEST(AllRows, AskOnlyForTheNineteenKnownDistancesAndAlwaysForD1) {
  // Lookup is exact, without a tolerance, so a row's value must match to the last bit. The lengths
  // are those of steps in multiples of 40: 80 across and 120 down give the root of 6400 + 14400,
  // about 144.22.
  const std::set<double> known{0,
                               40,
                               56.568542494923804,
                               80,
                               89.44271909999159,
                               113.13708498984761,
                               120,
                               126.49110640673517,
                               144.22205101855957,
                               160,
                               164.92422502470643,
                               169.7056274847714,
                               178.88543819998318,
                               200,
                               203.9607805437114,
                               215.40659228538016,
                               240,
                               243.3105012119288,
                               280};
  for (const LevelRecord& level : allLevels()) {
    for (const WinCondition::Alternative& alternative : level.condition.alternatives()) {
      EXPECT_EQ(alternative.terms.front().distance, 1);
      // Here distance is the number in a label such as d1, and value is the length it stands for.
      for (const auto [distance, value] : alternative.terms) {
        EXPECT_TRUE(known.contains(value)) << level.captionClip() << " d" << distance;
      }
    }
  }
}

}  // namespace
}  // namespace vesk
