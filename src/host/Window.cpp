#include "host/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "stage/Stage.h"

namespace vesk {
namespace {

constexpr int kSamples = 4;

void startVideo() {
  // Fingers and the mouse each arrive as themselves, and neither also as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Naming a render driver would otherwise turn batching off.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw HostError::fromSdl("no display");

  // When it finds no display, SDL quietly takes a driver that shows nothing.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    throw HostError("no display: neither X11 nor Wayland could be reached");
  }
}

SDL_Window* openWindow(int width, int height, int samples) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  return SDL_CreateWindow("Vesk", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// The rectangle around all the displays; empty if SDL knows of none.
SDL_Rect allDisplays() {
  SDL_Rect all{};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
  }
  return all;
}

}  // namespace

Window::Window(int width, int height) : stopVideo_([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); }) {
  startVideo();
  window_.reset(openWindow(width, height, kSamples));
  if (!window_) window_.reset(openWindow(width, height, 0));  // rough edges are better than no game
  if (window_) renderer_.reset(SDL_CreateRenderer(handle(), -1, SDL_RENDERER_PRESENTVSYNC));
  // The refusal is the cause, even where SDL has found some renderer after it.
  if (const std::string refused = server_.firstRefusal(handle()); !refused.empty()) {
    throw HostError("no display: " + refused);
  }
  if (!window_) throw HostError::fromSdl("cannot open a window");
  if (!renderer_) throw HostError::fromSdl("no renderer");
  server_.watch(handle());
}

Window::~Window() { server_.stopWatching(); }

Point Window::pixelSize() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer(), &width, &height);
  return {std::max(1.0, 1.0 * width), std::max(1.0, 1.0 * height)};
}

Transform Window::stageToPixels() const {
  const auto [width, height] = pixelSize();
  const double scale = std::min(width / Stage::kWidth, height / Stage::kHeight);
  const Point corner{std::round((width - scale * Stage::kWidth) / 2),
                     std::round((height - scale * Stage::kHeight) / 2)};
  return Transform::of(corner, 0, scale, scale);
}

Point Window::toStage(Point fraction) const {
  const auto [width, height] = pixelSize();
  return stageToPixels().inverse().apply({fraction.x * width, fraction.y * height});
}

void Window::keepWithinDisplays() const {
  const SDL_Rect all = allDisplays();
  if (SDL_RectEmpty(&all)) return;
  // A window manager that heeds the limit keeps the window from growing past it at all.
  SDL_SetWindowMaximumSize(handle(), all.w, all.h);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(handle(), &width, &height);
  if (width > all.w || height > all.h) {
    SDL_SetWindowSize(handle(), std::min(width, all.w), std::min(height, all.h));
  }
}

XServer::Hold Window::holdWithinDisplays() {
  const SDL_Rect all = allDisplays();
  if (SDL_RectEmpty(&all)) return server_.holdWithin(INT_MAX, INT_MAX);
  return server_.holdWithin(all.w, all.h);
}

}  // namespace vesk
