#include <algorithm>
#include <ctime>
#include <thread>

#include "Neighbour.h"
#include "Probes.h"
#include "host/App.h"
#include "support/Player.h"
#include "support/TempFolder.h"

namespace vesk::bench {
namespace {

constexpr const char* kAllOpen =
    "levelcount=60\nlevel2count=60\nlevel3count=15\nsoundcount=0\ntemacount=1\n";

// The real program, with a save of its own.
struct RealGame {
  // Once the first frame is drawn: the window shows once the server has mapped it.
  explicit RealGame(Size size = kSmall, const std::string& save = kAllOpen)
      : app(prepare(size, save)) {
    awaitShown([this] { return app.framesDrawn() > 0; }, [this] { show(); });
  }

  App::Options prepare(Size size, const std::string& save) const {
    data.write("vesk_local_data", save);
    return {Assets::nearProgram(), data.path, DebugLog(), size.width, size.height};
  }

  // Takes the events and draws, but lets no time pass.
  void show() { app.step({}); }

  // Runs the real loop until `meanwhile` has returned on a thread of its own.
  void runWhile(const std::function<void()>& meanwhile) {
    const std::jthread other([&meanwhile] {
      meanwhile();
      SDL_Event quit{.type = SDL_QUIT};
      SDL_PushEvent(&quit);
    });
    app.run();
  }

  void runFor(std::chrono::seconds time) {
    runWhile([time] { std::this_thread::sleep_for(time); });
  }

  // Runs the real loop for twenty seconds: frames drawn, and the share of a core in per cent.
  Figures runFreely() {
    runFor(1s);  // for the window to settle
    const long long frames = app.framesDrawn();
    const std::clock_t cpu = std::clock();
    const Clock::time_point start = Clock::now();
    runFor(20s);
    const double cpuMilliseconds =
        1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    return {static_cast<double>(app.framesDrawn() - frames),
            100 * cpuMilliseconds / millisecondsSince(start)};
  }

  TempFolder data;
  App app;
  Player player{app.stage(), app.game()};
};

void push(SDL_Event event) { SDL_PushEvent(&event); }

// The window's width and height, and the screen's: a window manager may have had the game fit its
// window to the screen with the frame round it.
void addWindowAndScreen(const App& app, Figures& figures) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(app.window().handle(), &width, &height);
  SDL_Rect screen{};
  SDL_GetDisplayBounds(0, &screen);
  figures.insert(figures.end(), {1.0 * width, 1.0 * height, 1.0 * screen.w, 1.0 * screen.h});
}

}  // namespace

Figures gameLaunch() {
  const Clock::time_point start = Clock::now();
  const RealGame game;
  return {millisecondsSince(start)};
}

Figures gameHeaviestFrame(Size size) {
  RealGame game(size);
  Player& player = game.player;
  player.openLevel(3, 13);
  player.press("stick");
  player.wait(4s);
  player.solve();
  player.wait(2200ms);  // the most pieces glow at once

  // By chance most of the confetti would still be waiting above the stage.
  double y = 40;
  for (const ClipPtr& piece : player.clip("c").children().at(0)->children())
    piece->place.y = y += 18;

  return {frameTime(game.app.window().renderer(),
                    [&] {
                      push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_EXPOSED}});
                      game.show();
                    }),
          peakMegabytes()};
}

Figures gameAtRest(bool inLevel) {
  RealGame game;
  if (inLevel) game.player.openLevel(3, 13);
  game.player.wait(10s);
  return game.runFreely();
}

Figures gameMinimised() {
  RealGame game;
  game.player.openLevel(1, 1);  // where the hand never rests
  game.player.wait(4s);
  game.show();
  push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
  Figures figures = game.runFreely();

  const long long frames = game.app.framesDrawn();
  push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
  game.show();
  figures.push_back(static_cast<double>(game.app.framesDrawn() - frames));
  addWindowAndScreen(game.app, figures);
  return figures;
}

Figures gameBesideNeighbour(Size size, bool oneRenderThread, std::chrono::milliseconds time) {
  Neighbour neighbour;  // first, for SDL starts threads
  useRenderThreads(oneRenderThread);
  RealGame game(size);
  game.player.openLevel(1, 1);  // where the hand never rests
  game.player.wait(4s);
  game.runFor(1s);  // for the window to settle

  const long long frames = game.app.framesDrawn();
  Figures figures;
  game.runWhile([&] { figures = neighbour.timeAnswers(time); });
  if (figures.empty()) throw std::runtime_error("the other X client timed nothing");
  figures.push_back(static_cast<double>(game.app.framesDrawn() - frames));
  addWindowAndScreen(game.app, figures);
  return figures;
}

Figures gameMoveLatency() {
  RealGame game;
  game.player.openLevel(3, 13);
  game.player.wait(4s);
  game.show();
  push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .x = 0.2F, .y = 0.525F}});
  game.show();

  int worst = 0;
  for (int percent = 21; percent < 80; ++percent) {
    const float x = static_cast<float>(percent) / 100;
    const long long frames = game.app.framesDrawn();
    push({.tfinger = {.type = SDL_FINGERMOTION, .touchId = 1, .x = x, .y = 0.525F}});
    int turns = 0;
    for (; game.app.framesDrawn() == frames && turns < 100; ++turns) game.show();
    worst = std::max(worst, turns);
  }
  return {1.0 * worst};
}

Figures gamePlayedThrough() {
  RealGame game(kSmall, "soundcount=1\n");
  Player& player = game.player;
  const auto watch = [&](Seconds time) {
    for (; time > 0s; time -= 200ms) {
      player.wait(200ms);
      game.show();
    }
  };

  double afterFirstLevel = 0;
  for (const LevelRecord& level : allLevels()) {
    if (level.number == 1) {
      watch(10s);
      player.openLevel(level.pack.number, 1);
    }
    player.waitFor(level.playFrame());
    player.press("stick");
    watch(4s);
    player.solve();
    watch(6s);
    if (afterFirstLevel == 0) afterFirstLevel = residentMegabytes();
  }
  return {peakMegabytes(), residentMegabytes() - afterFirstLevel};
}

}  // namespace vesk::bench
