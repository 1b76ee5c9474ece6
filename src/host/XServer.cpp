// Built only where SDL has X11. Xlib is looked up rather than linked, so that the game needs it no
// more than SDL does.
#include "host/XServer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <array>
#include <utility>

namespace vesk {
namespace {

// GLX's errors, counted from its first, that say that a drawable or a window does not exist.
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadWindow = 12;

// However long a window manager takes to show the window, the game goes on after this.
constexpr Uint64 kLongestShowing = 2000;  // ms

}  // namespace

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
  DebugLog told;
  std::string first;
  bool passingOn = false;  // the refusals, once the first one has been asked for

  // Of the watched window; null until one is watched, and no longer open once SDL has stopped.
  Display* display = nullptr;
  ::Window window = 0;
  int glxErrors = -1;  // GLX's first error, if the server has GLX
  bool mapped = false;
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

// A refusal because the watched window does not exist, from any of the program's connections.
bool saysGone(const XServer::State& state, const XErrorEvent& error) {
  if (!state.display || error.resourceid != state.window) return false;
  const int code = error.error_code;
  return code == BadWindow || code == BadDrawable ||
         (state.glxErrors >= 0 &&
          (code == state.glxErrors + kGlxBadDrawable || code == state.glxErrors + kGlxBadWindow));
}

int take(Display* display, XErrorEvent* error) {
  XServer::State& state = *taking;
  // What SDL reads in vain of a gone window, such as its parent, it goes on to use in further
  // requests, which the server refuses for any resource.
  if (saysGone(state, *error)) state.gone = true;
  if (state.gone) return 0;
  if (state.passingOn) return state.previous ? state.previous(display, error) : 0;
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
  state.told.line("another program closed the window");
  SDL_Event quit{.type = SDL_QUIT};
  SDL_PushEvent(&quit);
}

// SDL does nothing on the window's destruction, but can hand over the X server's own events.
int filter(void* data, SDL_Event* event) {
  auto& state = *static_cast<XServer::State*>(data);
  if (event->type == SDL_SYSWMEVENT && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == state.window) leave(state);
    if (x.type == MapNotify && x.xmap.window == state.window && !x.xmap.send_event) {
      state.mapped = true;
    }
    if (state.wasReportingX == SDL_DISABLE) return 0;  // the rest of the game never asked for it
  }
  return state.previousFilter ? state.previousFilter(state.previousFilterData, event) : 1;
}

// Puts the event that the server sends as the window is mapped or unmapped at the head of the
// queue of events from the server, where SDL finds it before anything that the server sends later.
// Marked as sent by a client, as it is.
void tell(XServer::State& state, int type) {
  XEvent event{};
  if (type == MapNotify) {
    event.xmap = {.type = MapNotify,
                  .send_event = True,
                  .display = state.display,
                  .event = state.window,
                  .window = state.window};
  } else {
    event.xunmap = {.type = UnmapNotify,
                    .send_event = True,
                    .display = state.display,
                    .event = state.window,
                    .window = state.window};
  }
  state.putBack(state.display, &event);
}

}  // namespace

XServer::XServer(DebugLog told) {
  void* library = dlopen("libX11.so.6", RTLD_NOW);
  if (!library) return;  // then SDL cannot talk to X11 either
  auto state = std::make_unique<State>();
  state->library = library;
  state->told = std::move(told);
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

void XServer::watch(SDL_Window* window) {
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  if (!state_ || !SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) {
    return;
  }
  state_->window = system.info.x11.window;
  if (state_->display == system.info.x11.display) return;  // only the window is made anew
  state_->display = system.info.x11.display;
  int unused = 0;
  if (!state_->queryExtension(state_->display, "GLX", &unused, &unused, &state_->glxErrors)) {
    state_->glxErrors = -1;
  }
}

std::string XServer::firstRefusal(SDL_Window* window) {
  if (!state_) return "";
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  // The answers to requests arrive in their own time, unless they are waited for.
  if (window && SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11) {
    state_->sync(system.info.x11.display, False);
  }
  state_->passingOn = true;
  return state_->first;
}

void XServer::show(SDL_Window* window) {
  if (!state_ || !state_->display) {
    SDL_ShowWindow(window);
    return;
  }
  // Only now, since SDL destroys windows of its own as it makes the renderer. This drops what
  // waits in SDL's queue, which is only of the window's making yet.
  SDL_GetEventFilter(&state_->previousFilter, &state_->previousFilterData);
  SDL_SetEventFilter(filter, state_.get());
  state_->wasReportingX = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  state_->filtering = true;

  // SDL maps the window and then waits for the first MapNotify of it, which it now finds at once.
  tell(*state_, MapNotify);
  SDL_ShowWindow(window);
  // A window manager may show it a while later, and only then says how large a frame it has.
  const Uint64 until = SDL_GetTicks64() + kLongestShowing;
  while (!state_->mapped && !state_->gone && SDL_GetTicks64() < until) {
    SDL_PumpEvents();
    SDL_Delay(1);
  }
  // Gone before the filter could hear of it, as the server's refusals said.
  if (state_->gone) leave(*state_);
}

void XServer::stopWatching() {
  if (!state_ || !state_->filtering) return;
  // SDL hides a window before it destroys it, and waits for the server to say that it is
  // unmapped, if it takes it for mapped. So SDL first hears all that the server has said of the
  // window, and then that it is unmapped, as the server would say.
  SDL_PumpEvents();
  tell(*state_, UnmapNotify);
  SDL_PumpEvents();
  SDL_EventState(SDL_SYSWMEVENT, state_->wasReportingX);
  SDL_SetEventFilter(state_->previousFilter, state_->previousFilterData);
  state_->filtering = false;
}

}  // namespace vesk
