/*
 * Plays levels through simulated presses, drags and passing time, and checks the board, the save,
 * the log, the sounds and the leaderboard calls. A test builds its own TestGame from a save, opens
 * a level, then solves or leaves it. The waits matter, because buttons, fades and celebrations act
 * after fixed delays. The last test takes one new save through all three packs in order.
 */
#include <gmock/gmock.h>

#include "support/TestGame.h"

namespace vesk {
namespace {

using enum PieceKind;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The back button acts after 400 ms and the level page of packs 1 and 2 follows 500 ms later,
// which makes 900 ms. With a shorter wait the next enterLevel would come before the page.
void leaveLevel(TestGame& game) {
  game.press("backtolevelpage");
  game.wait(900ms);
}

// Cuts each line at its first space, so "d1 1" becomes "d1". A line without a space stays whole,
// because find then returns npos.
Lines labels(const Lines& log) {
  Lines result;
  for (const std::string& line : log) result.push_back(line.substr(0, line.find(' ')));
  return result;
}

TEST(Level, FadesItsBoardInPieceByPieceAndShowsTheHandUntilADrag) {
  TestGame game;
  game.openLevel(1, 1);
  EXPECT_EQ(game.shownPieces(), kColouredSquares);
  game.wait(2s);
  EXPECT_EQ(game.clip("level1").alpha, 1);
  // Blue is fully in while purple is still at 0, so the pieces do not simply fade together with
  // the board.
  EXPECT_EQ(game.piece(blue_square).alpha, 1);
  EXPECT_EQ(game.piece(purple_square).alpha, 0);
  EXPECT_EQ(game.clip("hand").alpha, 0);
  game.wait(2s);
  EXPECT_EQ(game.clip("hand").alpha, 1);
  EXPECT_EQ(game.clip("leveltext").alpha, 0);
  game.move(yellow_square, {337, 460});
  EXPECT_FALSE(game.clip("hand").visible);
}

TEST(Level, AFirstSolveSavesReportsCelebratesAndMovesOn) {
  TestGame game(saveWith(2));
  game.services.signedIn = true;
  game.openLevel(1, 3);
  game.solve();
  EXPECT_EQ(game.saved()["levelcount"], 3);
  EXPECT_THAT(game.log, Contains("levelcount= 3"));
  EXPECT_THAT(game.services.calls, ElementsAre("create", "submit board 60"));
  EXPECT_EQ(game.audio.played.back(), "New_level");
  EXPECT_EQ(game.game.scene().root->children().back()->name, "c");

  // For four seconds nothing on the board answers.
  game.audio.played.clear();
  const Places solved = game.game.board().places();
  game.move(black_circle, {377, 700});
  game.press("refresh");
  game.press("backtolevelpage");
  game.wait(1100ms);
  EXPECT_EQ(game.game.board().places(), solved);
  EXPECT_THAT(game.audio.played, IsEmpty());
  EXPECT_GT(game.piece(purple_square).glow.growth, 0.5);
  EXPECT_EQ(game.piece(yellow_square).glow.growth, 0);

  // The presses above use up no time: 1100 ms and 2900 ms make the four seconds. In pack 1 level n
  // has its transition on frame 2n + 6 and its board on 2n + 7, hence 14 and 15 for level 4.
  EXPECT_EQ(game.waitFor(14), 2900ms);
  EXPECT_EQ(game.piece(purple_square).glow.growth, 0);
  EXPECT_EQ(game.waitFor(15), 2800ms);
  EXPECT_EQ(game.game.scene().root->findChild("level3"), nullptr);
  game.wait(4s);
  EXPECT_EQ(game.incoherence(), "");
}

// All packs are complete, so no solve can raise a counter. Replaying level 60 still flushes the
// store once and submits the score of the whole save, 3600. For the other rows the last call is
// still the one from start-up.
TEST(Level, AReplayChangesNoCounterAndOnlyTheEndsOfTheLongPacksReportAgain) {
  for (const auto& [pack, level, reports] :
       {std::tuple{1, 20, false}, {1, 60, true}, {2, 59, false}, {2, 60, true}, {3, 15, false}}) {
    TestGame game(saveWith(60, 60, 15));
    game.services.signedIn = true;
    game.openLevel(pack, level);
    game.solve();
    EXPECT_TRUE(game.celebrating());
    EXPECT_EQ(game.saved(), saveWith(60, 60, 15));
    EXPECT_EQ(game.store.flushes, reports ? 1 : 0);
    EXPECT_EQ(game.services.calls.back(), reports ? "submit board 3600" : "create");
  }
}

TEST(Level, ACheckThatWasLeftArmedRunsOnceAndPassesOnlyOnItsOwnFrameAfterADrop) {
  TestGame game(saveWith(30));
  game.openLevel(1, 10);
  leaveLevel(game);
  game.enterLevel(1, 11);  // the same pieces
  // The check of level 10 is still armed when its picture is built on the board of level 11. It
  // must refuse there, since that is not its own frame.
  game.build(levelOf(1, 10).target, {3, 3});
  EXPECT_FALSE(game.celebrating());

  leaveLevel(game);
  game.enterLevel(1, 10);
  // Emptied so that the two lines counted below come from this one tap. The tap happens on the
  // frame of level 10 but drops no piece, so the checks run without passing.
  game.log.clear();
  game.tap({240, 20});
  EXPECT_FALSE(game.celebrating());
  EXPECT_THAT(game.log, Contains("d1 10").Times(2));  // once for each of the two levels
}

TEST(Level, ASolveJustAfterTheBackButtonStillLeadsToTheNextLevel) {
  TestGame game;
  game.openLevel(1, 1);
  game.press("backtolevelpage");
  // Solved before the back button's 400 ms are over. The page on frame 4 therefore appears first,
  // and the celebration then leads on to frame 11, the board of level 2.
  game.solve();
  game.waitFor(4);
  game.waitFor(11);
  game.wait(4s);
  EXPECT_EQ(game.incoherence(), "");
}

TEST(Level, StartPlacesAreTheRowsAndHiddenPiecesMayStay) {
  const std::vector<std::tuple<int, int, PieceKind, Point>> cases{
      {1, 6, black_square, {237, 420}},  {1, 13, black_square, {97, 580}},
      {2, 6, purple_square, {237, 565}}, {2, 7, purple_square, {237, 580}},
      {2, 10, sekil_arti, {237, 700}},   {2, 11, sekil_arti, {377, 700}},
      {2, 11, black_square, {97, 700}},  {2, 30, sekil_arti, {237, 700}},
      {3, 5, sekil_arti, {237, 700}},    {3, 6, purple_square, {237, 580}},
      {1, 29, black_kare, {1, 1}},       {1, 30, black_kare, {257, 700}},
      {2, 5, black_kare, {257, 700}},    {2, 6, black_kare, {1, 1}},
      {1, 60, sekil_arti, {1, 1}},
  };
  for (const auto& [pack, level, kind, place] : cases) {
    TestGame game(saveWith(60, 60, 15));
    // A marker value: a row that expects {1, 1} proves that the level left the piece alone, and
    // any other value proves that the level placed it.
    game.piece(kind).place = {1, 1};
    game.openLevel(pack, level);
    EXPECT_EQ(game.piece(kind).place, place) << pack << '-' << level;
  }
}

TEST(Level, ThePlusKeepsItsTurnOnTheBoardAndInThePicture) {
  TestGame game(saveWith(60, 60));
  game.openLevel(2, 1);
  // The order matters. One game visits these levels in turn, and a level whose row sets no
  // rotation shows the plus as an earlier one left it.
  for (const auto& [level, degrees] : {std::pair{24, 45}, {26, 45}, {46, 45}, {28, 0}, {1, 0}}) {
    leaveLevel(game);
    game.enterLevel(2, level);
    EXPECT_EQ(game.piece(sekil_arti).rotation, degrees) << level;
    const Clip& picture = game.clip(levelOf(2, level).captionClip()).child("picture");
    EXPECT_EQ(picture.children().back()->rotation, degrees) << level;
  }
}

TEST(Level, DebugLinesListTheDistances) {
  TestGame game(saveWith(60, 60));
  game.openLevel(3, 1);
  game.move(blue_square, {217, 540});
  game.move(purple_square, {217, 540});
  game.log.clear();
  game.move(yellow_square, {217, 540});
  EXPECT_THAT(labels(game.log), ElementsAre("level3count=", "d1", "d2", "d8", "d25", "d26", "d27",
                                            "d2", "d8", "d25", "d26", "d27"));
  EXPECT_EQ(game.log.at(1), "d1 1");
  EXPECT_THAT(levelOf(2, 11).debugList,
              ElementsAre(1, 2, 4, 5, 8, 9, 10, 12, 23, 25, 26, 27, 29, 31));
}

// The picture must keep to the plain area between the title, the side panels and the board.
void expectPictureInItsPlace(const TestGame& game, const LevelRecord& level) {
  // Elements without a Fill are skipped. Bounds are taken in stage coordinates, so the limits
  // apply to the picture as shown.
  for (const ClipPtr& element : game.clip(level.captionClip()).child("picture").children()) {
    const auto* fill = std::get_if<Fill>(&element->graphic);
    if (!fill) continue;
    const Rect box = fill->shape->bounds(element->stageTransform());
    EXPECT_TRUE(box.left >= 110 && box.right <= 370 && box.top >= 105 && box.bottom <= 335)
        << level.captionClip();
  }
}

// From its first page, to the moment at which its last level has ended.
void playPack(TestGame& game, const LevelPack& pack, ScreenFrame firstTransition, ScreenFrame end) {
  game.press("pack" + std::to_string(pack.number));
  game.wait(400ms);
  game.tap({120, 220});
  // A failed ASSERT leaves this function only, so callers wrap playPack in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  ASSERT_EQ(game.frame(), firstTransition);
  for (int number = 1; number <= pack.size; ++number) {
    const LevelRecord& level = levelOf(pack.number, number);
    ASSERT_EQ(game.frame(), level.transitionFrame());
    game.wait(6400ms);
    ASSERT_EQ(game.incoherence(), "") << level.captionClip();
    expectPictureInItsPlace(game, level);
    game.solve();
    ASSERT_EQ(game.game.progress()[pack.counter], number) << level.captionClip();
    // The celebration lasts just as long, so the next round, or the check after the loop, finds
    // the frame that follows it.
    game.wait(4s);
  }
  ASSERT_EQ(game.frame(), end);
}

TEST(WholeGame, IsPlayedFromANewSaveToTheEndByTouchesAlone) {
  TestGame game({.services = TestOptions::Services::OnDevice, .keepsLog = false});
  game.openMenu();
  game.press("gameButton");
  game.openPackSelect();
  game.press("pack2");
  game.wait(1s);
  ASSERT_EQ(game.frame(), kPackSelectFrame);
  ASSERT_NO_FATAL_FAILURE(playPack(game, levelPack(1), 8, kMenuFrame));
  game.wait(2s);
  EXPECT_EQ(game.incoherence(), "");

  game.openPackSelect();
  game.press("pack3");
  game.wait(1s);
  ASSERT_EQ(game.frame(), kPackSelectFrame);
  // Pack 1 ends on the menu itself, while pack 2 ends on frame 275 and reaches the menu 7 seconds
  // later.
  ASSERT_NO_FATAL_FAILURE(playPack(game, levelPack(2), 138, 275));
  EXPECT_EQ(game.waitFor(kMenuFrame), 7s);

  game.openPackSelect();
  ASSERT_NO_FATAL_FAILURE(playPack(game, levelPack(3), 282, 312));
  EXPECT_EQ(game.waitFor(281), 7s);
  EXPECT_EQ(game.clip("level3txt").text(), "15/15");
  EXPECT_EQ(game.incoherence(), "");

  game.enterLevel(3, 4);
  game.solve();
  EXPECT_TRUE(game.celebrating());
  EXPECT_EQ(game.saved(), saveWith(60, 60, 15));
  EXPECT_EQ(game.store.flushed["vesk_leaderboards"]["board"], 3600);
}

}  // namespace
}  // namespace vesk
