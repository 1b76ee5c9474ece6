#include <atomic>
#include <stdexcept>
#include <thread>

#include "Neighbour.h"
#include "Probes.h"
#include "host/Window.h"
#include "stage/Time.h"

namespace vesk::bench {
namespace {

void drawFloor(SDL_Renderer* renderer) {
  SDL_PumpEvents();
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(
      renderer,
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO,
                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                 SDL_BLENDOPERATION_ADD));
  SDL_RenderFillRect(renderer, nullptr);
  SDL_RenderPresent(renderer);
}

// One frame a tick, the most that the game ever draws, for as long as `going` says.
long long drawEachTick(SDL_Renderer* renderer, const std::function<bool(long long)>& going) {
  const Clock::time_point start = Clock::now();
  long long frames = 0;
  for (; going(frames); ++frames) {
    drawFloor(renderer);
    std::this_thread::sleep_until(start + Ticks(frames + 1));
  }
  return frames;
}

// A bare window, once the server has mapped it and SDL has heard so, as the game's shows.
struct ShownWindow : Window {
  ShownWindow(int width, int height) : Window(width, height) {
    awaitShown([this] { return (SDL_GetWindowFlags(handle()) & SDL_WINDOW_SHOWN) != 0; },
               [] {
                 SDL_Event event;
                 while (SDL_PollEvent(&event)) {  // a bare window has no use for them
                 }
               });
  }
};

}  // namespace

Figures floorBesideNeighbour(Size size, bool oneRenderThread, std::chrono::milliseconds time) {
  Neighbour neighbour;  // first, for SDL starts threads
  useRenderThreads(oneRenderThread);
  const ShownWindow window(size.width, size.height);
  drawEachTick(window.renderer(), [](long long frames) { return frames < 60; });  // to settle

  std::atomic<bool> asking = true;
  Figures figures;
  long long frames = 0;
  {
    const std::jthread other([&] {
      figures = neighbour.timeAnswers(time);
      asking = false;
    });
    frames = drawEachTick(window.renderer(), [&](long long) { return asking.load(); });
  }
  if (figures.empty()) throw std::runtime_error("the other X client timed nothing");
  figures.push_back(static_cast<double>(frames));
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window.handle(), &width, &height);
  figures.insert(figures.end(), {1.0 * width, 1.0 * height});
  return figures;
}

Figures floorLaunch() {
  const Clock::time_point start = Clock::now();
  const ShownWindow window(kSmall.width, kSmall.height);
  drawFloor(window.renderer());
  return {millisecondsSince(start)};
}

Figures floorFrame(Size size) {
  const ShownWindow window(size.width, size.height);
  return {frameTime(window.renderer(), [&] { drawFloor(window.renderer()); }), peakMegabytes()};
}

}  // namespace vesk::bench
