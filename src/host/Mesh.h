// Triangles in display pixels. Shapes are drawn as triangles and smoothed by multisampling, not as
// soft-edged textures: that way two shapes with the same edge cover exactly the same samples, and
// cancel without a seam.
#pragma once

#include <vector>

#include "host/Sdl.h"
#include "stage/Graphic.h"

namespace vesk {

struct Mesh {
  // Colours are already multiplied by their alpha.
  static Mesh filling(const Shape& shape, const Transform& toPixels, SDL_Color colour);
  static Mesh halo(const Halo& halo, const Transform& toPixels, SDL_Color colour);
  static Mesh quad(const Rect& box, SDL_Color colour);  // spans a whole texture

  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// All four channels times a factor from 0 to 1.
SDL_Color dimmed(SDL_Color colour, double factor);

}  // namespace vesk
