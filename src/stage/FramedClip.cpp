/*
 * Replaces the placed clips of one frame with those of the next, and runs the entry script once
 * they are in place.
 */
#include "stage/FramedClip.h"

#include <algorithm>
#include <utility>

namespace vesk {

void FramedClip::defineFrame(int frame, Artwork artwork, EntryScript script) {
  frames_[frame] = {std::move(artwork), std::move(script)};
}

void FramedClip::gotoFrame(int frame) {
  const Frame& entered = frames_.at(frame);
  // Emptied here, so a clip is carried over for one move only.
  const std::vector<ClipHandle> carried = std::exchange(carried_, {});
  for (const ClipPtr& clip : std::exchange(placed_, {})) {
    if (std::ranges::find(carried, clip, &ClipHandle::lock) != carried.end()) {
      placed_.push_back(clip);
    } else {
      clip->removeFromParent();
    }
  }

  currentFrame_ = frame;
  // New clips go in from here, below any carried ones.
  int index = kPlacedClipsIndex;
  for (const ClipPtr& clip : entered.artwork()) {
    placed_.push_back(clip);
    addChildAt(clip, index++);
  }
  entered.script();
}

}  // namespace vesk
