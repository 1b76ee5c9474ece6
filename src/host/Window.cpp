#include "host/Window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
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

// Takes in the X server's refusals for as long as it lives, and keeps the first in words. Xlib's
// own handler would print them and exit, and standard error may be going nowhere. A graphics driver
// that cannot make an OpenGL context is refused this way, and SDL goes on as if it had not been.
// Xlib is looked up rather than linked, so that the game needs it no more than SDL does.
class XRefusals {
 public:
  XRefusals() : xlib_(dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD)) {
    if (!xlib_) return;  // then SDL does not talk to X11
    setHandler_ = look<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    errorText_ = look<decltype(&XGetErrorText)>("XGetErrorText");
    queryExtension_ = look<decltype(&XQueryExtension)>("XQueryExtension");
    sync_ = look<decltype(&XSync)>("XSync");
    if (!setHandler_ || !errorText_ || !queryExtension_ || !sync_) return;
    taking_ = this;
    previous_ = setHandler_(take);
  }
  XRefusals(const XRefusals&) = delete;
  XRefusals& operator=(const XRefusals&) = delete;
  ~XRefusals() {
    if (taking_ == this) {
      setHandler_(previous_);
      taking_ = nullptr;
    }
    if (xlib_) dlclose(xlib_);
  }

  // The first refusal of all that the window's display was asked until now; empty if none.
  std::string first(SDL_Window* window) const {
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    // The answers to requests arrive in their own time, unless they are waited for.
    if (taking_ == this && window && SDL_GetWindowWMInfo(window, &system) &&
        system.subsystem == SDL_SYSWM_X11) {
      sync_(system.info.x11.display, False);
    }
    return first_;
  }

 private:
  template <typename Function>
  Function look(const char* name) const {
    return reinterpret_cast<Function>(dlsym(xlib_, name));
  }

  static int take(Display* display, XErrorEvent* error) {
    if (!taking_->first_.empty()) return 0;
    std::array<char, 160> text{};
    taking_->errorText_(display, error->error_code, text.data(), text.size());
    int glx = -1;
    int unused = 0;
    taking_->queryExtension_(display, "GLX", &glx, &unused, &unused);
    taking_->first_ =
        std::string(error->request_code == glx ? "the graphics driver refused OpenGL ("
                                               : "the X server refused the window (") +
        text.data() + ")";
    return 0;  // rather than exit
  }

  // Xlib has one handler for the whole program, and tells it no object.
  static inline XRefusals* taking_ = nullptr;

  void* xlib_;
  decltype(&XSetErrorHandler) setHandler_ = nullptr;
  decltype(&XGetErrorText) errorText_ = nullptr;
  decltype(&XQueryExtension) queryExtension_ = nullptr;
  decltype(&XSync) sync_ = nullptr;
  XErrorHandler previous_ = nullptr;
  std::string first_;
};

}  // namespace

Window::Window(int width, int height) : stopVideo_([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); }) {
  startVideo();
  const XRefusals refusals;
  window_.reset(openWindow(width, height, kSamples));
  if (!window_) window_.reset(openWindow(width, height, 0));  // rough edges are better than no game
  if (window_) renderer_.reset(SDL_CreateRenderer(handle(), -1, SDL_RENDERER_PRESENTVSYNC));
  // The refusal is the cause, even where SDL has found some renderer after it.
  if (const std::string refused = refusals.first(handle()); !refused.empty()) {
    throw HostError("no display: " + refused);
  }
  if (!window_) throw HostError::fromSdl("cannot open a window");
  if (!renderer_) throw HostError::fromSdl("no renderer");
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
  SDL_Rect all{};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
  }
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

}  // namespace vesk
