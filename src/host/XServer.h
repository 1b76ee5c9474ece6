#pragma once

#include <memory>
#include <string>

#include "host/Sdl.h"

namespace vesk {

// What the window must settle with the X server itself, where SDL shows it on one: SDL passes on
// neither the server's refusals nor the window's destruction by another program.
//
// It lives from before SDL's video starts until after it stops, and takes in the server's refusals
// for all that time: Xlib's own handler would print them and exit, and standard error may be going
// nowhere. As SDL stops, it hands the refusals back to whatever handler was there before it
// started, and so to this one, and only then learns of the last ones. Where SDL was built without
// X11, or shows the window some other way, there is nothing to take in, and each part does nothing.
class XServer {
 public:
  XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  // The first refusal since construction, in words; empty if none. A graphics driver that cannot
  // make an OpenGL context is refused this way, and SDL goes on as if it had not been.
  std::string firstRefusal(SDL_Window* window);

  // Until a window is watched, refusals are kept. From then on, those that say that the window is
  // gone are taken quietly, and the others are passed on to the handler that was there before.
  // Once another program destroys the window, this says so in one line on standard error and
  // quits the game as if the player had closed the window.
  void watch(SDL_Window* window);

  // For before the window is destroyed: SDL's events are left as they were before watch(). If
  // another program has destroyed the window, SDL is told that it is hidden, so that it does not
  // wait to see it hidden as it destroys it.
  void stopWatching();

  // What there is to settle with, where there is an X server.
  struct State;

 private:
  std::unique_ptr<State> state_;  // null where there is no X server to settle with
};

}  // namespace vesk
