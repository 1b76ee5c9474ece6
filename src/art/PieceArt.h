// The nine pieces, and pictures made of them. Their sizes and colours are part of the puzzles.
#pragma once

#include <string_view>
#include <vector>

#include "stage/Clip.h"

namespace vesk::art {

// A piece by its library name, with the hit child that the drop tests against the grid.
ClipPtr piece(std::string_view libraryName, std::string_view hitChildName);

struct PictureElement {
  std::string_view libraryName;
  Blend blend = Blend::Difference;  // mixes on white as on the board, and inversely on black
  Point place;
  double rotation = 0;
  bool outlined = false;
};

// The elements from the bottom up, with the middle of the box around their registration points on
// the clip's origin.
ClipPtr picture(const std::vector<PictureElement>& elements, double scale);

// The small figure that stands for a pack, about 200 px across before scaling.
ClipPtr emblem(int pack, double scale);

}  // namespace vesk::art
