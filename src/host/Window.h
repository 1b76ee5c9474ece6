#pragma once

#include "host/Sdl.h"
#include "host/XServer.h"
#include "stage/Geometry.h"

namespace vesk {

// A resizable, multisampled window with SDL's renderer, and the place of the stage in it.
class Window {
 public:
  // Throws HostError if there is no display.
  Window(int width, int height);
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

  // For after each change of size that SDL hears of. Tells the window manager the largest size
  // that the window may have: that of the rectangle around all the displays. If the window is
  // larger in SDL's last word on its size, it is shrunk to within that rectangle as well. The size
  // that the window opens with is never checked.
  void keepWithinDisplays() const;

  // Whether a frame may be drawn and presented now, while the result lives: on an X server, where
  // the processor draws, the window's real size is asked, it must be within the rectangle around
  // all the displays, and it is held so until the result ends. SDL hears of a size only after
  // another program has set it, and the graphics driver asks the server at some moment while
  // presenting. The software driver aborts the game when that size is as large as 32767 x 32767.
  XServer::Hold holdWithinDisplays();

 private:
  XServer server_;  // from before the video starts until after it stops
  OnExit stopVideo_;
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
};

}  // namespace vesk
