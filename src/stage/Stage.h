#pragma once

#include "stage/Clip.h"
#include "stage/TouchRouter.h"
#include "stage/Tweens.h"

namespace vesk {

// The display tree with its touches and its clock. It has no time of its own: whoever runs it calls
// tick() sixty times for each second that passes.
class Stage {
 public:
  static constexpr double kWidth = 480;
  static constexpr double kHeight = 800;

  // How clips that leave the stage's plane would be seen. It changes nothing for flat ones.
  struct Perspective {
    double fieldOfView = 55;  // degrees
    Point centre;
  };

  Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  ~Stage();

  // Its handlers are the stage-wide ones: they see every touch last.
  Clip& root() const { return *root_; }
  TouchRouter& touches() { return touches_; }
  const TouchRouter& touches() const { return touches_; }
  Tweens& tweens() { return tweens_; }

  // Moves the tweens on, then the timelines, then runs the tick handlers.
  void tick();

  // Whether the game has the foreground. Losing it ends every touch.
  void setActive(bool active);
  bool active() const { return active_; }

  Handlers<> onActivate;
  Handlers<> onDeactivate;
  Perspective perspective;

 private:
  ClipPtr root_ = std::make_shared<Clip>("stage");
  TouchRouter touches_{*root_};
  Tweens tweens_;
  bool active_ = true;
};

}  // namespace vesk
