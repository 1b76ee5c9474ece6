#pragma once

#include <functional>
#include <vector>

namespace vesk {

// A clip's own animation: frames numbered from 1 that play one per tick and wrap around.
class Timeline {
 public:
  // Arranges the clip for a frame.
  using Pose = std::function<void(int frame)>;

  // Stands on frame 1 afterwards. Playing stops by itself on reaching one of `stops`.
  void define(int frameCount, Pose pose, std::vector<int> stops = {});

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndStop(int frame);

  int currentFrame() const { return currentFrame_; }
  int frameCount() const { return frameCount_; }
  bool playing() const { return playing_; }

  // The stage calls this once a tick while the timeline plays.
  void advance();

 private:
  void show(int frame);

  int frameCount_ = 1;
  int currentFrame_ = 1;
  bool playing_ = false;
  Pose pose_;
  std::vector<int> stops_;
};

}  // namespace vesk
