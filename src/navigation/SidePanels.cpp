/*
 * Slides two panels in and out together, with no flag for their state: the resting place of `c1`
 * tells whether both are open or closed.
 */
#include "navigation/SidePanels.h"

namespace vesk {

SidePanels::SidePanels(Scene& scene) : scene_(scene) {
  scene_.c1.place = kClosed.left;
  scene_.c2.place = kClosed.right;
  scene_.stick.onTouchBegin.add("degnek", [this](const Touch&) { degnek(); });
}

void SidePanels::degnek() const {
  const double x = scene_.c1.place.x;
  // The comparison is exact because both resting places come from these same constants. In
  // between, a press is ignored, so a slide is not reversed halfway.
  if (x != kClosed.left.x && x != kOpen.left.x) return;  // still sliding
  const Pose& pose = x == kClosed.left.x ? kOpen : kClosed;
  scene_.pressFeedback(scene_.stick, [this, &pose] { slideTo(pose, 1s, 2s); });
}

void SidePanels::quickClose() const { slideTo(kClosed, 100ms, 100ms); }

void SidePanels::slideTo(const Pose& pose, Seconds fade, Seconds slide) const {
  const auto move = [&](Clip& panel, Point place) {
    scene_.tweens.to(panel, {.alpha = pose.alpha}, {.duration = fade});
    scene_.tweens.to(panel, {.place = place}, {.duration = slide, .wholePixels = true});
  };
  move(scene_.c1, pose.left);
  move(scene_.c2, pose.right);
}

}  // namespace vesk
