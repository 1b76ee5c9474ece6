/*
 * Steps through numbered frames and calls the pose for each one shown.
 */
#include "stage/Timeline.h"

#include <algorithm>

namespace vesk {

void Timeline::define(int frameCount, Pose pose, std::vector<int> stops) {
  frameCount_ = frameCount;
  pose_ = std::move(pose);
  stops_ = std::move(stops);
  gotoAndStop(1);
}

void Timeline::gotoAndStop(int frame) {
  stop();
  show(std::clamp(frame, 1, frameCount_));
}

void Timeline::advance() {
  // Wraps around: on frame 3 of 3, 3 % 3 + 1 gives 1.
  show(currentFrame_ % frameCount_ + 1);
  if (std::ranges::find(stops_, currentFrame_) != stops_.end()) stop();
}

void Timeline::show(int frame) {
  currentFrame_ = frame;
  if (pose_) pose_(frame);
}

}  // namespace vesk
