/*
 * Drives a stage with made-up touches and chosen spans of time, then checks the events and clip
 * properties that come out. The fixture hangs reporting handlers on touchable squares, and these
 * append to one shared list, so a test can compare the exact order of events across several clips.
 * Tween tests let time pass in parts and look at the values in between. The last two tests need no
 * stage: one checks how a web address is put together, the other that a log's sink is entered by
 * one thread at a time.
 */
#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <thread>

#include "art/Kit.h"
#include "stage/DrawList.h"
#include "stage/FramedClip.h"
#include "stage/Stage.h"
#include "support/Fakes.h"
#include "support/Player.h"

namespace vesk {
namespace {

using testing::ElementsAre;

class StageTest : public testing::Test {
 protected:
  // A touchable 100 px square that reports its events.
  Clip& addBox(Clip& parent, const std::string& name, Point place) {
    // The square lies around its place rather than starting there: the drag test presses at y 80
    // on a box placed at y 100 and still takes hold of it.
    Clip& box = parent.addChild(
        art::at(place, art::touchable(Shape::rectangle(100, 100), art::group(name))));
    report(box);
    return box;
  }

  void report(Clip& clip) {
    const auto note = [&](const std::string& event) {
      // The text is put together when the handler is registered, so the handler keeps no reference
      // to the clip. A later change of the clip's name would not show in the events.
      return [this, line = event + ' ' + clip.name](const Touch&) { events.push_back(line); };
    };
    clip.onTouchBegin.add("report", note("begin"));
    clip.onTouchEnd.add("report", note("end"));
    clip.onTap.add("report", note("tap"));
  }

  void makeDraggable(Clip& clip) {
    clip.onTouchBegin.add("drag", [&](const Touch& touch) { touches.startDrag(clip, touch.id); });
  }

  void run(Seconds time) { runFor(stage, time); }

  // Must stay the first of these members, since the references below are initialised from it.
  Stage stage;
  Clip& root = stage.root();
  TouchRouter& touches = stage.touches();
  Tweens& tweens = stage.tweens();
  Lines events;
};

TEST_F(StageTest, TouchesBubbleAndATapFollowsEveryEndHandler) {
  Clip& child = addBox(addBox(root, "parent", {100, 100}), "child", {});
  // The place is relative to the parent, so the child jumps to (400, 400) on the stage, away from
  // the touch at (120, 120). It still gets its tap: the end handlers cannot take it away. The far
  // move in between does not spoil the tap either.
  child.onTouchEnd.add("jump", [&](const Touch&) { child.place = {300, 300}; });
  touches.begin(1, {100, 100});
  touches.move(1, {400, 700});
  touches.end(1, {120, 120});
  EXPECT_THAT(events, ElementsAre("begin child", "begin parent", "end child", "end parent",
                                  "tap child", "tap parent"));
}

TEST_F(StageTest, ATouchThatEndsElsewhereOrIsCancelledIsNoTap) {
  addBox(root, "a", {100, 100});
  addBox(root, "b", {300, 100});
  touches.begin(1, {100, 100});
  // The end goes to the clip under the finger at that moment, here b, and not to the one where the
  // touch began. Cancelling touch 2 reports nothing, and its later end finds no touch to finish.
  touches.end(1, {300, 100});
  touches.begin(2, {100, 100});
  touches.cancel(2);
  touches.end(2, {100, 100});
  EXPECT_THAT(events, ElementsAre("begin a", "end b", "begin a"));
}

TEST_F(StageTest, TransparentClipsTakeTouchesButHiddenAndUntouchableOnesDoNot) {
  addBox(root, "bottom", {});
  // The four squares lie on one another, the last added on top. The touch falls through the
  // untouchable and the hidden one and stops at the transparent one, so the bottom one hears
  // nothing.
  addBox(root, "transparent", {}).alpha = 0;
  addBox(root, "hidden", {}).visible = false;
  addBox(root, "untouchable", {}).takesTouches = false;
  touches.begin(1, {});
  EXPECT_THAT(events, ElementsAre("begin transparent"));
}

TEST_F(StageTest, ADragKeepsItsGripAndAlwaysEndsOnItsClip) {
  Clip& box = addBox(root, "box", {100, 100});
  makeDraggable(box);
  addBox(root, "above", {300, 300});
  // While dragged, the box gets its end and its tap even from a cancel, which gives a plain touch
  // neither. Deactivating the stage comes last because nothing here activates it again.
  const std::vector<std::function<void()>> endings{[&] {
                                                     touches.end(1, {310, 280});
                                                   },
                                                   [&] { touches.cancel(1); },
                                                   [&] { stage.setActive(false); }};
  for (const auto& ending : endings) {
    box.place = {100, 100};
    events.clear();
    // The grip is 10 px right of the box's place and 20 px above it. Moving to (310, 280)
    // therefore puts the box at (300, 300), right on the other square, which must not receive the
    // end.
    touches.begin(1, {110, 80});
    touches.move(1, {310, 280});
    ending();
    touches.move(1, {0, 0});
    EXPECT_EQ(box.place, (Point{300, 300}));
    EXPECT_THAT(events, ElementsAre("begin box", "end box", "tap box"));
  }
}

TEST_F(StageTest, HandlersRegisterOnceAndMayChangeTheListWhileItRuns) {
  Handlers<> handlers;
  const auto note = [&](const std::string& name) { return [&, name] { events.push_back(name); }; };
  // In the first dispatch this handler drops itself and the second before its turn, and the late
  // one has to wait for the next dispatch. It goes on using its captures after removing itself, so
  // the running function has to outlive its entry in the list.
  handlers.add("first", [&] {
    handlers.remove("first");
    handlers.remove("second");
    handlers.remove("unknown");
    handlers.add("late", note("late"));
    events.emplace_back("first");
  });
  handlers.add("second", note("second"));
  handlers.add("third", note("third"));
  // The name is taken, so this is ignored and the earlier handler stays; otherwise the events
  // would say "third again".
  handlers.add("third", note("third again"));
  handlers.dispatch();
  handlers.dispatch();
  EXPECT_THAT(events, ElementsAre("first", "third", "third", "late"));
}

TEST_F(StageTest, AClipCanGoWithItsFrameInTheMiddleOfATouchAndOfATween) {
  const auto screens = std::make_shared<FramedClip>("screens");
  root.addChild(screens);
  report(*screens);
  screens->defineFrame(
      1, [] { return art::Clips{art::touchable(Shape::disc(50), art::group("button"))}; }, [] {});
  screens->defineFrame(
      2, [] { return art::Clips{}; }, [&] { events.emplace_back("entered"); });
  screens->gotoFrame(1);
  const ClipHandle button = screens->findChild("button");
  // The button's own handler destroys the button. The touch still bubbles on to the screens, and
  // the tween still calls its completion although its clip is gone.
  button.lock()->onTouchBegin.add("leave", [&](const Touch&) { screens->gotoFrame(2); });
  tweens.fadeIn(*button.lock(),
                {.duration = 1s, .onComplete = [&] { events.emplace_back("faded"); }});

  touches.begin(1, {});
  EXPECT_TRUE(button.expired());
  touches.end(1, {});
  run(1s);
  EXPECT_THAT(events, ElementsAre("entered", "begin screens", "faded"));
}

TEST_F(StageTest, ATweenStartsFromTheValueAfterItsDelayAndEndsExactly) {
  Clip& box = addBox(root, "box", {});
  // The start value is read once the delay is over: halfway from 50.1 to 100.1 is 75.1, whereas a
  // start from 0 would give 50.05. Visibility switches only at the end, and the last value is the
  // target itself, hence the exact comparison.
  tweens.to(box, {.place = Point{100.1, 0}, .visible = false},
            {.duration = 1s, .delay = 500ms, .ease = Ease::Linear});
  run(500ms);
  box.place.x = 50.1;
  run(500ms);
  EXPECT_NEAR(box.place.x, 75.1, 1e-9);
  EXPECT_TRUE(box.visible);
  run(500ms);
  EXPECT_EQ(box.place.x, 100.1);
  EXPECT_FALSE(box.visible);
}

TEST_F(StageTest, ANewTweenTakesOverOnlyItsOwnPropertiesAndStopEndsAll) {
  Clip& box = addBox(root, "box", {});
  tweens.to(box, {.rotation = 90, .alpha = 0}, {.duration = 2s});
  run(500ms);
  // Takes alpha away from the first tween, which would otherwise bring it to 0 at its end.
  // Rotation stays with the first tween and still reaches 90.
  tweens.to(box, {.alpha = 0.75}, {.duration = 100ms});
  run(2s);
  EXPECT_EQ(box.alpha, 0.75);
  EXPECT_EQ(box.rotation, 90);

  tweens.to(box, {.alpha = 0}, {.duration = 1s, .onComplete = [] { ADD_FAILURE(); }});
  tweens.stop(box);
  run(2s);
  EXPECT_EQ(box.alpha, 0.75);
}

TEST_F(StageTest, TheDrawListChangesOnlyWithWhatCanBeSeen) {
  Clip& shown = root.addChild(art::fill(Shape::disc(10), kWhite));
  Clip& transparent = root.addChild(art::faded(0, art::fill(Shape::disc(10), kWhite)));
  const DrawList before = flatten(root);
  transparent.place.x = 50;
  // An alpha above 1 draws like 1, and a tint of 0.001 is too faint to alter the list, while 0.01
  // does.
  shown.alpha = 1.1;
  shown.tint = {.amount = 0.001};
  EXPECT_EQ(flatten(root), before);
  shown.tint.amount = 0.01;
  EXPECT_NE(flatten(root), before);
}

TEST(UrlRequestTest, EncodesVariablesIntoAnyExistingQuery) {
  // The address has a query already, so the variables follow with an ampersand, and they go in
  // front of the fragment. The letter ü becomes its two UTF-8 bytes.
  const UrlRequest request{"https://example.org/s?k=1#top", {{"u", "a&b=c; $(d)"}, {"t", "ü"}}};
  EXPECT_EQ(request.url(), "https://example.org/s?k=1&u=a%26b%3Dc%3B%20%24%28d%29&t=%C3%BC#top");
}

// The host writes some lines from threads of its own. The sink dawdles, so that two lines that
// were let in together would meet in it.
TEST(DebugLogTest, ASinkTakesOneLineAtATimeFromEveryThreadAndEveryCopy) {
  std::atomic<int> inside = 0;
  std::atomic<int> met = 0;
  std::atomic<int> lines = 0;
  const DebugLog log([&](const std::string& /*line*/) {
    // Counts an entry as a meeting if another thread is already inside.
    met += ++inside > 1;
    ++lines;
    std::this_thread::sleep_for(1ms);
    --inside;
  });
  {
    // The threads are joined as this block ends, so the counts below are final: 4 writers with 20
    // lines each make 80.
    std::array<std::jthread, 4> writers;
    for (std::jthread& writer : writers) {
      // Each thread writes through a copy of its own, so the test passes only if copies share
      // whatever keeps the lines apart.
      writer = std::jthread([copy = log] {
        for (int i = 0; i < 20; ++i) copy.line("a line");
      });
    }
  }
  EXPECT_EQ(met, 0);
  EXPECT_EQ(lines, 80);
}

}  // namespace
}  // namespace vesk
