// The few words in which all artwork is written.
#pragma once

#include <string>
#include <vector>

#include "stage/Clip.h"
#include "stage/Stage.h"

namespace vesk::art {

// Each grey reads as well inverted on black as it does on white.
inline constexpr Rgb kQuietInk = 0x686868;
inline constexpr Rgb kFaintInk = 0xB4B4B4;
inline constexpr Rgb kCardGrey = 0xECECEC;

// For the splash and the menu, which stand on black or on white without being inverted.
inline constexpr Rgb kMidGrey = 0x808080;

inline constexpr double kMiddle = Stage::kWidth / 2;

// The clips of a screen, or the children of a clip, from the bottom up.
using Clips = std::vector<ClipPtr>;

ClipPtr group(std::string name, const Clips& children = {});
ClipPtr fill(ShapePtr shape, Rgb colour);
ClipPtr icon(std::string_view libraryName, double size, Rgb colour = kBlack);
ClipPtr text(Text line, Rgb colour = kBlack);
ClipPtr backdrop(std::string name, Rgb colour);

// Each of these sets one thing on a clip and hands the clip back.
ClipPtr at(Point place, ClipPtr clip);
ClipPtr named(std::string name, ClipPtr clip);
ClipPtr hidden(ClipPtr clip);
ClipPtr faded(double alpha, ClipPtr clip);
ClipPtr scaled(double scale, ClipPtr clip);
ClipPtr blended(Blend blend, ClipPtr clip);
ClipPtr touchable(ShapePtr area, ClipPtr clip);

// Black on white and white on black, whether it lies under the dark overlay, over it or without it.
inline ClipPtr inked(ClipPtr clip) { return blended(Blend::Invert, std::move(clip)); }

// `golge` (shadow): a shape that flashes and fades when its button is pressed, while it swells to
// `finalScale`.
ClipPtr pressShadow(ShapePtr shape, double finalScale);

// A button that is one icon with a press shadow.
ClipPtr iconButton(std::string name, std::string_view libraryName, double touchSize);

}  // namespace vesk::art
