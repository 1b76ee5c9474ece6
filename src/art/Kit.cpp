/*
 * Builds the clips that artwork is put together from. Shapes, icons, text and backdrops get their
 * graphic and colour through one helper, and group() gathers finished clips under a named parent.
 * The setters change the very clip they are given and return it, so calls nest and the innermost
 * runs first.
 */
#include "art/Kit.h"

#include <cmath>

#include "stage/Easing.h"

namespace vesk::art {
namespace {

ClipPtr showing(Graphic graphic, Rgb colour) {
  auto clip = std::make_shared<Clip>();
  clip->graphic = std::move(graphic);
  clip->colour = colour;
  return clip;
}

}  // namespace

ClipPtr group(std::string name, const Clips& children) {
  auto clip = std::make_shared<Clip>(std::move(name));
  for (const ClipPtr& child : children) clip->addChild(child);
  return clip;
}

ClipPtr fill(ShapePtr shape, Rgb colour) { return showing(Fill{std::move(shape)}, colour); }

ClipPtr icon(std::string_view libraryName, double size, Rgb colour) {
  return showing(Icon{libraryName, size}, colour);
}

ClipPtr text(Text line, Rgb colour) { return showing(std::move(line), colour); }

ClipPtr backdrop(std::string name, Rgb colour) {
  ClipPtr clip = named(std::move(name), showing(Backdrop{}, colour));
  clip->takesTouches = false;
  return clip;
}

ClipPtr at(Point place, ClipPtr clip) {
  clip->place = place;
  return clip;
}

ClipPtr named(std::string name, ClipPtr clip) {
  clip->name = std::move(name);
  return clip;
}

ClipPtr hidden(ClipPtr clip) {
  clip->visible = false;
  return clip;
}

ClipPtr faded(double alpha, ClipPtr clip) {
  clip->alpha = alpha;
  return clip;
}

// Sets the scale outright: scaled(2, scaled(3, clip)) ends at 2, not 6.
ClipPtr scaled(double scale, ClipPtr clip) {
  clip->scaleX = clip->scaleY = scale;
  return clip;
}

ClipPtr blended(Blend blend, ClipPtr clip) {
  clip->blend = blend;
  return clip;
}

ClipPtr touchable(ShapePtr area, ClipPtr clip) {
  clip->area = std::move(area);
  return clip;
}

ClipPtr pressShadow(ShapePtr shape, double finalScale) {
  constexpr int kFrames = 24;  // as long as the wait for the button's action
  ClipPtr golge = hidden(inked(named("golge", fill(std::move(shape), kBlack))));
  // The pose refers to the clip without owning it, since a shared pointer held in the clip's own
  // timeline would keep the clip alive for good.
  const auto pose = [&shadow = *golge, finalScale](int frame) {
    const double t = (frame - 1.0) / kFrames;
    // Frame 1 is the resting pose, where the formula alone would give 0.25. Frame 2 jumps to about
    // 0.24, frame 13 has 0.125 and frame 24 about 0.01.
    shadow.alpha = frame == 1 ? 0 : 0.25 * (1 - t);
    shadow.scaleX = shadow.scaleY = std::lerp(1.0, finalScale, eased(Ease::GentleOut, t));
  };
  golge->timeline.define(kFrames, pose, {1});
  return golge;
}

ClipPtr iconButton(std::string name, std::string_view libraryName, double touchSize) {
  // The shadow comes first so that it lies beneath the icon.
  const Clips look{pressShadow(Shape::disc(40), 1.4), inked(icon(libraryName, 32))};
  return touchable(Shape::rectangle(touchSize, touchSize), group(std::move(name), look));
}

}  // namespace vesk::art
