/*
 * Covers what surrounds the levels: start-up, the saved record, the settings file, the menu and
 * the leaderboards. Most tests drive a whole TestGame and read its fakes for audio, browser, store
 * and services. The settings tests call the parser directly, and the device leaderboard tests put
 * the service on a bare Stage and MemoryStore. Menu buttons mostly act 400 ms after a press, so
 * the effect is read after a wait.
 */
#include <gmock/gmock.h>

#include <limits>

#include "stage/DrawList.h"
#include "support/TestGame.h"

namespace vesk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Services = TestOptions::Services;

TEST(StartUp, TheSplashLastsItsTimeWhateverIsTouched) {
  TestGame game;
  game.tap({240, 400});
  EXPECT_EQ(game.waitFor(kMenuFrame), 4100ms);
  EXPECT_THAT(game.log, ElementsAre("levelcount 0", "level2count 0", "level3count 0",
                                    "soundcount 0", "temacount 1", "gittim"));
  EXPECT_THAT(game.services.calls, ElementsAre("create"));
}

TEST(StartUp, TheSavedThemeAndSilenceHoldFromTheFirstMoment) {
  // No time passes here, so both values must be in place once the game is built. The last two
  // arguments are soundcount and temacount; theme 0 is the white one.
  const TestGame game(saveWith(0, 0, 0, 0, 0));
  EXPECT_EQ(flatten(game.stage.root()).at(0).colour, kWhite);
  EXPECT_EQ(game.audio.volume, 0);
}

TEST(StartUp, CompletesTheRecordWithoutLosingWhatItHolds) {
  struct Case {
    Values found;
    Values completed;
    int flushes;
  };
  // A missing key gets its default, 1 for the theme and 0 for the others. Values out of range move
  // to the nearest limit: 61 becomes 60, -1 becomes 0 and 99 becomes 15. A record that needs no
  // change is not flushed.
  const std::vector<Case> cases{
      {{}, saveWith(0, 0, 0, 0, 1), 1},
      {saveWith(20, 3, 0, 1, 0), saveWith(20, 3, 0, 1, 0), 0},
      {{{"levelcount", 42}, {"temacount", 0}}, saveWith(42, 0, 0, 0, 0), 1},
      {saveWith(61, -1, 99, 7, -3), saveWith(60, 0, 15, 1, 0), 1},
  };
  for (const auto& [found, completed, flushes] : cases) {
    TestGame game(found);
    EXPECT_EQ(game.saved(), completed);
    EXPECT_EQ(game.store.flushes, flushes);
    EXPECT_EQ(game.game.progress()[SavedKey::levelcount], completed.at("levelcount"));
  }
}

TEST(SettingsFile, NeedsAllThreeKeysAndKeepsValuesWhole) {
  // Combines a comment line, CRLF line ends, blanks around key and value, and a value that itself
  // holds = and #. The first = splits a line, and leaderboard_id may be empty as long as its key
  // is there.
  const Settings settings = Settings::parse(
      "# note\r\nleaderboard_id=\r\n store_page = http://a/?b=c#d \r\n"
      "share_endpoint=https://e");
  EXPECT_EQ(settings.leaderboardid, "");
  EXPECT_EQ(settings.APP_STORE_BASE_URI, "http://a/?b=c#d");
  EXPECT_THROW(Settings::parse("leaderboard_id=\nstore_page=a"), std::runtime_error);
  // The last line is neither a comment nor a pair, so it is an error although all three keys are
  // present.
  EXPECT_THROW(Settings::parse("leaderboard_id=\nstore_page=a\nshare_endpoint=b\n?"),
               std::runtime_error);
}

// Anything else would reach the system's opener of links, perhaps as one of its options.
TEST(SettingsFile, TheLinksMustBeWebAddresses) {
  const auto parse = [](const std::string& key, const std::string& value) {
    std::string text =
        "leaderboard_id=x\nstore_page=https://example.org/store\n"
        "share_endpoint=https://example.org/share\n";
    // The key with its = marks the start of the line, which is replaced up to its line break. The
    // text thus differs from a valid file in one value.
    const size_t line = text.find(key + '=');
    const size_t end = text.find('\n', line);
    text.replace(line, end - line, key + '=' + value);
    return Settings::parse(text);
  };
  // The last entry needs its explicit length, 20 characters of address plus a zero byte and b,
  // because a plain literal would end at the zero byte.
  const std::vector<std::string> refused{"--version",
                                         "",
                                         "example.org/store",
                                         "//example.org",
                                         "https:/example.org",
                                         "https://",
                                         "http:///store",
                                         "https://?u=1",
                                         "https://#top",
                                         "ftp://example.org",
                                         "file:///etc/passwd",
                                         "javascript:alert(1)",
                                         "https://example.org/a b",
                                         "https://example.org/\tb",
                                         "https://example.org/\x7f",
                                         std::string("https://example.org/\0b", 22)};
  const std::vector<std::string> accepted{"https://example.org/store/vesk", "http://a",
                                          "https://example.org:8080/s?t=%20&u#v",
                                          "https://bücher.example/ç"};
  for (const std::string key : {"store_page", "share_endpoint"}) {
    for (const std::string& value : refused) {
      EXPECT_THAT([&] { parse(key, value); },
                  testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(key)))
          << value;
    }
    for (const std::string& value : accepted) EXPECT_NO_THROW(parse(key, value)) << value;
  }
}

TEST(Menu, TheControlsFlyOutOnEveryVisit) {
  TestGame game;
  for (int visit = 0; visit < 2; ++visit) {
    game.waitFor(kMenuFrame);
    game.wait(1s);
    // After one second rate still lies on giris, and a second later it has reached its own place.
    // The second visit fails if these positions are not reset.
    EXPECT_EQ(game.clip("giris").scaleX, 0.8);
    EXPECT_EQ(game.clip("rate").place, game.clip("giris").place);
    game.wait(1s);
    EXPECT_EQ(game.clip("rate").place, (Point{399, 520}));
    game.press("giris");
    EXPECT_EQ(game.waitFor(kPackSelectFrame), 400ms);
    game.press("Home");
  }
}

TEST(Menu, SoundFollowsItsSwitchAndTheForeground) {
  TestGame game;
  game.openMenu();
  EXPECT_EQ(game.audio.volume, 0);
  game.press("sound");
  game.wait(400ms);
  EXPECT_EQ(game.saved()["soundcount"], 1);
  EXPECT_EQ(game.clip("sound").timeline.currentFrame(), 2);
  EXPECT_EQ(game.audio.volume, 1);

  game.stage.setActive(false);
  // In the background the volume drops to 0 while the music plays on. Turning the switch off,
  // further down, stops the music too.
  EXPECT_EQ(game.audio.volume, 0);
  EXPECT_TRUE(game.audio.musicPlaying);
  game.stage.setActive(true);
  EXPECT_EQ(game.audio.volume, 1);
  EXPECT_EQ(game.audio.musicStarts, 2);

  // The switch still acts when the menu has gone meanwhile.
  game.press("giris");
  // giris takes 400 ms to leave the menu, so the switch can still be pressed, and its own effect
  // is then due after the menu has gone.
  game.press("sound");
  game.wait(400ms);
  EXPECT_EQ(game.saved()["soundcount"], 0);
  EXPECT_EQ(game.audio.volume, 0);
  EXPECT_FALSE(game.audio.musicPlaying);
}

TEST(Menu, ReachedWithoutTheForegroundItStaysSilent) {
  TestGame game(saveWith(0, 0, 0, 1));
  game.stage.setActive(false);
  game.openMenu();
  EXPECT_EQ(game.audio.volume, 0);
  game.stage.setActive(true);
  EXPECT_EQ(game.audio.volume, 1);
}

TEST(Menu, TheThemeSwitchesOnATapAndIsSavedAtOnce) {
  TestGame game;
  game.openMenu();
  // A drag that starts on the switch is not a tap, so the theme stays at 1.
  game.drag(game.clip("tema").place, {10, 10});
  EXPECT_EQ(game.saved()["temacount"], 1);
  game.press("tema");
  EXPECT_EQ(game.saved()["temacount"], 0);
  game.wait(1s);
  EXPECT_EQ(game.incoherence(), "");
  EXPECT_EQ(game.clip("gameButton").blend, Blend::Multiply);
  EXPECT_TRUE(game.clip("logo").child("shadow_white").visible);
  EXPECT_FALSE(game.clip("logo").child("shadow_black").visible);
}

TEST(Menu, ShareAndRateOpenTheirLinks) {
  TestGame game;
  game.openMenu();
  game.press("share");
  game.press("rate");
  EXPECT_THAT(game.browser.opened, IsEmpty());
  game.wait(400ms);
  // An entry is the address, a bar and the target, which is empty for rate. Inside the share link
  // the store address is percent-encoded as a whole, so its own ? and = cannot be taken for parts
  // of that link.
  EXPECT_THAT(
      game.browser.opened,
      ElementsAre("https://example.org/share?u=https%3A%2F%2Fexample.org%2Fstore%3Fid%3Da%20b"
                  "&t=vesk%20share|_blank",
                  "https://example.org/store?id=a b|"));
}

TEST(Menu, TheInformationPanelTogglesOnlyWhileItStandsStill) {
  TestGame game;
  game.openMenu();
  // The open panel rests on frame 12 and the closed one on frame 1. The second press comes after 3
  // ticks, while the panel moves, and does not turn it back. It still sounds, so two rounds of two
  // presses give four.
  for (const int restsOn : {12, 1}) {
    game.press("infoButton");
    game.wait(Ticks{3});
    game.press("infoButton");
    game.wait(1s);
    EXPECT_EQ(game.clip("infoButton").timeline.currentFrame(), restsOn);
  }
  EXPECT_EQ(game.audio.played, Lines(4, "Move"));
}

TEST(Leaderboard, TheFirstPressSignsInAndReportsAndTheSecondShows) {
  TestGame game(saveWith(15, 2, 1));
  game.openMenu();
  game.press("gameButton");
  game.wait(400ms);
  game.services.completeSignIn();
  game.press("gameButton");
  game.wait(400ms);
  // The score fits 20, 30 and 40 points for a level of packs 1, 2 and 3: 15 × 20 + 2 × 30 + 1 × 40
  // = 400. The same points give 3600 for a complete save. The second press calls signIn again
  // before it shows the board.
  EXPECT_THAT(game.services.calls,
              ElementsAre("create", "signIn", "submit board 400", "signIn", "show board"));
}

TEST(Leaderboard, TheGamePlaysOnWithoutAClientOrWithOneThatFails) {
  for (const Services services : {Services::Unsupported, Services::Failing, Services::Fake}) {
    TestGame game({.services = services});
    EXPECT_EQ(testing::Value(game.log, Contains("google games not supported")),
              services == Services::Unsupported);
    game.services.calls.clear();
    game.services.signedIn = true;
    // Fake starts well and fails from here on, while the flag is lowered for the other two. In all
    // three cases the solve must still be saved and no call recorded.
    game.services.failing = services == Services::Fake;
    game.openMenu();
    game.press("gameButton");
    game.openLevel(1, 1);
    game.solve();
    EXPECT_EQ(game.saved()["levelcount"], 1);
    EXPECT_THAT(game.services.calls, IsEmpty());
  }
}

TEST(DeviceLeaderboard, SignsInLaterKeepsTheBestScoreAndShowsItUntilATouch) {
  Stage stage;
  MemoryStore store;
  EXPECT_FALSE(DeviceGameServices(stage, store, "").supported());
  for (const int score : {300, 100}) {
    // A new object in each round on the same stage and store, so the second can know the 300 only
    // from the store. Its own 100 must not replace it.
    DeviceGameServices services(stage, store, "a=b");
    services.create();
    // Added before signIn, because the sign-in completes on the next tick and this handler then
    // submits the score.
    services.onSignedIn.add("report", [&] { services.submitScore("a=b", score); });
    services.signIn();
    EXPECT_FALSE(services.isSignedIn());
    stage.tick();
    EXPECT_TRUE(services.isSignedIn());

    services.showLeaderboard("a=b");
    EXPECT_EQ(stage.root().child("leaderboard").child("score").text(), "300");
    stage.touches().begin(1, {5, 5});
    EXPECT_EQ(stage.root().childCount(), 0);
  }
  EXPECT_EQ(store.flushed["vesk_leaderboards"], (Values{{"a%3Db", 300}}));
}

TEST(DeviceLeaderboard, AKeptScoreThatCannotBeOursShowsAsNoneAndGivesWayToTheNext) {
  struct Case {
    int kept;
    std::string shown;
    int keptAfter100;
  };
  // Scores from 0 to 3600, the total for all levels, are possible ones. Anything outside shows a
  // dash and gives way even to the lower 100, while a kept 3600 stands.
  const std::vector<Case> cases{
      {0, "0", 100},
      {3600, "3600", 3600},
      {3601, "–", 100},
      {-1, "–", 100},
      {std::numeric_limits<int>::max(), "–", 100},
      {std::numeric_limits<int>::min(), "–", 100},
  };
  for (const auto& [kept, shown, keptAfter100] : cases) {
    Stage stage;
    MemoryStore store;
    store.flushed["vesk_leaderboards"]["board"] = kept;
    DeviceGameServices services(stage, store, "board");
    services.create();
    services.showLeaderboard("board");
    EXPECT_EQ(stage.root().child("leaderboard").child("score").text(), shown) << kept;
    services.submitScore("board", 100);
    EXPECT_EQ(store.flushed["vesk_leaderboards"]["board"], keptAfter100) << kept;
  }
}

}  // namespace
}  // namespace vesk
