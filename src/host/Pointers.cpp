#include "host/Pointers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace vesk {
namespace {

constexpr TouchId kMouse = 0;  // fingers count from 1

bool reportedDown(SDL_TouchID device, SDL_FingerID id) {
  const int count = SDL_GetNumTouchFingers(device);
  for (int i = 0; i < count; ++i) {
    const SDL_Finger* finger = SDL_GetTouchFinger(device, i);
    if (finger && finger->id == id) return true;
  }
  return false;
}

// The fingers with events in SDL's queue, or nothing if SDL cannot tell: there are too many to
// look through, or the queue fails. SDL's own record of the fingers can be ahead of its queue: a
// release that it knows of may still be waiting.
std::optional<std::set<std::pair<SDL_TouchID, SDL_FingerID>>> fingersWaiting() {
  std::array<SDL_Event, 256> waiting{};
  const int count = SDL_PeepEvents(waiting.data(), static_cast<int>(waiting.size()), SDL_PEEKEVENT,
                                   SDL_FINGERDOWN, SDL_FINGERMOTION);
  if (count < 0 || count == static_cast<int>(waiting.size())) return std::nullopt;
  std::set<std::pair<SDL_TouchID, SDL_FingerID>> fingers;
  for (const SDL_Event& event : std::span(waiting).first(static_cast<size_t>(count))) {
    fingers.emplace(event.tfinger.touchId, event.tfinger.fingerId);
  }
  return fingers;
}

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
        releaseLostFingers();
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
  const FingerKey key{finger.touchId, finger.fingerId};
  const bool somewhere = std::isfinite(finger.x) && std::isfinite(finger.y);
  if (finger.type == SDL_FINGERDOWN && somewhere) {
    releaseLostFingers();
    fingers_.try_emplace(key, ++lastFinger_);
  }
  const auto found = fingers_.find(key);
  if (found == fingers_.end()) return;

  if (!somewhere) {
    // A broken driver's reading. Only a lift means something: the finger is gone.
    if (finger.type == SDL_FINGERUP) {
      touches_.cancel(found->second);
      fingers_.erase(found);
    }
    return;
  }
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

// A finger whose release never came, and which the device no longer counts as down, is let go
// before another touch begins; a piece that it dragged is dropped where it was last seen. While
// SDL cannot tell what waits in its queue, every finger stays: its release may yet come.
void Pointers::releaseLostFingers() {
  std::vector<FingerKey> lost;
  for (const auto& [key, touch] : fingers_) {
    if (!reportedDown(key.first, key.second)) lost.push_back(key);
  }
  if (lost.empty()) return;
  const std::optional<std::set<FingerKey>> waiting = fingersWaiting();
  if (!waiting) return;
  for (const FingerKey& key : lost) {
    if (waiting->contains(key)) continue;
    touches_.cancel(fingers_.at(key));
    fingers_.erase(key);
  }
}

Point Pointers::mousePlace(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.handle(), &width, &height);
  return window_.toStage({1.0 * x / std::max(width, 1), 1.0 * y / std::max(height, 1)});
}

}  // namespace vesk
