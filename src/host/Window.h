#pragma once

#include "host/Sdl.h"
#include "stage/Geometry.h"

namespace vesk {

// A resizable, multisampled window with SDL's renderer, and the place of the stage in it.
class Window {
 public:
  // Throws HostError if there is no display.
  Window(int width, int height);

  SDL_Window* handle() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }

  // In the display's real pixels, of which a dense display has several to each of the window's.
  Point pixelSize() const;

  // From the stage to the display's real pixels: as large as fits, in the middle.
  Transform stageToPixels() const;

  // From a place given as fractions of the window's width and height.
  Point toStage(Point fraction) const;

  // Shrinks the window to what the displays together can show, if it has grown beyond; for after
  // each change of size. A graphics driver need not present a larger picture, and one aborts the
  // program when asked to. The size that the window opens with is the game's own, and is kept.
  void keepWithinDisplays() const;

 private:
  OnExit stopVideo_;
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
};

}  // namespace vesk
