#pragma once

#include "art/Scene.h"

namespace vesk {

// The two reminders `c1` and `c2`, which the stick slides in from the sides and out again.
class SidePanels {
 public:
  explicit SidePanels(Scene& scene);

  // Closes them in 0.1 s, from wherever they are.
  void quickClose() const;

 private:
  struct Pose {
    Point left;
    Point right;
    double alpha;
  };
  static constexpr Pose kClosed{{-61, 230}, {543, 230}, 0};
  static constexpr Pose kOpen{{55, 230}, {424, 230}, 1};

  void degnek() const;  // stick
  void slideTo(const Pose& pose, Seconds fade, Seconds slide) const;

  Scene& scene_;
};

}  // namespace vesk
