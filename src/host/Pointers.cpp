#include "host/Pointers.h"

#include <algorithm>

namespace vesk {
namespace {

constexpr TouchId kMouse = 0;  // fingers count from 1

}  // namespace

// Some systems echo a finger as a mouse, or the mouse as a finger. SDL marks such echoes.
void Pointers::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) handleFinger(event.tfinger);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        touches_.begin(kMouse, mousePlace(event.button.x, event.button.y));
      } else {
        touches_.end(kMouse, mousePlace(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (event.motion.state & SDL_BUTTON_LMASK) {
        touches_.move(kMouse, mousePlace(event.motion.x, event.motion.y));
      } else {
        touches_.cancel(kMouse);  // if it is still down for us, its release went elsewhere
      }
      break;
    default:
      break;
  }
}

void Pointers::handleFinger(const SDL_TouchFingerEvent& finger) {
  const std::pair key{finger.touchId, finger.fingerId};
  if (finger.type == SDL_FINGERDOWN) fingers_.try_emplace(key, ++lastFinger_);
  const auto found = fingers_.find(key);
  if (found == fingers_.end()) return;

  const Point place = window_.toStage({finger.x, finger.y});
  if (finger.type == SDL_FINGERDOWN) {
    touches_.begin(found->second, place);
  } else if (finger.type == SDL_FINGERMOTION) {
    touches_.move(found->second, place);
  } else {
    touches_.end(found->second, place);
    fingers_.erase(found);
  }
}

Point Pointers::mousePlace(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.handle(), &width, &height);
  return window_.toStage({1.0 * x / std::max(width, 1), 1.0 * y / std::max(height, 1)});
}

}  // namespace vesk
