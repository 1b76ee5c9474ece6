#pragma once

#include <map>
#include <utility>

#include "host/Window.h"
#include "stage/TouchRouter.h"

namespace vesk {

// Hands fingers to the stage, and the left mouse button as one more. A finger whose release went
// missing stays down for the stage until the next touch begins, by a finger or the button; it is
// let go then if SDL no longer counts it as down and can tell that none of its events still waits.
class Pointers {
 public:
  Pointers(const Window& window, TouchRouter& touches) : window_(window), touches_(touches) {}

  // Other events are passed over.
  void handle(const SDL_Event& event);

 private:
  using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

  void handleFinger(const SDL_TouchFingerEvent& finger);
  void releaseLostFingers();
  Point mousePlace(int x, int y) const;

  const Window& window_;
  TouchRouter& touches_;
  std::map<FingerKey, TouchId> fingers_;
  TouchId lastFinger_ = 0;
};

}  // namespace vesk
