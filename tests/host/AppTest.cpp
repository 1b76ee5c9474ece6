// The whole program but for main(), driven through SDL's own event queue.
#include "host/App.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>

#include "art/Library.h"
#include "screenshot/Screenshot.h"
#include "support/ChangedEnvironment.h"
#include "support/Fakes.h"
#include "support/Player.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace vesk {
namespace {

using enum PieceKind;
using testing::HasSubstr;

// Tests queue SDL events and let the app take them up in a step. The player works on the same
// app's stage and game directly, to reach a screen or look at a piece, so it belongs to one app
// and is made anew with it.
class AppTest : public testing::Test {
 protected:
  void start(const std::string& save = "", int width = 480, int height = 800) {
    // The player refers to the app's stage and game, so it goes first. The old app must be gone
    // before the new one is built, since a second app on the same data folder refuses to start.
    player.reset();
    app.reset();
    // Without a save given, a file from an earlier start stays, which lets a test restart the app
    // on what it saved.
    if (!save.empty()) data.write("vesk_local_data", save);
    app = std::make_unique<App>(
        App::Options{Assets::nearProgram(), data.path, DebugLog(), width, height});
    player = std::make_unique<Player>(app->stage(), app->game());
    step();
  }

  // Level 2 of pack 1, at rest.
  void startInALevel(int width = 480, int height = 800) {
    // One solved level in the record, so that level 2 can be opened.
    start("levelcount=1\n", width, height);
    player->openLevel(1, 2);
    player->wait(4s);
    step();
  }

  // Returns the number of frames drawn.
  long long step(App::Clock::duration time = {}, int steps = 1) {
    const long long before = app->framesDrawn();
    // The app is handed this made-up time instead of the real one. With the default arguments it
    // takes up queued events while no time passes.
    for (int i = 0; i < steps; ++i) app->step(now += time);
    return app->framesDrawn() - before;
  }

  // SDL copies the event into its queue, so a local one will do. Nothing reacts to it before the
  // next step.
  static void push(SDL_Event event) { SDL_PushEvent(&event); }
  static void windowEvent(Uint8 what) {
    push({.window = {.type = SDL_WINDOWEVENT, .event = what}});
  }

  static void mouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                          Uint8 button = SDL_BUTTON_LEFT) {
    push({.button = {.type = type, .which = which, .button = button, .x = x, .y = y}});
  }

  static void mouseMove(int x, int y, Uint32 state = SDL_BUTTON_LMASK) {
    push({.motion = {.type = SDL_MOUSEMOTION, .state = state, .x = x, .y = y}});
  }

  static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    // SDL gives finger positions as fractions of the window. Dividing by 480 and 800 makes the
    // arguments pixels in a window of the default size only.
    push(
        {.tfinger = {.type = type, .touchId = device, .fingerId = id, .x = x / 480, .y = y / 800}});
  }

  // Collects d2, from the yellow square to the blue one, as each tap finds it.
  void watchTaps() {
    // Taps bubble up to the scene's root, so one handler there sees those of the pieces. It reads
    // the distance at the time of the tap, which shows whether the drop had been worked out by
    // then.
    app->game().scene().root->onTap.add(
        "watch", [this](const Touch&) { d2AtTaps.push_back(app->game().board().distances[2]); });
  }

  // The loudest sample that the mixer puts out in the moments after `cause`.
  static int peakOutput(const std::function<void()>& cause = [] {}) {
    // Atomic, because the mixer calls the meter from its audio thread while the test waits.
    struct Meter {
      std::atomic<int> peak = 0;
      std::atomic<int> buffers = 0;
    } meter;
    Mix_SetPostMix(
        [](void* user, Uint8* bytes, int size) {
          Meter& seen = *static_cast<Meter*>(user);
          // The size is in bytes, and a sample takes two.
          for (const Sint16 sample : std::span(reinterpret_cast<Sint16*>(bytes), size / 2)) {
            seen.peak = std::max<int>(seen.peak, std::abs(sample));
          }
          ++seen.buffers;
        },
        &meter);
    cause();
    // Only buffers mixed after the cause count towards the eight. The peak is not reset, so a
    // sound that begins during the cause is still measured.
    meter.buffers = 0;
    // Gives up after about 10 seconds, so an audio device that stands still fails the check below
    // instead of hanging the test.
    for (int waited = 0; meter.buffers < 8 && waited < 1000; ++waited) SDL_Delay(10);
    // The meter is a local variable, so the callback has to be taken off before returning.
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GE(meter.buffers, 8);
    return meter.peak;
  }

  TempFolder data;
  App::Clock::time_point now;
  std::unique_ptr<App> app;
  // Declared after the app, and the app after its data folder, so that they are destroyed in the
  // opposite order.
  std::unique_ptr<Player> player;
  std::vector<double> d2AtTaps;
};

TEST_F(AppTest, AMouseDragInAWideWindowShowsAtOnceAndDropsBeforeItsTap) {
  startInALevel(1000, 400);  // half size, with 380 px of margin
  watchTaps();
  // The stage is 240 px wide here, which leaves (1000 - 240) / 2 = 380 on either side. The press
  // is at (96, 420) on the stage, 1 px left of the piece's place, so the move to (260, 200) shows
  // the piece at (261, 200).
  mouseButton(SDL_MOUSEBUTTONDOWN, 380 + 48, 210);
  mouseMove(380 + 130, 100);
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(player->piece(blue_square).place, (Point{261, 200}));
  // This is (300, 424) on the stage, which brings the piece to (301, 424) and then to the nearest
  // grid place, (297, 420). The yellow square at (377, 420) is 80 away, the value a tap sees only
  // after the drop.
  mouseButton(SDL_MOUSEBUTTONUP, 380 + 150, 212);
  step();
  EXPECT_EQ(player->piece(blue_square).place, (Point{297, 420}));
  EXPECT_EQ(d2AtTaps, std::vector{80.0});
}

TEST_F(AppTest, TwoFingersDragAtOnceAndEachDropsItsOwnPiece) {
  startInALevel();
  watchTaps();
  finger(SDL_FINGERDOWN, 7, 97, 420);
  finger(SDL_FINGERDOWN, 8, 377, 420);
  finger(SDL_FINGERMOTION, 7, 140, 665);
  // Yellow is still held here when blue lands on (137, 660). The distance is then 50, as for 30
  // across and 40 down, so the half pixels do not count. Once yellow lands on (177, 660), it is
  // 40.
  finger(SDL_FINGERMOTION, 8, 167.5, 700.5);
  finger(SDL_FINGERUP, 7, 140, 665);  // under the other finger's piece
  finger(SDL_FINGERUP, 8, 180, 655);
  step();
  EXPECT_EQ(player->piece(blue_square).place, (Point{137, 660}));
  EXPECT_EQ(player->piece(yellow_square).place, (Point{177, 660}));
  EXPECT_EQ(d2AtTaps, (std::vector{50.0, 40.0}));
}

// Phones do lose releases. The pushed finger is one that SDL never heard of, so, as after a lost
// release, SDL does not count it as down.
TEST_F(AppTest, ADragWhoseReleaseNeverCameIsDroppedWhenTheNextTouchBegins) {
  startInALevel();
  watchTaps();
  finger(SDL_FINGERDOWN, 7, 97, 420);
  finger(SDL_FINGERMOTION, 7, 140, 665);
  step();
  EXPECT_NEAR(player->piece(blue_square).place.y, 665, 1e-3);

  // This press first drops the piece that the lost finger held, at (137, 660), and then takes hold
  // of it there. From yellow at (377, 420) that drop is 240 off both ways; the mouse's drop at
  // (297, 500) is 80 off both ways.
  mouseButton(SDL_MOUSEBUTTONDOWN, 137, 660);
  mouseMove(300, 500);
  mouseButton(SDL_MOUSEBUTTONUP, 300, 500);
  step();
  EXPECT_EQ(player->piece(blue_square).place, (Point{297, 500}));
  // Each drop was checked: the lost finger's, then the mouse's.
  EXPECT_EQ(d2AtTaps,
            (std::vector{std::sqrt(240.0 * 240 + 240.0 * 240), std::sqrt(80.0 * 80 + 80.0 * 80)}));
}

// SDL itself brings infinite readings to the window's edge, but passes NaN on.
TEST_F(AppTest, AFingerAtNoPlaceIsPassedOverAndItsLiftEndsTheDragWhereItWasLastSeen) {
  startInALevel();
  watchTaps();
  finger(SDL_FINGERDOWN, 1, NAN, 420);
  finger(SDL_FINGERDOWN, 2, 97, 420);
  finger(SDL_FINGERMOTION, 2, 140, 665);
  // A reading with even one coordinate missing is passed over whole, so the piece stays at (140,
  // 665) and lands on (137, 660) when the finger lifts. Finger 1 never began a touch, so its lift
  // adds no second tap.
  finger(SDL_FINGERMOTION, 2, NAN, NAN);
  finger(SDL_FINGERMOTION, 2, 300, NAN);
  finger(SDL_FINGERUP, 2, NAN, 100);
  finger(SDL_FINGERUP, 1, 97, 420);
  step();
  EXPECT_EQ(player->piece(blue_square).place, (Point{137, 660}));
  EXPECT_EQ(app->stage().touches().draggedBy(player->piece(blue_square)), std::nullopt);
  EXPECT_EQ(d2AtTaps, std::vector{std::sqrt(240.0 * 240 + 240.0 * 240)});
}

// The six controls start behind the play button, which is still too small to cover them. The
// press is off the middle, where the button reaches only once it has grown, but a control at once.
TEST_F(AppTest, AnImpatientPressOnThePlayButtonEntersFromTheMenusFirstTick) {
  for (int ticks = 0; ticks < 4; ++ticks) {
    // A start without a save would keep the file of the round before, and each round needs a first
    // launch.
    std::filesystem::remove(data.path / "vesk_local_data");
    start();
    player->waitFor(kMenuFrame);
    for (int tick = 0; tick < ticks; ++tick) app->stage().tick();
    mouseButton(SDL_MOUSEBUTTONDOWN, 261, 611);
    mouseButton(SDL_MOUSEBUTTONUP, 261, 611);
    step();
    player->wait(400ms);
    EXPECT_EQ(player->frame(), kPackSelectFrame) << ticks;
    // These are the values of a new record, so the press reached none of the controls that change
    // a setting.
    EXPECT_EQ(readFile(data.path / "vesk_local_data"),
              "level2count=0\nlevel3count=0\nlevelcount=0\nsoundcount=0\ntemacount=1\n")
        << ticks;
  }
}

TEST_F(AppTest, EchoesAndOtherButtonsAreNoTouches) {
  startInALevel();
  // SDL can report a finger a second time as a mouse, and a mouse as a finger, marked with these
  // ids. Taking the echoes too would make two touches of one.
  mouseButton(SDL_MOUSEBUTTONDOWN, 97, 420, SDL_TOUCH_MOUSEID);
  mouseButton(SDL_MOUSEBUTTONDOWN, 97, 420, 0, SDL_BUTTON_RIGHT);
  finger(SDL_FINGERDOWN, 1, 97, 420, SDL_MOUSE_TOUCHID);
  step();
  EXPECT_EQ(app->stage().touches().draggedBy(player->piece(blue_square)), std::nullopt);
}

TEST_F(AppTest, ADragEndsHoweverItsPointerIsLost) {
  startInALevel();
  // A release counts where it happens, even outside the window, where the piece snaps to no grid
  // place. The other losses, among them a move with no button held, drop the piece where it was
  // last dragged, so (140, 690) becomes (137, 700).
  const std::vector<std::pair<std::function<void()>, Point>> losses{
      {[] { mouseButton(SDL_MOUSEBUTTONUP, -300, 900); }, {-300, 900}},
      {[] { mouseMove(10, 10, 0); }, {137, 700}},
      {[] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, {137, 700}},
      {[] { push({.type = SDL_APP_WILLENTERBACKGROUND}); }, {137, 700}}};
  for (const auto& [lose, landsOn] : losses) {
    player->piece(blue_square).place = {97, 420};
    // Undoes a loss of focus from the round before.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    mouseButton(SDL_MOUSEBUTTONDOWN, 97, 420);
    mouseMove(140, 690);
    lose();
    // Claims that the button is held, yet must not move the piece, whose drag is over.
    mouseMove(400, 400);
    step();
    EXPECT_EQ(player->piece(blue_square).place, landsOn);
  }
}

TEST_F(AppTest, TheStageTicksSixtyTimesASecondAtAnyFrameRateAndSkipsLongStalls) {
  start();
  player->openMenu();
  int ticks = 0;
  app->stage().root().onTick.add("count", [&ticks] { ++ticks; });
  // One second in steps shorter than a tick, so the remainders have to carry over to reach 60. The
  // next second comes in steps of 100 ms, with 6 ticks due in each.
  step(4ms, 250);
  EXPECT_EQ(ticks, 60);
  step(100ms, 10);
  EXPECT_EQ(ticks, 120);
  // An hour would be 216000 ticks. At most one second's worth may be made up.
  step(1h);
  EXPECT_LE(ticks, 180);
}

TEST_F(AppTest, NothingIsDrawnAtRestOrOffTheScreenAndAllOfItOnReturn) {
  start();
  player->openMenu();
  step();
  // A step of 17 ms is a little longer than a tick, so the stage keeps ticking here, and still no
  // frame is drawn.
  EXPECT_EQ(step(17ms, 120), 0);
  windowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_EQ(step(17ms, 10), 1);

  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Changes the picture while the window is minimised. Nothing may be drawn until the window is
  // back, and then a single frame has to show all of it.
  player->press("infoButton");
  EXPECT_EQ(step(17ms, 60), 0);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(pixelAt(*screenshot(app->window()), {190, 590}), kWhite);  // the play button
}

// The trials run it on a screen of 1024 x 768; elsewhere SDL shows nothing.
TEST_F(AppTest, OnAnXDisplayTheWindowIsFittedAgainWhenTheDisplaysChange) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
  ChangedEnvironment onX;
  // SDL picks its video driver when video starts, so this has to come before the app is made.
  onX.set("SDL_VIDEODRIVER", "x11");
  start();
  // Once the server has mapped the window, and SDL has heard so and the game drawn it.
  for (int turn = 0; turn < 2000 && app->framesDrawn() == 0; ++turn) {
    SDL_Delay(5);
    step(17ms);
  }
  ASSERT_GT(app->framesDrawn(), 0) << "the window never showed";
  SDL_Window* window = app->window().handle();
  const auto whereItIs = [window] {
    SDL_Rect place{};
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.w, &place.h);
    return place;
  };
  SDL_Rect area{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &area), 0);
  const auto isWithin = [&area](SDL_Rect place) {
    SDL_Rect common{};
    // A place lies within the area exactly if its overlap with the area is the whole place.
    return SDL_IntersectRect(&place, &area, &common) && SDL_RectEquals(&common, &place);
  };
  SDL_SetWindowPosition(window, area.x + area.w - 100, area.y + area.h - 100);
  // As if the displays had been larger, which a window manager holds the window to.
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  SDL_SetWindowMaximumSize(window, 2 * display.w, 2 * display.h);
  step(17ms, 10);
  // Makes sure that the window really hangs over the edge, or the check after the display event
  // would prove nothing.
  ASSERT_FALSE(isWithin(whereItIs()));

  push({.display = {.type = SDL_DISPLAYEVENT, .event = SDL_DISPLAYEVENT_CONNECTED}});
  step(17ms, 10);
  const SDL_Rect place = whereItIs();
  EXPECT_TRUE(isWithin(place)) << place.x << ", " << place.y << ", " << place.w << " x " << place.h;
  SDL_Point most{};
  SDL_GetWindowMaximumSize(window, &most.x, &most.y);
  EXPECT_EQ(most.x, display.w);
  EXPECT_EQ(most.y, display.h);
}

TEST_F(AppTest, TheMixerSoundsOnlyWithTheSettingOnAndInTheForeground) {
  start();
  player->openMenu();
  // Sound is off in a new record, so even a button press stays silent.
  EXPECT_EQ(peakOutput([&] { player->press("infoButton"); }), 0);

  player->press("sound");
  player->press("tema");
  player->wait(400ms);
  // Restarts on the file that the two presses changed. What is then heard in the menu comes
  // without a press, and has to stop once the window loses focus.
  start();
  EXPECT_EQ(app->game().progress()[SavedKey::temacount], 0);
  player->openMenu();
  EXPECT_GT(peakOutput(), 300);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  step();
  EXPECT_EQ(peakOutput(), 0);
}

TEST_F(AppTest, EveryEffectReachesTheMixersOutput) {
  MixerAudio audio(Assets::nearProgram(), DebugLog());
  for (const std::string_view effect : sounds::kEffects) {
    // Loud enough to be heard, yet well under 32767, where 16-bit samples end.
    EXPECT_THAT(peakOutput([&] { audio.play(effect); }),
                testing::AllOf(testing::Gt(6000), testing::Lt(20000)))
        << effect;
    // Silences this effect so that its tail is not measured with the next one.
    audio.stopAll();
  }
}

TEST_F(AppTest, AMissingOrBrokenAssetIsNamed) {
  for (const std::string name : {"settings.conf", "icons/home.svg", "fonts/Quicksand-Bold.ttf",
                                 "sounds/Fresh.ogg", "sounds/Serenity_gameplay.ogg"}) {
    // A fresh copy for each name, so that a single asset is at fault at a time.
    const TempFolder assets;
    std::filesystem::copy(Assets::nearProgram().path(""), assets.path,
                          std::filesystem::copy_options::recursive);
    const auto launch = [&] { const App launched({Assets(assets.path), data.path, DebugLog()}); };
    // At first sight this could be a sound, or a picture.
    assets.write(name, "OggS <svg width='8' height='8'/>");
    EXPECT_THAT(launch, testing::ThrowsMessage<HostError>(HasSubstr(name + " is broken")));
    std::filesystem::remove(assets.path / name);
    EXPECT_THAT(launch, testing::ThrowsMessage<HostError>(HasSubstr(name)));
  }
}

TEST_F(AppTest, ALinkInTheSettingsThatIsNoWebAddressStopsTheStart) {
  const TempFolder assets;
  std::filesystem::copy(Assets::nearProgram().path(""), assets.path,
                        std::filesystem::copy_options::recursive);
  // Replaces the whole file, with only the store page at fault, so the message has to name that
  // key as well as the file.
  assets.write("settings.conf",
               "leaderboard_id=vesk-total\nstore_page=--version\nshare_endpoint=https://e\n");
  const auto launch = [&] { const App launched({Assets(assets.path), data.path, DebugLog()}); };
  EXPECT_THAT(launch, testing::ThrowsMessage<HostError>(testing::AllOf(
                          HasSubstr("settings.conf is broken"), HasSubstr("store_page"))));
}

// A damaged or edited record can hold any whole number as the best score.
// The disk is full as level 1 is solved, and has room again by the time that the game may end.
TEST_F(AppTest, ProgressThatCouldNotBeSavedIsSavedOnceMoreBeforeTheGameMayEnd) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const std::vector<std::pair<std::string, std::function<void()>>> endings{
      {"losing focus", [] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
      {"being minimised", [] { windowEvent(SDL_WINDOWEVENT_MINIMIZED); }},
      {"going to the background", [] { push({.type = SDL_APP_WILLENTERBACKGROUND}); }},
      {"quitting", [] { push({.type = SDL_QUIT}); }},
  };
  for (const auto& [ending, cause] : endings) {
    const SmallDisk disk(16);
    ASSERT_TRUE(disk.mounted());
    disk.fill("filler");
    Lines log;
    Lines told;
    // Built here rather than by start(), since the app needs the small disk and two logs that the
    // test can read.
    app = std::make_unique<App>(
        App::Options{Assets::nearProgram(), disk.path(),
                     DebugLog([&](const std::string& line) { log.push_back(line); }), 480, 800,
                     DebugLog([&](const std::string& line) { told.push_back(line); })});
    player = std::make_unique<Player>(app->stage(), app->game());
    step();
    player->openLevel(1, 1);
    player->solve();
    player->waitFor(levelOf(1, 2).playFrame());
    EXPECT_THAT(log, testing::Contains(HasSubstr("No space left on device"))) << ending;
    const std::string file = (disk.path() / "vesk_local_data").string();
    EXPECT_THAT(told, testing::ElementsAre("could not save " + file + ": No space left on device"))
        << ending;
    EXPECT_EQ(readFile(disk.path() / "vesk_local_data"), std::nullopt) << ending;

    // Makes room again. The failed save is not repeated until the event below is handled.
    std::filesystem::remove(disk.path() / "filler");
    cause();
    // A step returns false only when the app should end, so here only for quitting.
    EXPECT_EQ(app->step(now), ending != "quitting") << ending;
    EXPECT_EQ(readFile(disk.path() / "vesk_local_data"),
              "level2count=0\nlevel3count=0\nlevelcount=1\nsoundcount=0\ntemacount=1\n")
        << ending;
    EXPECT_THAT(told, testing::ElementsAre("could not save " + file + ": No space left on device",
                                           "saved " + file + " again"))
        << ending;
    // The disk and both lists of lines end with this round, and the app uses them, so it has to go
    // first.
    player.reset();
    app.reset();
  }
}

TEST_F(AppTest, ASecondCopyOnTheSameSavedProgressEndsAndTheNextOneStarts) {
  start();
  const auto launch = [&] { const App second({Assets::nearProgram(), data.path, DebugLog()}); };
  EXPECT_THAT(launch, testing::ThrowsMessage<HostError>(HasSubstr("another copy of the game")));
  // Also where its own record is a link into the first one's folder.
  const TempFolder ownFolder;
  // The folder is a different one, but the record in it leads into the first copy's folder, which
  // is the one that the message has to name.
  std::filesystem::create_symlink(data.path / "vesk_local_data",
                                  ownFolder.path / "vesk_local_data");
  EXPECT_THAT(
      [&] {
        const App linked({Assets::nearProgram(), ownFolder.path, DebugLog()});
      },
      testing::ThrowsMessage<HostError>(
          "another copy of the game is already running on the saved progress in " +
          data.path.string()));
  player.reset();
  app.reset();
  // Nothing of the first copy may linger: the same launch that failed above now goes through.
  EXPECT_NO_THROW(launch());
}

}  // namespace
}  // namespace vesk
