/*
 * Plays level 46 of pack 2 through touches and buttons and checks where pieces land, which clip
 * lies on top and what the distance table holds. The numbers rest on the grid: cells 40 pixels
 * apart, the first centred on (97, 420) and the last on (377, 700).
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "support/TestGame.h"

namespace vesk {
namespace {

using enum PieceKind;
using testing::ElementsAre;

// A level that shows all nine pieces, upright and at home.
class BoardTest : public testing::Test, protected TestGame {
 protected:
  BoardTest() : TestGame(saveWith(60, 60)) {
    openLevel(2, 46);
    // Lets the opening run out, then forgets its sounds, so each test hears only its own.
    wait(4s);
    audio.played.clear();
  }

  // Children are ordered from back to front, so the last names are the topmost clips. There must
  // be at least `count` of them.
  Lines topmost(int count) const {
    Lines names;
    for (const ClipPtr& child : game.scene().root->children()) names.push_back(child->name);
    return {names.end() - count, names.end()};
  }

  TouchRouter& touches = stage.touches();
  const DistanceTable& d = game.board().distances;
};

TEST_F(BoardTest, APieceReleasedOverTheBoardLandsOnTheNearestCellAtAnyRotation) {
  // Works on one coordinate and holds it to the eight cells: 37.1 is 1.4975 cells before 97, which
  // rounds to -1, is held at 0 and gives 97.
  const auto nearest = [](double at, double first) {
    return first + 40 * std::clamp(std::round((at - first) / 40), 0.0, 7.0);
  };
  std::mt19937 engine(1);
  std::uniform_real_distribution<double> across(0, 400);
  for (const double rotation : {-90.0, -30.0, 0.0, 26.5, 30.0, 45.0, 90.0, 180.0}) {
    for (const PieceKind kind : kPieces) {
      piece(kind).rotation = rotation;
      // Two outer corners of the board, then both sides of the line between two cells: 116.9 falls
      // back to 97, while 117.1 goes on to 137.
      std::vector<Point> releases{{37.1, 360.1}, {436.9, 759.9}, {116.9, 440.1}, {117.1, 439.9}};
      for (int i = 0; i < 8; ++i) releases.push_back({37 + across(engine), 360 + across(engine)});
      for (const Point release : releases) {
        piece(kind).place = {240, 200};  // where nothing covers it
        ASSERT_TRUE(move(kind, release));
        ASSERT_EQ(piece(kind).place, (Point{nearest(release.x, 97), nearest(release.y, 420)}))
            << piece(kind).name << " at " << rotation << "° on " << release.x << ", " << release.y;
      }
    }
  }
}

TEST_F(BoardTest, BesideTheBoardAPieceStaysAndItsPlaceIsCutTowardsZero) {
  drag({377, 420}, {-2.625, 200.75});
  drag({237, 580}, {22.875, 232.125});
  EXPECT_EQ(piece(yellow_square).place, (Point{-2.625, 200.75}));
  // Rounding down would turn -2.625 into -3 and give about 40.6. The piece itself keeps its uncut
  // place.
  EXPECT_EQ(d[1], 40);  // from (-2, 200) to (22, 232)
}

// EXPECT_EQ allows no tolerance. Cell {4, 3} is 160 and 120 pixels off, which makes 200; {3, 1} is
// 120 and 40 off, the root of 16000.
TEST_F(BoardTest, DistancesAreExactToTheLastBit) {
  const std::vector<std::pair<GridCell, double>> cases{{{3, 1}, 126.49110640673517},
                                                       {{3, 3}, 169.7056274847714},
                                                       {{6, 1}, 243.3105012119288},
                                                       {{4, 3}, 200}};
  for (const auto& [cell, distance] : cases) {
    move(black_square, cell.snapPoint());
    EXPECT_EQ(d[12], distance);
  }
}

TEST_F(BoardTest, PiecesAreTakenByTheirShapeNotTheirBox) {
  for (const PieceKind kind : {black_circle, black_triangle, sekil_arti}) {
    const Point corner = piece(kind).place + Point{52, -52};
    EXPECT_NE(stage.root().touchTarget(corner), &piece(kind));
    EXPECT_EQ(stage.root().touchTarget(piece(kind).place), &piece(kind));
  }
}

TEST_F(BoardTest, ADraggedSquareStaysUnderTheOverlayAndDropsUnderAllSixShapes) {
  touches.begin(1, {97, 420});
  EXPECT_THAT(topmost(2), ElementsAre("blue_square", "tema_mc"));
  EXPECT_THAT(audio.played, ElementsAre("Nesnebirak"));
  // The release lifts the six shapes over the overlay, while blue_square stays below it.
  touches.end(1, {97, 420});
  EXPECT_THAT(topmost(7), ElementsAre("tema_mc", "sekil_arti", "black_square", "black_circle",
                                      "black_triangle", "black_kare", "black_dikdortgen"));
  tap({237, 420});
  EXPECT_THAT(topmost(1), ElementsAre("black_circle"));
}

TEST_F(BoardTest, ASecondFingerNeitherTakesNorDropsAHeldPiece) {
  touches.begin(1, {97, 420});
  touches.move(1, {150, 250});
  touches.begin(2, {160, 260});
  touches.move(2, {170, 270});
  touches.end(2, {170, 270});
  EXPECT_EQ(piece(blue_square).place, (Point{150, 250}));
  // Measuring on the second release would replace this 10, as the two squares of this distance
  // stand about 213 apart.
  EXPECT_EQ(d[1], 10);
  EXPECT_THAT(audio.played, ElementsAre("Nesnebirak"));
  touches.end(1, {180, 505});
  EXPECT_EQ(piece(blue_square).place, (Point{177, 500}));
}

TEST_F(BoardTest, ResetUsesItsOwnPlacesKeepsRotationsAndFadesThePiecesBackInTurn) {
  piece(black_square).rotation = 45;
  move(black_square, {217, 540});
  const double d2 = d[2];
  press("refresh");
  // 400 ms are 24 ticks, and after 23 of them nothing has moved yet.
  wait(400ms - Ticks{1});
  EXPECT_EQ(piece(black_square).place, (Point{217, 540}));

  wait(Ticks{1});
  EXPECT_EQ(piece(black_square).place, (Point{97, 580}));
  EXPECT_EQ(piece(sekil_arti).place, (Point{337, 700}));
  EXPECT_EQ(piece(black_square).rotation, 45);
  EXPECT_EQ(d[1], 10);
  EXPECT_EQ(d[2], d2);

  wait(800ms);
  for (const PieceKind kind :
       {blue_square, black_circle, yellow_square, black_square, purple_square, black_triangle,
        black_kare, black_dikdortgen, sekil_arti}) {
    EXPECT_NE(piece(kind).alpha, 1) << piece(kind).name;
    // The first piece is opaque 1 s after the pieces went home and each later one 200 ms after the
    // one before, so the ninth takes 2.6 s.
    wait(200ms);
    EXPECT_EQ(piece(kind).alpha, 1) << piece(kind).name;
  }
}

}  // namespace
}  // namespace vesk
