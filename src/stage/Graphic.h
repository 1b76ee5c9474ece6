// What a clip can show, and how it meets what lies below it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "stage/Shape.h"

namespace vesk {

// 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

enum class Blend {
  Normal,
  Multiply,
  Subtract,    // takes the clip's colour away from the background, down to 0
  Invert,      // inverts the background, whatever the clip's colour
  Difference,  // drawn as exclusion, which is the same wherever a channel is fully on or off
};

// Pulls the colours of a clip and its children towards one colour. All four values run from 0 to 1.
struct Tint {
  double red = 0;
  double green = 0;
  double blue = 0;
  double amount = 0;

  static Tint full(Rgb colour);
  Rgb applyTo(Rgb colour) const;
};

// A soft halo around a clip's filled shape.
struct Glow {
  Rgb colour = kBlack;  // as it looks on white; on black it shows inverted, so it is always seen
  double alpha = 1;
  double blurX = 0;  // how far it reaches
  double blurY = 0;
  double strength = 1;  // multiplies alpha
  int quality = 1;      // the number of bands in which it fades out
  double growth = 0;    // 0 for no halo, 1 for all of the above
};

struct Fill {
  ShapePtr shape;
  bool operator==(const Fill&) const = default;
};

// A one-colour vector picture from the assets, centred on the clip and always upright.
struct Icon {
  std::string_view name;
  double size = 0;
  bool operator==(const Icon&) const = default;
};

enum class Weight { Medium, Bold };
enum class Align { Centre, Left };

// One upright line of text; the middle of its capitals is level with the clip's origin.
struct Text {
  std::string string;
  double size = 0;
  Weight weight = Weight::Medium;
  Align align = Align::Centre;
  bool operator==(const Text&) const = default;
};

// Covers the whole window, the margins around the stage included.
struct Backdrop {
  bool operator==(const Backdrop&) const = default;
};

// What a Glow is drawn as: bands outside a shape that fade from its edge to nothing.
struct Halo {
  ShapePtr shape;
  Point reach;
  int bands = 1;
  bool operator==(const Halo&) const = default;
};

using Graphic = std::variant<std::monostate, Fill, Icon, Text, Backdrop, Halo>;

}  // namespace vesk
