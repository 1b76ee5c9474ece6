#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/Sdl.h"
#include "stage/Platform.h"

namespace vesk {

// What the window must settle with the X server itself, where SDL shows it on one: SDL passes on
// neither the server's refusals nor the window's destruction by another program; to show or hide
// the window, it waits for the server to say that the window is mapped or unmapped, which it never
// says of a window that is gone, nor of one that a window manager keeps minimised until the player
// restores it; and Xlib ends the program if the server closes the connection.
//
// It lives from before SDL's video starts until after it stops, and takes in the server's refusals
// for all that time: Xlib's own handler would print them and exit, and standard error may be going
// nowhere. It only notes them as they come, since Xlib allows no request from within its handler,
// and makes sense of them later. A refusal caused by another program's change to the window never
// ends the game. Another program may have destroyed the window, any window that SDL made for it,
// or the frame that a window manager put round it, at any moment; whether the window is gone is
// found out before the game draws again. It may also have unmapped the window just as it was
// mapped, and so kept it from taking the input focus; the game plays on, and shows again once the
// window is mapped again. Where SDL was built without X11, or shows the window some other way,
// there is nothing to take in, and each part does nothing.
class XServer {
 public:
  // `told` hears that another program has closed the window, or the connection.
  explicit XServer(DebugLog told);
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  // From the window's making on, and again whenever SDL may have made it anew in place of one that
  // it destroyed itself. A window that another program destroyed stays gone even where SDL then
  // makes a new one, as it does when the renderer fails on the gone window and it tries another.
  void watch(SDL_Window* window);

  // Asks the server whether the watched window still stands, rather than going by what it has said
  // so far: for just before SDL makes the renderer, which reads of the window what the server does
  // not tell of a gone one.
  bool stands();

  // The first refusal since construction that no other program's change to the window explains, in
  // words; empty if none. A graphics driver that cannot make an OpenGL context is refused this way,
  // and SDL goes on as if it had not been. From this call on, such a refusal ends the game: the
  // game says so in one line, saves what is unsaved, and ends with status 1.
  std::string firstRefusal(SDL_Window* window);

  // Asks that the watched window be shown, as SDL does, and returns at once: SDL hears from the
  // server that it is mapped, as it hears everything else, while the game's loop runs and answers
  // the window manager. A window manager may show it at once, once the player has placed it, or
  // once the player restores it from a rule to start it minimised. Once it can be seen, and with no
  // window manager that speaks EWMH, it is given the input focus, as SDL would give it. From now
  // on, once another program has destroyed the window, this says so in one line and quits the game
  // as if the player had closed the window.
  void show(SDL_Window* window);

  // For each turn of the game's loop while the window waits to be seen: asks again, once a second,
  // that it be mapped, for as long as no window manager has taken it. How long until the next
  // time, if there is to be one.
  std::optional<std::chrono::milliseconds> remind();

  // Whether the server says that the watched window can be seen: that it is mapped, and so is the
  // frame round it, if any. False once it is gone; true where there is no server to ask.
  bool viewable();

  // Whether another program has destroyed the window, as far as the server has said yet. Nothing
  // more is to be drawn in a gone window, nor asked of it.
  bool gone();

  // Heard just before the X server ends the game: if it closes the connection, as when another
  // program kills the game's client with xkill, after which the game ends with status 0; or if it
  // refuses what no other program's change to the window explains, after which it ends with 1.
  void onForcedEnd(std::function<void()> lastWords);

  // For before the window is destroyed: SDL is told that it is unmapped, so that it neither hides
  // it nor waits to see it hidden, and SDL's events are left as they were before show().
  void stopWatching();

  // What there is to settle with, where there is an X server.
  struct State;

 private:
  std::unique_ptr<State> state_;  // null where there is no X server to settle with
};

}  // namespace vesk
