/*
 * Splits colours into channels from 0 to 1, mixes them and packs them again.
 */
#include "stage/Graphic.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

double channel(Rgb colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0; }

}  // namespace

Tint Tint::full(Rgb colour) {
  return {channel(colour, 16), channel(colour, 8), channel(colour, 0), 1};
}

Rgb Tint::applyTo(Rgb colour) const {
  const auto mixed = [&](double towards, int shift) {
    // Clamped, because an amount outside 0 to 1 could spill into the neighbouring channel.
    const double level = std::clamp(std::lerp(channel(colour, shift), towards, amount), 0.0, 1.0);
    return static_cast<Rgb>(std::lround(level * 255)) << shift;
  };
  return mixed(red, 16) | mixed(green, 8) | mixed(blue, 0);
}

}  // namespace vesk
