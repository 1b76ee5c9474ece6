#include "Probes.h"
#include "host/Window.h"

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

}  // namespace

Figures floorLaunch() {
  const Clock::time_point start = Clock::now();
  const Window window(kSmall.width, kSmall.height);
  drawFloor(window.renderer());
  return {millisecondsSince(start)};
}

Figures floorFrame(Size size) {
  const Window window(size.width, size.height);
  return {frameTime(window.renderer(), [&] { drawFloor(window.renderer()); }), peakMegabytes()};
}

}  // namespace vesk::bench
