// Figures that were worked out apart from the rows, so that a slip in a row shows here.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "support/Player.h"

namespace vesk {
namespace {

// Counts the ways to put the pieces from `next` on onto cells so that the alternative holds.
int countPlacements(const LevelRecord& level, const WinCondition::Alternative& alternative,
                    Places& places, size_t next = 0) {
  // Every shown piece has its place, so the level's own condition gives the verdict. The
  // comparison is asked for separately because the condition covers all alternatives, and a
  // placement must not count here on the strength of another one.
  if (next == kPieces.size()) {
    DistanceTable distances;
    distances.recompute(places);
    const bool compares = !alternative.comparison || alternative.comparison->holds(places);
    return compares && level.condition.holds(distances, places) ? 1 : 0;
  }
  const PieceKind kind = kPieces[next];
  // A piece the level does not show counts as one way. Trying every cell for it would multiply the
  // result by the number of cells.
  if (!level.form.shown.contains(kind))
    return countPlacements(level, alternative, places, next + 1);

  // Judges only the terms whose later piece is the one being placed; the others were judged before
  // or get their turn. This needs kPieces to run in the order of the enum, or a term would be read
  // before its partner has a place.
  const auto holdsSoFar = [&](const WinCondition::Term& term) {
    const auto [first, second] = DistanceTable::pairOf(term.distance);
    const auto [dx, dy] = places[first] - places[second];
    // Exact equality works because cells lie multiples of 40 apart, so the sum of squares is
    // exact: 120 and 160 give 200.
    return std::max(first, second) != kind || std::sqrt(dx * dx + dy * dy) == term.value;
  };
  int count = 0;
  // Dropping a cell as soon as a term fails keeps the search short. Four pieces on 64 cells would
  // otherwise mean 64^4, about 16.8 million placements.
  for (int cell = 1; cell <= kGridSize * kGridSize; ++cell) {
    // Needs no undoing, since each step writes its piece's place before anything reads it.
    places[kind] = GridCell::numbered(cell).snapPoint();
    if (std::ranges::all_of(alternative.terms, holdsSoFar))
      count += countPlacements(level, alternative, places, next + 1);
  }
  return count;
}

// Tries the cells exhaustively, so a wrong distance can show as a different count even where the
// sample placements still pass. In 1-1, Y, P and B lie on a diagonal with B in the middle: it fits
// in 6 * 6 = 36 spots and points in 4 directions, which makes 144.
TEST(KnownPlacements, ComeToTheKnownNumbers) {
  // pack, level, and the count for each alternative
  // clang-format off
  const std::vector<std::tuple<int, int, std::vector<int>>> cases{
      {1, 1, {144}}, {1, 2, {40}}, {1, 3, {192}}, {1, 4, {144}}, {1, 5, {392}}, {1, 6, {96}},
      {1, 7, {112}}, {1, 8, {72}}, {1, 9, {392}}, {1, 10, {192}}, {1, 11, {192}}, {1, 12, {288}},
      {1, 13, {288}}, {1, 14, {64}}, {1, 15, {96}}, {1, 16, {160, 160}}, {1, 17, {240}},
      {1, 18, {128}}, {1, 19, {128, 128}}, {1, 23, {240}}, {1, 25, {128, 128}}, {1, 28, {96, 96}},
      {1, 30, {128}},
      {2, 4, {64}}, {2, 11, {192}}, {2, 13, {160, 160}}, {2, 16, {240}}, {2, 24, {64}},
      {2, 30, {192}}, {2, 31, {160}}, {2, 34, {128, 128}}, {2, 38, {36}}, {2, 45, {144}},
      {2, 46, {120}}, {2, 47, {64}}, {2, 48, {96}}, {2, 49, {192, 160}}, {2, 50, {64}},
      {2, 51, {144, 144}}, {2, 52, {128}}, {2, 53, {200, 240}}, {2, 54, {168}},
      {2, 55, {144, 120, 192, 160}},
      {3, 1, {64}}, {3, 2, {192}}, {3, 3, {688}}, {3, 4, {688}}, {3, 5, {288}}, {3, 6, {96}},
      {3, 7, {224, 224}}, {3, 8, {224}}, {3, 9, {224}}, {3, 10, {96}}, {3, 11, {128}},
      {3, 12, {96}}, {3, 13, {96}}, {3, 14, {224}}, {3, 15, {168}},
  };
  // clang-format on
  for (const auto& [pack, number, expected] : cases) {
    const LevelRecord& level = levelOf(pack, number);
    std::vector<int> counts;
    for (const WinCondition::Alternative& alternative : level.condition.alternatives()) {
      Places places;
      counts.push_back(countPlacements(level, alternative, places));
    }
    // The order of a level's alternatives is free but their number is not: {160, 160} needs
    // exactly two.
    EXPECT_THAT(counts, testing::UnorderedElementsAreArray(expected)) << pack << '-' << number;
  }
}

// "1-3 PY34 B33" is level 3 of pack 1 with two squares on column 3, row 4, and one above them.
bool passes(const std::string& placement) {
  std::istringstream words(placement);
  int pack = 0;
  char dash = 0;
  int number = 0;
  // In "1-3" the dash has to be read as a character, or the second number would come out as -3.
  words >> pack >> dash >> number;
  const LevelRecord& level = levelOf(pack, number);

  Places places;
  PieceSet placed;
  for (std::string word; words >> word;) {
    // The last two characters are column and row, one digit each, and the rest are piece letters.
    // For "PY34" this is 2, which splits it into "PY" and cell {3, 4}.
    const size_t digits = word.size() - 2;
    const PieceSet pieces = Figure::parse(word.substr(0, digits)).pieces;
    for (const PieceKind kind : kPieces) {
      if (pieces.contains(kind))
        places[kind] = GridCell{word[digits] - '0', word[digits + 1] - '0'}.snapPoint();
    }
    placed = placed | pieces;
  }
  // A forgotten piece would sit at its default place and could fail the level for the wrong
  // reason. ASSERT_EQ is no choice here, as it needs a function that returns nothing.
  EXPECT_EQ(placed, level.form.shown) << placement;
  DistanceTable distances;
  distances.recompute(places);
  return level.condition.holds(distances, places);
}

// These include levels that the counts leave out, such as 1-31 and 1-33. Level 1-16 has two
// samples that differ in C and T changing places.
TEST(KnownPlacements, Pass) {
  // clang-format off
  for (const char* placement : {
      "1-1 Y44 P22 B33", "1-2 Y35 P12 B52 C34", "1-3 YP34 B33 C32", "1-4 YP44 B22 C33",
      "1-5 Y34 P44 B33 C43", "1-6 YPB33 S53", "1-7 YPS34 B33", "1-8 YB22 PS44", "1-8 YB44 PS22",
      "1-9 Y22 P33 B32 S23", "1-10 YP32 B33 S34", "1-11 YP33 B32 S34", "1-12 Y32 P23 B34 S43",
      "1-13 Y32 P23 B34 C33 S43", "1-14 YS13 PB53 C33", "1-15 YP32 BS34 C33",
      "1-16 YC15 PBST45", "1-16 YT15 PBSC45", "1-17 YP21 C31 BS41 T34", "1-18 C61 YB62 S64 PT65",
      "1-19 YPB26 C46 ST66", "1-19 YPBT26 C46 S66", "1-23 YP21 C31 BS41 T34",
      "1-25 YP13 T23 C33 BS53", "1-25 YP13 T43 C33 BS53", "1-28 YP12 T32 BSC62",
      "1-28 YPC12 T42 BS62", "1-30 C31 S32 YPB33 T35", "1-31 C10 YBS30 T40 PD60",
      "1-33 YP22 B42 SD33 T35 C36", "1-33 YP25 B45 SD34 T32 C31", "1-41 YP22 B42 D33 ST34 C36",
      "1-41 YP26 B46 D35 ST34 C32", "1-49 BSTK31 D21 YP33 C36", "1-49 BSTK36 D26 YP34 C31",
      "1-60 TD31 YPBK33 C35 S37", "1-60 TD13 YPBK33 C53 S73",
      "2-1 P23 BA33 Y43", "2-4 BPYA55", "2-5 B24 PY34 A44 C54", "2-11 BPY23 CA33 S43",
      "2-11 BPY05 CA06 S07", "2-13 BPY15 S25 A35 C45", "2-13 S15 BPY25 A35 C45",
      "2-16 PY23 SC24 B25 T44 A54", "2-16 PY53 SC54 B55 T34 A24", "2-24 P00 BY10 SA20 C40 T60",
      "2-30 PY10 A11 B12 T01 SC41", "2-31 TD00 A20 BPYSC30", "2-34 BPYT00 C10 SD20 A40",
      "2-34 TS00 C10 BPYD20 A40", "2-38 B22 PY42 T33 S36 CA35 D31",
      "2-45 YP21 BS41 A31 C32 T35 D36", "2-46 B10 P11 YT02 S03 C32 K41 D53 A42",
      "2-47 BP02 Y03 S00 CT01 K06 DA05", "2-48 B04 PY02 ST00 C01 KDA05",
      "2-49 BYK02 P00 SD41 C31 T01 A11", "2-49 BY02 K03 P00 SD41 C31 T01 A11",
      "2-50 BPK01 Y02 S06 C03 TA05 D00", "2-51 BS24 PY02 C11 TK14 D15 A10",
      "2-51 BS23 PY01 C14 TK11 D10 A15", "2-52 B04 P00 Y01 S03 CD42 T32 K33 A12",
      "2-53 B02 PY00 S30 C11 T31 K33 D21 A01", "2-53 B02 PY00 S32 C11 T31 K30 D21 A01",
      "2-54 BYC04 PD00 ST01 K15 A05", "2-55 BK02 PY00 ST41 C11 D51 A01",
      "2-55 B02 PY00 ST41 C11 K03 D51 A01", "2-55 BK02 PY00 S31 C11 T41 D21 A01",
      "2-55 B02 PY00 S31 C11 T41 K03 D21 A01", "2-56 BY01 P21 S04 C10 T11 K34 D15 A13",
      "2-56 BY01 P21 S24 C10 T11 K04 D15 A13", "2-57 BP30 Y12 S10 C41 T11 KA23 D02",
      "2-58 B20 P01 Y00 S21 CD14 T12 K03 A11", "2-59 BTDA01 P11 Y21 S22 C41 K23",
      "2-59 BTDA01 P11 Y21 SK22 C41", "2-59 BTDA01 P11 Y21 S20 C41 K23",
      "2-60 B24 P23 Y25 S12 C21 T22 K43 D01 A20", "2-60 B24 P23 Y25 S12 C21 T22 K03 D41 A20",
      "3-1 BPY00", "3-2 P00 BY10 S20", "3-3 Y00 BPT10 S20", "3-4 B00 PST10 Y20",
      "3-5 B00 PSK10 Y20 T12", "3-6 K00 A10 BPYST20 CD50", "3-7 YS00 BPTD10 CK40 A41",
      "3-7 BP00 YSTD10 CK40 A41", "3-8 PYSA00 BK10 CD40 T41", "3-9 PBTS31 Y32 D43 KA34 C35",
      "3-10 D31 BS32 YP33 KA35 TC36", "3-11 CK31 YB32 A33 PTS34 D35", "3-12 SDA31 YPB33 K35 TC36",
      "3-13 YPBS31 CKDA34 T36", "3-14 YPBSC31 TK34 A35 D45", "3-15 C31 YPBSK33 T35 A36 D46"}) {
    EXPECT_TRUE(passes(placement)) << placement;
  }
  // clang-format on
}

// Many are near misses, such as 1-1 with Y and B swapped. "1-2 Y53 P21 B25 C43" is the passing
// sample with columns and rows exchanged; that keeps every distance, so only a check of the places
// can refuse it. "YP21 C31 BS41 T34" passes on 1-17 and 1-23 but must fail on the levels around
// them.
TEST(KnownPlacements, Fail) {
  // clang-format off
  for (const char* placement : {
      "1-1 B44 P22 Y33", "1-1 Y44 B22 P33", "1-2 Y35 B12 P52 C34", "1-2 Y53 P21 B25 C43",
      "1-6 YPB33 S35", "1-7 YPS34 B44", "1-8 YB24 PS42", "1-10 YP33 B32 S34", "1-11 YP32 B33 S34",
      "1-14 YS31 C33 PB35", "1-14 YP13 SB53 C33", "1-15 YP23 C33 BS43", "1-17 YP21 C31 BS41 T33",
      "1-17 YT15 PBSC45", "1-19 YPB26 CT46 S66", "1-23 YP21 C31 BS41 T33", "1-25 YP13 CT33 BS53",
      "1-16 YP21 C31 BS41 T34", "1-18 YP21 C31 BS41 T34", "1-19 YP21 C31 BS41 T34",
      "1-20 YP21 C31 BS41 T34", "1-21 YP21 C31 BS41 T34", "1-22 YP21 C31 BS41 T34",
      "1-33 YP52 B32 SD43 T45 C46", "1-33 YP22 B24 SD33 T53 C63", "1-41 YP42 B22 D33 ST34 C36",
      "1-41 YP22 B24 D33 ST43 C63", "1-49 BSTK41 D51 YP43 C46", "1-49 BSTK13 D12 YP33 C63",
      "2-1 P23 B33 A34 Y43", "2-16 PY23 SC24 B25 T44 A64", "2-38 B42 PY22 T33 S36 CA35 D31",
      "2-38 B32 PY30 T41 S71 CA61 D21", "3-1 BP00 Y10"}) {
    EXPECT_FALSE(passes(placement)) << placement;
  }
  // clang-format on
}

TEST(KnownPlacements, LevelEightRefusesItsFigureOffTheCells) {
  const LevelRecord& level = levelOf(1, 8);
  Places places = level.target.places();
  // Shifting all pieces alike keeps the distances between them, so the refusal has to come from
  // the places. 300 pixels are 7.5 cells, which takes the figure off the grid.
  for (Point& place : places.values) place.y -= 300;
  DistanceTable distances;
  distances.recompute(places);
  EXPECT_FALSE(level.condition.holds(distances, places));
}

}  // namespace
}  // namespace vesk
