#include "host/Window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "stage/Stage.h"

namespace vesk {
namespace {

constexpr int kSamples = 4;

bool showsNothing(std::string_view videoDriver) {
  return videoDriver == "offscreen" || videoDriver == "dummy";
}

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
  if (showsNothing(SDL_GetCurrentVideoDriver()) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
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
  return SDL_CreateWindow(
      "Vesk", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
}

// The rectangle around all the displays; empty if SDL knows of none, or if the driver shows
// nothing and so has no screen to keep within.
SDL_Rect allDisplays() {
  SDL_Rect all{};
  if (showsNothing(SDL_GetCurrentVideoDriver())) return all;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
  }
  return all;
}

// Of the first display, where the window opens, less the desktop's panels and docks. Nothing if SDL
// cannot tell, or if the driver shows nothing and so has no screen to keep within.
std::optional<SDL_Rect> usableArea() {
  if (showsNothing(SDL_GetCurrentVideoDriver())) return std::nullopt;
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || SDL_RectEmpty(&area)) return std::nullopt;
  return area;
}

// The largest size of the same shape that fits the room, and no larger than the size itself.
SDL_Point fitted(SDL_Point size, int roomWidth, int roomHeight) {
  const double scale = std::min({1.0, 1.0 * roomWidth / size.x, 1.0 * roomHeight / size.y});
  return {std::max(1, static_cast<int>(size.x * scale)),
          std::max(1, static_cast<int>(size.y * scale))};
}

}  // namespace

Window::Window(int width, int height, DebugLog told)
    : server_(std::move(told)), stopVideo_([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); }) {
  startVideo();
  SDL_Point size{width, height};
  if (const std::optional<SDL_Rect> area = usableArea()) size = fitted(size, area->w, area->h);
  window_.reset(openWindow(size.x, size.y, kSamples));
  if (!window_) window_.reset(openWindow(size.x, size.y, 0));  // rough edges are better than none
  if (window_) {
    server_.watch(handle());
    // The renderer reads the window's size and how it shows colours, which the server does not
    // tell of a gone window. So it is asked last thing before.
    if (server_.stands()) {
      renderer_.reset(SDL_CreateRenderer(handle(), -1, SDL_RENDERER_PRESENTVSYNC));
    }
    server_.watch(handle());  // SDL makes the window anew for a renderer that needs it
  }
  // The refusal is the cause, even where SDL has found some renderer after it.
  if (const std::string refused = server_.firstRefusal(handle()); !refused.empty()) {
    throw HostError("no display: " + refused);
  }
  if (!window_) throw HostError::fromSdl("cannot open a window");
  if (server_.gone()) {
    // As it would end had the window gone just after it showed: said once, and SDL told that it
    // is not to be hidden.
    server_.show(handle());
    server_.stopWatching();
    throw WindowClosed();
  }
  if (!renderer_) throw HostError::fromSdl("no renderer");
  // A window manager holds every resize to the limit only if it has it before it takes the window.
  keepWithinDisplays();
  server_.show(handle());
}

Window::~Window() { server_.stopWatching(); }

void Window::keepFrameWithinUsableArea() const {
  const std::optional<SDL_Rect> area = usableArea();
  if (!area || gone()) return;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(handle(), &top, &left, &bottom, &right) != 0) return;
  int x = 0;
  int y = 0;
  SDL_Point size{};
  SDL_GetWindowPosition(handle(), &x, &y);
  SDL_GetWindowSize(handle(), &size.x, &size.y);
  const SDL_Rect frame{x - left, y - top, size.x + left + right, size.y + top + bottom};
  SDL_Rect within{};
  if (SDL_IntersectRect(&frame, &*area, &within) && SDL_RectEquals(&within, &frame)) return;
  size = fitted(size, area->w - left - right, area->h - top - bottom);
  SDL_SetWindowSize(handle(), size.x, size.y);
  // SDL places the window itself, and its frame round it.
  SDL_SetWindowPosition(handle(), area->x + left + (area->w - left - size.x - right) / 2,
                        area->y + top + (area->h - top - size.y - bottom) / 2);
}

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
  if (SDL_RectEmpty(&all) || gone()) return;
  // A window manager that heeds the limit keeps the window from growing past it at all.
  SDL_SetWindowMaximumSize(handle(), all.w, all.h);
  keepWithinLimit();
}

void Window::keepWithinLimit() const {
  int most = 0;
  int mostHigh = 0;
  SDL_GetWindowMaximumSize(handle(), &most, &mostHigh);
  if (most == 0 || mostHigh == 0 || gone()) return;  // none was set, or nothing to keep
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(handle(), &width, &height);
  if (width > most || height > mostHigh) {
    SDL_SetWindowSize(handle(), std::min(width, most), std::min(height, mostHigh));
  }
}

}  // namespace vesk
