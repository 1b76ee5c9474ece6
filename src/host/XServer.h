#pragma once

#include <memory>
#include <string>

#include "host/Sdl.h"

namespace vesk {

// What the window must settle with the X server itself, where SDL shows it on one. SDL passes on
// neither the server's refusals nor the window's size at the moment a frame is presented.
//
// It lives from before SDL's video starts until after it stops, and takes in the server's refusals
// for all that time: Xlib's own handler would print them and exit, and standard error may be going
// nowhere. As SDL stops, it hands the refusals back to whatever handler was there before it
// started, and so to this one, and only then learns of the last ones. Where SDL was built without
// X11, or shows the window some other way, there is nothing to take in and nothing to hold still,
// and each part does nothing.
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

  // For before the window is destroyed: SDL's events are left as they were before watch().
  void stopWatching();

  // While it lives, the server carries out the requests of no other program, and so the window
  // keeps the size that it had when the hold began.
  class Hold {
   public:
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() {
      if (server_) server_->release();
    }

    // Whether the window was within the size asked for: then it is held so.
    bool fits() const { return fits_; }

   private:
    friend class XServer;
    Hold(XServer* server, bool fits) : server_(server), fits_(fits) {}

    XServer* server_;  // null if nothing is held
    bool fits_;
  };

  // Holds the server still if the watched window is there no wider than `width` and no higher than
  // `height`; holds nothing otherwise. Fits where the server cannot be asked or a graphics card
  // draws, and never once the window is gone.
  Hold holdWithin(int width, int height);

  // What there is to settle with, where there is an X server.
  struct State;

 private:
  void release();  // of a hold

  std::unique_ptr<State> state_;  // null where there is no X server to settle with
};

}  // namespace vesk
