#pragma once

#include <set>

#include "host/Window.h"
#include "stage/Graphic.h"

namespace vesk {

// What has been drawn into a window, as the display would show it, in the format RGBA32.
SurfacePtr screenshot(const Window& window);

Rgb pixelAt(const SDL_Surface& picture, Point place);
std::set<Rgb> coloursIn(const SDL_Surface& picture);

}  // namespace vesk
