// Pointers given SDL's events by hand, on a bare stage with one box that a finger drags.
#include "host/Pointers.h"

#include <gmock/gmock.h>

#include <optional>

#include "art/Kit.h"
#include "stage/Stage.h"

namespace vesk {
namespace {

// SDL's queue stops, as at the end of the program, but the window stays. The video holds the
// events more than once, so they are let go until they stop, and taken as often again after.
class StoppedQueue {
 public:
  StoppedQueue() {
    for (; SDL_WasInit(SDL_INIT_EVENTS) != 0; ++holds_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  StoppedQueue(const StoppedQueue&) = delete;
  StoppedQueue& operator=(const StoppedQueue&) = delete;
  ~StoppedQueue() {
    for (int i = 0; i < holds_; ++i) SDL_InitSubSystem(SDL_INIT_EVENTS);
  }

 private:
  int holds_ = 0;
};

class PointersTest : public testing::Test {
 protected:
  PointersTest() {
    box.onTouchBegin.add("drag",
                         [this](const Touch& touch) { stage.touches().startDrag(box, touch.id); });
  }

  // The window is the stage's size, so that a place on the stage is also one in the window.
  void finger(Uint32 type, SDL_FingerID id, Point at) {
    pointers.handle({.tfinger = {.type = type,
                                 .touchId = 1,
                                 .fingerId = id,
                                 .x = static_cast<float>(at.x / 480),
                                 .y = static_cast<float>(at.y / 800)}});
  }

  Window window{480, 800};
  Stage stage;
  Clip& box = stage.root().addChild(
      art::at({100, 100}, art::touchable(Shape::rectangle(100, 100), art::group("box"))));
  Pointers pointers{window, stage.touches()};
};

// SDL never heard of these fingers, so, as after a lost release, it counts none of them as down.
// Whether the first one's events still wait can only be told while SDL's queue runs.
TEST_F(PointersTest, ALostFingerIsLetGoWhenTheNextTouchBeginsUnlessSdlCannotTellWhatWaits) {
  for (const bool queueRuns : {true, false}) {
    finger(SDL_FINGERDOWN, 1, {100, 100});
    ASSERT_TRUE(stage.touches().draggedBy(box));
    {
      std::optional<StoppedQueue> stopped;
      if (!queueRuns) {
        stopped.emplace();
        ASSERT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), -1);
      }
      finger(SDL_FINGERDOWN, 2, {400, 700});
    }
    EXPECT_EQ(stage.touches().draggedBy(box).has_value(), !queueRuns) << queueRuns;
    stage.touches().cancelAll();
  }
}

}  // namespace
}  // namespace vesk
