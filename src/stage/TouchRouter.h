#pragma once

#include <map>

#include "stage/Clip.h"

namespace vesk {

// Turns fingers into events. An event goes to the topmost clip under the finger that takes
// touches and then to each of its ancestors, the stage last.
class TouchRouter {
 public:
  explicit TouchRouter(Clip& root) : root_(root) {}

  void begin(TouchId id, Point place);
  void move(TouchId id, Point place);

  // Sends touch-end and then, if the touch ends on the clip where it began, a tap. A touch that
  // drags a clip ends on that clip, whatever lies above it.
  void end(TouchId id, Point place);

  // The system took the touch away. A dragged clip is released where it is, as by end();
  // any other touch just disappears.
  void cancel(TouchId id);
  void cancelAll();

  // The clip follows the touch, keeping its offset, until stopDrag() or the end of the touch.
  void startDrag(Clip& clip, TouchId id);
  void stopDrag(const Clip& clip, TouchId id);
  std::optional<TouchId> draggedBy(const Clip& clip) const;

 private:
  struct Finger {
    Point place;
    ClipHandle beganOn;
    ClipHandle dragged;
    Point grip;  // from the finger to the dragged clip's registration point
  };

  ClipPtr targetAt(Point place) const;

  Clip& root_;
  std::map<TouchId, Finger> fingers_;
};

}  // namespace vesk
