/*
 * Keeps one record for each finger that is down, from begin() until end() or cancel(), and passes
 * events up from the touched clip to the root. The records hold clips weakly, so a clip that dies
 * during a touch is no longer dragged or tapped.
 */
#include "stage/TouchRouter.h"

#include <vector>

namespace vesk {
namespace {

// The target and its ancestors. Taken before any handler runs, since one may take them off the
// stage; holding them keeps them alive for the rest of the event.
std::vector<ClipPtr> routeFrom(Clip& target) {
  std::vector<ClipPtr> route;
  for (Clip* clip = &target; clip; clip = clip->parent()) route.push_back(clip->shared_from_this());
  return route;
}

Point inParent(const Clip& clip, Point onStage) {
  return clip.parent() ? clip.parent()->stageTransform().inverse().apply(onStage) : onStage;
}

}  // namespace

ClipPtr TouchRouter::targetAt(Point place) const {
  Clip* target = root_.touchTarget(place);
  return (target ? *target : root_).shared_from_this();
}

void TouchRouter::begin(TouchId id, Point place) {
  cancel(id);  // in case its last release went missing
  const ClipPtr target = targetAt(place);
  // Recorded before the handlers run, so one of them can already call startDrag() for this touch.
  fingers_[id] = {.place = place, .beganOn = target};
  for (const ClipPtr& clip : routeFrom(*target)) clip->onTouchBegin.dispatch({id, place});
}

void TouchRouter::move(TouchId id, Point place) {
  const auto found = fingers_.find(id);
  if (found == fingers_.end()) return;
  Finger& finger = found->second;
  finger.place = place;
  if (const ClipPtr clip = finger.dragged.lock())
    clip->place = inParent(*clip, place) + finger.grip;
}

void TouchRouter::end(TouchId id, Point place) {
  if (!fingers_.contains(id)) return;
  move(id, place);
  const Finger& finger = fingers_.at(id);
  const ClipPtr target = finger.dragged.expired() ? targetAt(place) : finger.dragged.lock();
  // Settled before the touch-end handlers, which may move or remove clips.
  const bool tapped = target == finger.beganOn.lock();
  const std::vector<ClipPtr> route = routeFrom(*target);

  for (const ClipPtr& clip : route) clip->onTouchEnd.dispatch({id, place});
  // Touch-end handlers still find the finger and its drag; tap handlers find the touch over.
  fingers_.erase(id);
  if (!tapped) return;
  for (const ClipPtr& clip : route) clip->onTap.dispatch({id, place});
}

void TouchRouter::cancel(TouchId id) {
  const auto found = fingers_.find(id);
  if (found == fingers_.end()) return;
  if (found->second.dragged.expired()) {
    fingers_.erase(found);
  } else {
    end(id, found->second.place);
  }
}

// Looks up the first finger afresh each time, because end() runs handlers that may change the map.
void TouchRouter::cancelAll() {
  while (!fingers_.empty()) cancel(fingers_.begin()->first);
}

void TouchRouter::startDrag(Clip& clip, TouchId id) {
  Finger& finger = fingers_.at(id);
  finger.dragged = clip.weak_from_this();
  // Worked out in the parent's coordinates, as place is: a clip at (97, 420) taken at (100, 425)
  // gets a grip of (-3, -5), which move() adds back.
  finger.grip = clip.place - inParent(clip, finger.place);
}

void TouchRouter::stopDrag(const Clip& clip, TouchId id) {
  if (draggedBy(clip) == id) fingers_.at(id).dragged.reset();
}

std::optional<TouchId> TouchRouter::draggedBy(const Clip& clip) const {
  for (const auto& [id, finger] : fingers_) {
    if (finger.dragged.lock().get() == &clip) return id;
  }
  return std::nullopt;
}

}  // namespace vesk
