#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "host/Sdl.h"
#include "host/XServer.h"
#include "stage/Geometry.h"

namespace vesk {

// Thrown where another program closed the window before the game could draw in it. The game has
// said so by then, and ends as if the player had closed the window.
class WindowClosed : public std::exception {
 public:
  const char* what() const noexcept override { return "another program closed the window"; }
};

// A resizable, multisampled window with SDL's renderer, and the place of the stage in it.
class Window {
 public:
  // Of the given size, or where the display's usable area is smaller, of the same shape as large as
  // fits in it, and kept within the displays from the first. Throws HostError if there is no
  // display, and WindowClosed if another program closed the window first. `told` hears that
  // another program has closed the window.
  Window(int width, int height, DebugLog told = DebugLog());
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  SDL_Window* handle() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }

  // In the display's real pixels, of which a dense display has several to each of the window's.
  Point pixelSize() const;

  // From the stage to the display's real pixels: as large as fits, in the middle.
  Transform stageToPixels() const;

  // From a place given as fractions of the window's width and height.
  Point toStage(Point fraction) const;

  // For when the displays change. Tells the window manager the largest size that the window may
  // have: that of the rectangle around all the displays. Then keeps within that limit.
  void keepWithinDisplays() const;

  // For after each change of size that SDL hears of. If the window is larger in SDL's last word on
  // its size than the limit that it gave the window manager, it is shrunk to within it: not every
  // window manager heeds the limit, and without one nothing does.
  void keepWithinLimit() const;

  // For once SDL has taken the events that came with the window's opening, and whenever the
  // displays change. A window manager adds a frame as it takes the window, and says how large only
  // then. If the frame goes beyond the
  // usable area of the display, the window is shrunk to fit, keeping its shape, and centred in it.
  void keepFrameWithinUsableArea() const;

  // While the window waits to be seen, reminds a window manager of it now and then; how long until
  // the next time, if there is to be one.
  std::optional<std::chrono::milliseconds> remind() const { return server_.remind(); }

  // Whether the window can be seen: SDL takes it for shown, not minimised, and the server, where
  // there is one, says that it is mapped, frame and all. A window manager may say that a window
  // is minimised while it stays mapped.
  bool shows() const {
    return (SDL_GetWindowFlags(handle()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0 &&
           server_.viewable();
  }

  // Whether another program has destroyed the window. Nothing more is drawn in it then, and each
  // of the above leaves it alone.
  bool gone() const { return server_.gone(); }

  // Heard just before the X server ends the game, by closing the connection or by a refusal.
  void onForcedEnd(std::function<void()> lastWords) { server_.onForcedEnd(std::move(lastWords)); }

 private:
  mutable XServer server_;  // from before the video starts until after it stops
  OnExit stopVideo_;
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
};

}  // namespace vesk
