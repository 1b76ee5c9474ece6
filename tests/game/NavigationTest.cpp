/*
 * Walks between the menu, the pack page, the level pages and the boards, and checks which frame
 * appears and after what delay. A button acts some time after its press, usually 400 ms, so
 * several tests press a second button within that time and check that no part of the screen left
 * behind stays visible. Saves are chosen next to the limits at which packs, pages and levels open.
 */
#include <gmock/gmock.h>

#include <set>

#include "support/TestGame.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Frames, AllButTheSpareOnesAreDefined) {
  const std::set spare{128, 129, 134, 135, 168, 169, 172, 203, 204, 205,
                       238, 239, 240, 241, 242, 276, 277, 278, 279, 280};
  const TestGame game;
  for (ScreenFrame frame = 1; frame <= 312; ++frame) {
    EXPECT_EQ(game.game.scene().root->hasFrame(frame), !spare.contains(frame)) << frame;
  }
}

TEST(PackSelectScreen, APackOpensOnThePageOfItsNextLevel) {
  struct Case {
    Values saved;
    std::string pack;
    ScreenFrame page;
    std::string progress;
  };
  // The next level is the saved count plus one, with 15 levels to a page: 14 gives level 15 on
  // page 4, and 15 gives level 16 on page 5. Pack 1 is expected on its first page again from 59
  // on, whereas a full pack 2 opens on its last, 244. The text stops at the size of the pack.
  const std::vector<Case> cases{
      {saveWith(0), "pack1", 4, "1/60"},         {saveWith(14), "pack1", 4, "15/60"},
      {saveWith(15), "pack1", 5, "16/60"},       {saveWith(44), "pack1", 6, "45/60"},
      {saveWith(58), "pack1", 7, "59/60"},       {saveWith(59), "pack1", 4, "60/60"},
      {saveWith(60), "pack1", 4, "60/60"},       {saveWith(15, 14), "pack2", 137, "15/60"},
      {saveWith(15, 15), "pack2", 171, "16/60"}, {saveWith(15, 30), "pack2", 207, "31/60"},
      {saveWith(15, 60), "pack2", 244, "60/60"}, {saveWith(0, 15, 14), "pack3", 281, "15/15"},
  };
  for (const auto& [saved, pack, page, progress] : cases) {
    TestGame game(saved);
    game.openPackSelect();
    const Clip& holder = game.clip(pack).child(pack == "pack3" ? "pack3_text" : "p");
    EXPECT_EQ(holder.children().at(0)->text(), progress);
    game.press(pack);
    game.wait(400ms);
    EXPECT_EQ(game.frame(), page) << pack << ' ' << progress;
  }
}

TEST(PackSelectScreen, ALockedPackOnlySaysWhatOpensIt) {
  // One short of the 15 solved levels in pack 1 that open pack 2, and of the 15 in pack 2 that
  // open pack 3.
  TestGame game(saveWith(14, 14));
  game.openPackSelect();
  game.audio.played.clear();
  const Clip& engel = game.clip("engel");
  for (const auto& [pack, message, other] :
       {std::tuple{"pack2", "bir", "iki"}, {"pack3", "iki", "bir"}}) {
    game.press(pack);
    game.wait(1s);
    EXPECT_TRUE(engel.visible && engel.alpha == 1 && engel.child(message).visible);
    EXPECT_FALSE(engel.child(other).visible);
  }
  EXPECT_THAT(game.audio.played, ElementsAre("Fresh", "Fresh"));
  game.press("engel");
  EXPECT_FALSE(engel.visible);
  EXPECT_EQ(game.frame(), kPackSelectFrame);
}

TEST(Pages, ACoverLocksItsButtonRightToTheEdge) {
  TestGame game(saveWith(16));
  game.openPackSelect();
  game.press("pack1");
  game.waitFor(5);
  EXPECT_EQ(game.clip("leveltxt").text(), "17/60");
  // The taps run along the diagonal from 50 units before the centre to 50 beyond it, half a unit
  // apart on each axis.
  for (int step = -100; step <= 100; ++step) {
    game.tap(game.clip("level18").place + Point{0.5, 0.5} * step);
    ASSERT_EQ(game.frame(), 5);
  }
  game.press("level17");
  // The transition of level 17: 2 × 17 + 6.
  EXPECT_EQ(game.frame(), 40);
  EXPECT_FALSE(game.clip("Home").visible);
}

TEST(Pages, ArrowsLeadThroughAPackAndHomeLeadsOut) {
  for (const auto& [pack, pages] : {std::pair{"pack1", std::vector{5, 6, 7, 7, 6, 5, 4, 4}},
                                    {"pack2", {171, 207, 244, 244, 207, 171, 137, 137}}}) {
    TestGame game(saveWith(60));
    game.openPackSelect();
    game.press(pack);
    game.wait(400ms);
    for (size_t i = 0; i < pages.size(); ++i) {
      // Four taps on the right arrow, then four on the left one. The fourth and the eighth come at
      // an end of the pack, where the page stays as it is.
      game.tap({i < 4 ? 390.0 : 90.0, 730});
      game.wait(400ms);
      EXPECT_EQ(game.frame(), pages[i]);
    }
    for (const ScreenFrame next : {kPackSelectFrame, kMenuFrame}) {
      game.press("Home");
      EXPECT_EQ(game.waitFor(next), 400ms);
    }
  }
}

TEST(BackButton, LeadsToACleanPageEvenBeforeTheBoardHasFadedIn) {
  struct Case {
    int pack;
    int level;
    ScreenFrame through;
    ScreenFrame page;
  };
  for (const auto [pack, level, through, page] : {Case{1, 7, 130, 4},
                                                  {1, 20, 131, 5},
                                                  {1, 45, 132, 6},
                                                  {1, 46, 133, 7},
                                                  {2, 15, 136, 137},
                                                  {2, 16, 170, 171},
                                                  {2, 33, 206, 207},
                                                  {2, 60, 243, 244},
                                                  {3, 15, 281, 281}}) {
    TestGame game(saveWith(60, 60, 15));
    game.openLevel(pack, level);
    game.press("backtolevelpage");
    EXPECT_EQ(game.waitFor(through), 400ms);
    // Pack 3 returns straight to its page, so both frames are 281 and the second wait is over at
    // once.
    EXPECT_EQ(game.waitFor(page), pack == 3 ? 0ms : 500ms);
    // Long enough for anything still running from the board's fade-in to show itself over the
    // page.
    game.wait(4s);
    EXPECT_EQ(game.incoherence(), "") << pack << '-' << level;
  }
}

TEST(SidePanelStick, IgnoresPressesDuringASlideAndTheBackButtonClosesThePanels) {
  TestGame game;
  game.openLevel(1, 1);
  game.press("stick");
  game.wait(1s);
  game.audio.played.clear();
  // The slide from the first press is still running after 1 s, so this press does nothing and
  // makes no sound. The panels reach their open places within the next 1400 ms.
  game.press("stick");
  EXPECT_THAT(game.audio.played, IsEmpty());
  game.wait(1400ms);
  EXPECT_EQ(game.clip("c1").place, (Point{55, 230}));
  EXPECT_EQ(game.clip("c2").place, (Point{424, 230}));

  game.press("backtolevelpage");
  game.wait(500ms);
  EXPECT_EQ(game.clip("c1").place, (Point{-61, 230}));
  EXPECT_EQ(game.clip("c2").alpha, 0);
}

TEST(QuickPresses, HomeAndThenAPackStillReachAPageInTheThemesLook) {
  TestGame game;
  game.openPackSelect();
  game.press("Home");
  game.wait(300ms);
  // Home needs 400 ms, so after 300 ms both presses are pending. The menu comes first and the page
  // of the pack last.
  game.press("pack1");
  game.waitFor(kMenuFrame);
  game.wait(3s);
  EXPECT_EQ(game.frame(), 4);
  EXPECT_EQ(game.incoherence(), "");
}

TEST(QuickPresses, AnArrowAndThenALevelLeaveNoHomeOverTheBoardAndNoBoardOverAPage) {
  for (const bool turnsAgain : {false, true}) {
    TestGame game;
    game.openPackSelect();
    game.press("pack1");
    game.waitFor(4);
    game.press("levels1next");
    // Pressed before the arrow has acted. Without a further press the level prevails and its
    // board, frame 9, stays; an arrow pressed after 2600 ms takes over and leads to page 6.
    game.press("level1");
    game.wait(2600ms);
    if (turnsAgain) game.press("levels2next");
    game.wait(5s);
    EXPECT_EQ(game.frame(), turnsAgain ? 6 : 9);
    EXPECT_EQ(game.incoherence(), "");
  }
}

// Each button of the current frame, and each of those that stay, can be hit with a finger.
void expectRoomForAFinger(const TestGame& game) {
  const Clip& stick = game.clip("stick");
  for (const ClipPtr& clip : game.game.scene().root->children()) {
    // Hidden clips, and clips with neither a touch nor a tap handler, do not count as buttons.
    if (!clip->visible || (clip->onTouchBegin.empty() && clip->onTap.empty())) continue;
    EXPECT_GE(std::min(clip->width(), clip->height()), 44) << clip->name;
    // The stick is exempt because it would overlap itself.
    EXPECT_TRUE(clip.get() == &stick || !clip->overlaps(stick)) << clip->name;
  }
}

TEST(Screens, ButtonsAreLargeEnoughAndNoneLiesUnderTheStick) {
  TestGame game(saveWith(20));
  game.openMenu();
  expectRoomForAFinger(game);
  game.openPackSelect();
  expectRoomForAFinger(game);
  game.press("pack1");
  game.waitFor(5);
  expectRoomForAFinger(game);
  game.enterLevel(1, 16);
  expectRoomForAFinger(game);
}

}  // namespace
}  // namespace vesk
