// Built only where SDL has X11. Xlib is looked up rather than linked, so that the game needs it no
// more than SDL does.
#include "host/XServer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <array>
#include <iostream>

namespace vesk {

struct XServer::State {
  template <typename Function>
  Function look(const char* name) const {
    return reinterpret_cast<Function>(dlsym(library, name));
  }

  void* library = nullptr;
  decltype(&XSetErrorHandler) setHandler = nullptr;
  decltype(&XGetErrorText) errorText = nullptr;
  decltype(&XQueryExtension) queryExtension = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XPutBackEvent) putBack = nullptr;
  XErrorHandler previous = nullptr;
  State* outer = nullptr;  // the one that took the refusals before, if any
  std::string first;

  // Of the watched window; null until one is watched, and no longer open once SDL has stopped.
  Display* display = nullptr;
  ::Window window = 0;
  bool gone = false;
  bool left = false;

  bool filtering = false;
  Uint8 wasReportingX = SDL_DISABLE;
  SDL_EventFilter previousFilter = nullptr;
  void* previousFilterData = nullptr;
};

namespace {

// Xlib has one handler for the whole program, and tells it no object.
XServer::State* taking = nullptr;

// The refusals that another program's destroying the window brings, from any of the program's
// connections: SDL and the graphics driver go on asking about the window until the game has ended.
bool saysGone(const XServer::State& state, const XErrorEvent& error) {
  return state.display && error.resourceid == state.window &&
         (state.gone || error.error_code == BadWindow || error.error_code == BadDrawable);
}

int take(Display* display, XErrorEvent* error) {
  XServer::State& state = *taking;
  if (saysGone(state, *error)) {
    state.gone = true;
    return 0;
  }
  if (state.display) return state.previous ? state.previous(display, error) : 0;
  if (!state.first.empty()) return 0;
  std::array<char, 160> text{};
  state.errorText(display, error->error_code, text.data(), text.size());
  int glx = -1;
  int unused = 0;
  state.queryExtension(display, "GLX", &glx, &unused, &unused);
  state.first = std::string(error->request_code == glx ? "the graphics driver refused OpenGL ("
                                                       : "the X server refused the window (") +
                text.data() + ")";
  return 0;  // rather than exit
}

// Once, and from SDL's loop rather than from within Xlib.
void leave(XServer::State& state) {
  state.gone = true;
  if (state.left) return;
  state.left = true;
  std::cerr << "vesk: another program closed the window\n";
  SDL_Event quit{.type = SDL_QUIT};
  SDL_PushEvent(&quit);
}

// SDL does nothing on the window's destruction, but can hand over the X server's own event.
int filter(void* data, SDL_Event* event) {
  auto& state = *static_cast<XServer::State*>(data);
  if (event->type == SDL_SYSWMEVENT && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == state.window) leave(state);
    if (state.wasReportingX == SDL_DISABLE) return 0;  // the rest of the game never asked for it
  }
  return state.previousFilter ? state.previousFilter(state.previousFilterData, event) : 1;
}

// SDL hides a window before it destroys it and, if it takes it for shown, waits for the server to
// say that it is unmapped. A window that another program has destroyed may be taken for shown again
// by then, as SDL asks the gone window of its state and takes no answer for shown, and the server
// says nothing more of it: SDL would wait for ever. So SDL first hears all that the server said of
// the window, and then that it is unmapped, as the server would have said, and takes it for hidden.
void tellUnmapped(XServer::State& state) {
  SDL_PumpEvents();
  XEvent unmapped{};
  unmapped.xunmap = {
      .type = UnmapNotify, .display = state.display, .event = state.window, .window = state.window};
  state.putBack(state.display, &unmapped);
  SDL_PumpEvents();
}

}  // namespace

XServer::XServer() {
  void* library = dlopen("libX11.so.6", RTLD_NOW);
  if (!library) return;  // then SDL cannot talk to X11 either
  auto state = std::make_unique<State>();
  state->library = library;
  state->setHandler = state->look<decltype(&XSetErrorHandler)>("XSetErrorHandler");
  state->errorText = state->look<decltype(&XGetErrorText)>("XGetErrorText");
  state->queryExtension = state->look<decltype(&XQueryExtension)>("XQueryExtension");
  state->sync = state->look<decltype(&XSync)>("XSync");
  state->putBack = state->look<decltype(&XPutBackEvent)>("XPutBackEvent");
  if (!state->setHandler || !state->errorText || !state->queryExtension || !state->sync ||
      !state->putBack) {
    dlclose(library);
    return;
  }
  state_ = std::move(state);
  state_->outer = taking;
  taking = state_.get();
  state_->previous = state_->setHandler(take);
}

XServer::~XServer() {
  if (!state_) return;
  stopWatching();
  if (taking == state_.get()) {
    state_->setHandler(state_->previous);
    taking = state_->outer;
  }
  dlclose(state_->library);
}

std::string XServer::firstRefusal(SDL_Window* window) {
  if (!state_) return "";
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  // The answers to requests arrive in their own time, unless they are waited for.
  if (window && SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11) {
    state_->sync(system.info.x11.display, False);
  }
  return state_->first;
}

void XServer::watch(SDL_Window* window) {
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  if (!state_ || !SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) {
    return;
  }
  state_->display = system.info.x11.display;
  state_->window = system.info.x11.window;
  SDL_GetEventFilter(&state_->previousFilter, &state_->previousFilterData);
  // This drops what waits in SDL's queue, which is only of the window's opening yet.
  SDL_SetEventFilter(filter, state_.get());
  state_->wasReportingX = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  state_->filtering = true;
}

void XServer::stopWatching() {
  if (!state_ || !state_->filtering) return;
  if (state_->gone) tellUnmapped(*state_);
  SDL_EventState(SDL_SYSWMEVENT, state_->wasReportingX);
  SDL_SetEventFilter(state_->previousFilter, state_->previousFilterData);
  state_->filtering = false;
}

}  // namespace vesk
