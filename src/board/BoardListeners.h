#pragma once

#include <string>
#include <vector>

#include "stage/Clip.h"

namespace vesk {

// The touch-begin handlers that a solved level switches off while it celebrates: the nine drag
// starts, the reset and the back button.
class BoardListeners {
 public:
  using Handler = Handlers<const Touch&>::Function;

  // Arms the handler too. The clip must live as long as this object.
  void add(Clip& clip, std::string name, Handler handler) {
    clip.onTouchBegin.add(name, handler);
    listeners_.push_back({&clip, std::move(name), std::move(handler)});
  }

  void arm() const {
    for (const auto& [clip, name, handler] : listeners_) clip->onTouchBegin.add(name, handler);
  }

  void disarm() const {
    for (const auto& [clip, name, handler] : listeners_) clip->onTouchBegin.remove(name);
  }

 private:
  struct Listener {
    Clip* clip;
    std::string name;
    Handler handler;
  };

  std::vector<Listener> listeners_;
};

}  // namespace vesk
