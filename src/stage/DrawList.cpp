/*
 * Turns the display tree into a flat list in painting order: for each clip its glow, its graphic,
 * then its children. Transform, alpha and blend accumulate on the way down, while tints are
 * gathered by walking back up from the clip.
 */
#include "stage/DrawList.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

// What a clip hands down to its children.
struct Inherited {
  Transform transform;
  double alpha = 1;
  Blend blend = Blend::Normal;
};

std::uint8_t toByte(double alpha) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// The clip's own tint comes first and the outermost last, so a full tint on a parent hides any
// tint below it.
Rgb tintedColour(const Clip& clip) {
  Rgb colour = clip.colour;
  for (const Clip* link = &clip; link; link = link->parent()) {
    if (link->tint.amount != 0) colour = link->tint.applyTo(colour);
  }
  return colour;
}

void appendGlow(const Clip& clip, const Inherited& state, DrawList& list) {
  const Glow& glow = clip.glow;
  const auto* fill = std::get_if<Fill>(&clip.graphic);
  if (!fill || glow.growth <= 0) return;
  // Growth scales both reach and alpha: at 0.5 the halo reaches half as far and is half as strong.
  const Halo halo{fill->shape, Point{glow.blurX, glow.blurY} * glow.growth, glow.quality};
  const double alpha = state.alpha * glow.alpha * glow.strength * glow.growth;
  // Subtracting from white inverts each channel. A black glow becomes white, which Difference
  // turns into black on a white background.
  list.push_back({halo, state.transform, kWhite - glow.colour, toByte(alpha), Blend::Difference});
}

void append(const Clip& clip, const Inherited& outer, DrawList& list) {
  const bool hasGraphic = !std::holds_alternative<std::monostate>(clip.graphic);
  if (!clip.visible || (!hasGraphic && clip.children().empty())) return;

  // Tweens that overshoot carry alpha beyond its range.
  const Inherited state{outer.transform * clip.transform(),
                        outer.alpha * std::clamp(clip.alpha, 0.0, 1.0),
                        clip.blend.value_or(outer.blend)};
  const std::uint8_t alpha = toByte(state.alpha);
  // Ends the whole branch: children only multiply alpha by at most 1, and cannot undo a flattened
  // transform.
  if (alpha == 0 || state.transform.flattens()) return;

  appendGlow(clip, state, list);
  if (hasGraphic) {
    list.push_back({clip.graphic, state.transform, tintedColour(clip), alpha, state.blend});
  }
  for (const ClipPtr& child : clip.children()) append(*child, state, list);
}

}  // namespace

DrawList flatten(const Clip& root) {
  DrawList list;
  append(root, {}, list);
  return list;
}

}  // namespace vesk
