#pragma once

#include <memory>
#include <string>

#include "host/Sdl.h"
#include "stage/Platform.h"

namespace vesk {

// What the window must settle with the X server itself, where SDL shows it on one: SDL passes on
// neither the server's refusals nor the window's destruction by another program, and it waits for
// the server to say that the window is mapped or unmapped, which it never says of a window that is
// gone.
//
// It lives from before SDL's video starts until after it stops, and takes in the server's refusals
// for all that time: Xlib's own handler would print them and exit, and standard error may be going
// nowhere. As SDL stops, it hands the refusals back to whatever handler was there before it
// started, and so to this one, and only then learns of the last ones. Where SDL was built without
// X11, or shows the window some other way, there is nothing to take in, and each part does nothing.
class XServer {
 public:
  // `told` hears that another program has closed the window.
  explicit XServer(DebugLog told);
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  // From the window's making on, and again whenever SDL may have made it anew in place of one that
  // it destroyed itself: another program may destroy the window at any moment. From then on, no
  // refusal of the server's, of whatever request, ends the game: SDL and the graphics driver go on
  // asking about the gone window, and about what they read in vain of it, until the game ends. A
  // window that another program destroyed stays gone even where SDL then makes a new one, as it
  // does when the renderer fails on the gone window and it tries another.
  void watch(SDL_Window* window);

  // The first refusal since construction that is not of a gone window, in words; empty if none. A
  // graphics driver that cannot make an OpenGL context is refused this way, and SDL goes on as if
  // it had not been. The refusals that come after this call are passed on to the handler that was
  // there before.
  std::string firstRefusal(SDL_Window* window);

  // Shows the watched window as SDL does, and returns once the server has mapped it or it is gone.
  // SDL itself would wait for ever for the server's word that it is mapped once it is gone. From
  // then on, once another program has destroyed the window, this says so in one line and quits the
  // game as if the player had closed the window.
  void show(SDL_Window* window);

  // For before the window is destroyed: SDL is told that it is unmapped, so that it neither hides
  // it nor waits to see it hidden, and SDL's events are left as they were before show().
  void stopWatching();

  // What there is to settle with, where there is an X server.
  struct State;

 private:
  std::unique_ptr<State> state_;  // null where there is no X server to settle with
};

}  // namespace vesk
