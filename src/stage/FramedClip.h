#pragma once

#include <functional>
#include <map>
#include <vector>

#include "stage/Clip.h"

namespace vesk {

// A clip that shows one numbered frame at a time. The clips placed on a frame are made anew on
// each entry and go when it is left; children added in any other way stay.
class FramedClip : public Clip {
 public:
  using Artwork = std::function<std::vector<ClipPtr>()>;  // from the bottom up
  using EntryScript = std::function<void()>;

  // Placed clips go above the lowest child, the background, and below all others.
  static constexpr int kPlacedClipsIndex = 1;

  using Clip::Clip;

  void defineFrame(int frame, Artwork artwork, EntryScript script);
  bool hasFrame(int frame) const { return frames_.contains(frame); }

  // Shows a defined frame and runs its entry script before returning. A move to the frame that is
  // already shown enters it afresh.
  void gotoFrame(int frame);

  // 0 before the first move.
  int currentFrame() const { return currentFrame_; }

  // Lets a clip of the current frame stay for the next frame as well.
  void carryOver(const ClipHandle& clip) { carried_.push_back(clip); }

 private:
  struct Frame {
    Artwork artwork;
    EntryScript script;
  };

  std::map<int, Frame> frames_;
  int currentFrame_ = 0;
  std::vector<ClipPtr> placed_;
  std::vector<ClipHandle> carried_;
};

}  // namespace vesk
