/*
 * Gathers the clips that want a tick after the tweens have run, so that poses and handlers can
 * rearrange the tree without upsetting the walk.
 */
#include "stage/Stage.h"

#include <vector>

namespace vesk {
namespace {

void collectTicking(Clip& clip, std::vector<ClipPtr>& ticking) {
  if (clip.timeline.playing() || !clip.onTick.empty()) ticking.push_back(clip.shared_from_this());
  for (const ClipPtr& child : clip.children()) collectTicking(*child, ticking);
}

}  // namespace

Stage::Stage() { root_->setStage(this); }

Stage::~Stage() { root_->setStage(nullptr); }

void Stage::tick() {
  tweens_.advance();

  std::vector<ClipPtr> ticking;
  collectTicking(*root_, ticking);
  for (const ClipPtr& clip : ticking) {
    // Asked again, since an earlier clip's pose may have stopped this one.
    if (clip->timeline.playing()) clip->timeline.advance();
  }
  for (const ClipPtr& clip : ticking) {
    // Skips clips that an earlier handler took off the stage.
    if (clip->stage()) clip->onTick.dispatch();
  }
}

void Stage::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active) {
    onActivate.dispatch();
  } else {
    touches_.cancelAll();
    onDeactivate.dispatch();
  }
}

}  // namespace vesk
