#pragma once

#include <cstdint>
#include <vector>

#include "stage/Clip.h"

namespace vesk {

// One thing to draw. Colour and alpha are cut to what a display can show, so two lists are equal
// for as long as nothing visible changes.
struct DrawItem {
  Graphic graphic;
  Transform transform;  // to stage coordinates
  Rgb colour = kBlack;
  std::uint8_t alpha = 255;
  Blend blend = Blend::Normal;

  bool operator==(const DrawItem&) const = default;
};

using DrawList = std::vector<DrawItem>;

// All that can be seen of a clip and its children, from the bottom up.
DrawList flatten(const Clip& root);

}  // namespace vesk
