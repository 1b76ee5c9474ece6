// Built only where SDL has X11. Xlib is looked up rather than linked, so that the game needs it no
// more than SDL does.
#include "host/XServer.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <poll.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace vesk {
namespace {

// GLX's errors, counted from its first, that say that a drawable or a window does not exist.
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadWindow = 12;

// Of the refusals before the first one is asked for, only so many are kept: SDL makes only a few
// requests that can be refused before then.
constexpr size_t kMostKept = 64;

// While the window waits to be unmapped, how long the game sleeps between looks at the connection.
constexpr int kUnmappingLook = 20;  // ms

// While the window waits to be seen, how often the game asks again that it be mapped and raised. A
// window manager hears that as a request of its own, and one that has read the request to map the
// window along with something else, and then sleeps until its connection stirs, wakes at it. Where
// the window manager has ended with the first request unanswered, the server maps the window
// itself, or hands the request to the next window manager, which would not take up an unmapped
// window by itself. Once a window manager has taken the window, the game no longer asks: a window
// that it keeps minimised would be restored by the request to map it.
constexpr auto kMappingReminder = std::chrono::seconds(1);

// What Xlib makes of an event as it comes from the server, before it queues it; if false, the
// event is dropped. Xlib lets a library set its own for each type of event.
using Converter = Bool (*)(Display*, XEvent*, xEvent*);

}  // namespace

struct XServer::State {
  template <typename Function>
  Function look(const char* name) const {
    return reinterpret_cast<Function>(dlsym(library, name));
  }

  // A refusal as the server told it, to be made sense of outside Xlib's handler.
  struct Refusal {
    Display* display;
    int code;
    int request;
  };

  void* library = nullptr;
  decltype(&XSetErrorHandler) setHandler = nullptr;
  decltype(&XSetIOErrorHandler) setLostHandler = nullptr;
  decltype(&XGetErrorText) errorText = nullptr;
  decltype(&XQueryExtension) queryExtension = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XFlush) flush = nullptr;
  decltype(&XPutBackEvent) putBack = nullptr;
  decltype(&XMapRaised) mapRaised = nullptr;
  decltype(&XSelectInput) selectInput = nullptr;
  decltype(&XWithdrawWindow) withdraw = nullptr;
  decltype(&XGetWindowAttributes) attributes = nullptr;
  decltype(&XCheckIfEvent) checkIfEvent = nullptr;
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) property = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XSetInputFocus) setFocus = nullptr;
  Converter (*setConverter)(Display*, int, Converter) = nullptr;
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousLost = nullptr;
  State* outer = nullptr;  // the one that took the refusals before, if any
  DebugLog told;
  std::function<void()> lastWords;
  std::vector<Refusal> kept;  // until the first refusal is asked for
  bool judging = false;       // each refusal as it comes, once the first one has been asked for

  // Of the watched window; null until one is watched, and no longer open once SDL has stopped.
  Display* display = nullptr;
  ::Window window = 0;
  int glxRequests = -1;    // GLX's major opcode, if the server has GLX
  int glxErrors = -1;      // GLX's first error, if the server has GLX
  Atom dragEnters = None;  // the message that a drag enters the window
  bool mayBeGone = false;  // something the game asked about did not exist
  bool gone = false;
  bool left = false;

  // From show() until the server first says that the window can be seen, and the reminders to a
  // window manager meanwhile, until one has taken the window.
  bool waiting = false;
  bool managed = false;
  std::chrono::steady_clock::time_point reminded;

  bool filtering = false;
  Uint8 wasReportingX = SDL_DISABLE;
  SDL_EventFilter previousFilter = nullptr;
  void* previousFilterData = nullptr;
};

namespace {

// Xlib has one handler of each kind for the whole program, and tells it no object.
XServer::State* taking = nullptr;

// What another program did, as far as a refusal tells: nothing, or it destroyed something, or it
// unmapped the window, or it named to the game what does not exist.
enum class Change { none, gone, unseen, misnamed };

// The server refuses a request about a window, a drawable or GLX's drawable that does not exist;
// GLX's errors are known only once the display is. It refuses to give the input focus to a window
// that is not viewable, and for nothing else that SDL can ask, which a window mapped a moment ago
// no longer is once another program has unmapped it or its frame. And it refuses to name a name's
// number that names nothing, which SDL asks only of numbers that another program sent the window.
Change changeIn(const XServer::State& state, int code, int request) {
  if (code == BadWindow || code == BadDrawable ||
      (state.glxErrors >= 0 &&
       (code == state.glxErrors + kGlxBadDrawable || code == state.glxErrors + kGlxBadWindow))) {
    return Change::gone;
  }
  if (code == BadAtom && request == X_GetAtomName) return Change::misnamed;
  return code == BadMatch && request == X_SetInputFocus ? Change::unseen : Change::none;
}

// Notes a refusal because something does not exist. While SDL makes the window, only the windows
// that it makes for the game can be missing. From just before it is shown, the server may also be
// asked about a window manager's frame round it, which goes with the window but may also go alone,
// as when the window manager ends, and about whatever SDL read in vain of a gone window; so then
// the window may be gone.
void missing(XServer::State& state) {
  if (state.judging) {
    state.mayBeGone = true;
  } else {
    state.gone = true;
  }
}

// In the game's own words.
std::string inWords(const XServer::State& state, const XServer::State::Refusal& refusal) {
  std::array<char, 160> text{};
  state.errorText(refusal.display, refusal.code, text.data(), text.size());
  return std::string(state.glxRequests >= 0 && refusal.request == state.glxRequests
                         ? "the graphics driver refused OpenGL ("
                         : "the X server refused the window (") +
         text.data() + ")";
}

// Where the server leaves the game no way on: it saves what is unsaved, says why, and ends.
[[noreturn]] void endWith(XServer::State& state, const std::string& why, int status) {
  if (state.lastWords) state.lastWords();
  state.told.line(why);
  std::_Exit(status);
}

// Makes no request: Xlib is waiting for the server within it, and one would never be answered.
int take(Display* display, XErrorEvent* error) {
  XServer::State& state = *taking;
  // What SDL and the driver read in vain of a gone window, such as its parent, they go on to use
  // in further requests, which the server refuses for any resource.
  if (state.gone) return 0;
  const XServer::State::Refusal refusal{display, error->error_code, error->request_code};
  const Change change = changeIn(state, refusal.code, refusal.request);
  // The game plays on in a window that cannot be seen, and shows again once it is mapped again; or
  // with no name for what another program said, which it has no use for.
  if (change == Change::unseen || change == Change::misnamed) return 0;
  if (change == Change::gone || state.mayBeGone) {
    missing(state);
    return 0;
  }
  // Once the window is made, what SDL or the driver asked for and no other program's change to the
  // window explains is left undone, and they would go on as if it had not been. Xlib's own
  // handler would end the game there, but in its own words.
  if (state.judging) endWith(state, inWords(state, refusal), EXIT_FAILURE);
  // Until the display is known, so are not GLX's errors.
  if (state.kept.size() < kMostKept) state.kept.push_back(refusal);
  return 0;  // rather than exit
}

// Makes sense of the refusals kept from before the display was known, of changes to the window.
void sortKept(XServer::State& state) {
  std::erase_if(state.kept, [&state](const XServer::State::Refusal& refusal) {
    const Change change = changeIn(state, refusal.code, refusal.request);
    if (change == Change::gone) missing(state);
    return change != Change::none;
  });
}

// The server has closed the connection, and Xlib cannot go on with it.
int lose(Display* /*display*/) {
  endWith(*taking, "the X server closed the connection to the window", EXIT_SUCCESS);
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

// Asks the server how the window stands, which it refuses once the window is gone.
bool lookAt(XServer::State& state, XWindowAttributes& now) {
  if (!state.attributes(state.display, state.window, &now)) state.gone = true;
  return !state.gone;
}

// Asks the server, once something that the game asked about turned out not to exist.
void findOut(XServer::State& state) {
  if (!state.mayBeGone || state.gone || !state.display) return;
  state.mayBeGone = false;
  XWindowAttributes now{};
  lookAt(state, now);
}

// The first of a property's values of 32 bits, if it has one of that type.
std::optional<long> firstOf(XServer::State& state, ::Window window, const char* name, Atom type) {
  Atom found = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  std::optional<long> first;
  if (state.property(state.display, window, state.internAtom(state.display, name, False), 0, 1,
                     False, type, &found, &format, &count, &left, &value) == Success &&
      value && found == type && format == 32 && count == 1) {
    first = *reinterpret_cast<const long*>(value);
  }
  if (value) state.free(value);
  return first;
}

// Whether a window manager has taken the window, to show it or to keep it minimised, as it says in
// the window's WM_STATE once it has read the request to map it: one that sleeps with the request
// unread, or ended before it read it, has not. A window that it has withdrawn is as good as not
// taken.
bool taken(XServer::State& state) {
  const Atom wmState = state.internAtom(state.display, "WM_STATE", False);
  const long said = firstOf(state, state.window, "WM_STATE", wmState).value_or(WithdrawnState);
  return said == NormalState || said == IconicState;
}

// Whether a window manager that speaks EWMH manages the window's screen, as it says on a window
// of its own that it names on the root: one that does gives the window the input focus itself.
bool speaksEwmh(XServer::State& state, ::Window root) {
  const std::optional<long> check = firstOf(state, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  const auto own = static_cast<::Window>(check.value_or(None));
  return own != None && firstOf(state, own, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
}

// Whether the server says that the window can be seen, as it stands `now`: mapped, and so is
// whatever it lies in. A gone window is asked nothing.
bool isViewable(XServer::State& state, XWindowAttributes& now) {
  return !state.gone && lookAt(state, now) && now.map_state == IsViewable;
}

// Once the server says that the window can be seen: it is no longer awaited, and without a window
// manager that speaks EWMH, it is given the input focus, as SDL gives it. A window manager may map
// the window before the frame round it, and only a window that can be seen takes the focus.
void firstSeen(XServer::State& state) {
  XWindowAttributes now{};
  if (!isViewable(state, now)) return;
  state.waiting = false;
  if (!speaksEwmh(state, now.root)) {
    state.setFocus(state.display, state.window, RevertToNone, CurrentTime);
    state.flush(state.display);
  }
}

// SDL does nothing on the window's destruction, but can hand over the X server's own events.
int filter(void* data, SDL_Event* event) {
  auto& state = *static_cast<XServer::State*>(data);
  if (event->type == SDL_SYSWMEVENT && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == state.window) leave(state);
    // Under a window manager that maps the window before its frame, it shows once it is exposed.
    if (state.waiting && x.xany.window == state.window &&
        ((x.type == MapNotify && x.xany.send_event == False) || x.type == Expose)) {
      firstSeen(state);
    }
    if (state.wasReportingX == SDL_DISABLE) return 0;  // the rest of the game never asked for it
  }
  return state.previousFilter ? state.previousFilter(state.previousFilterData, event) : 1;
}

// Xlib's own way with the message that a drag enters a window, which the game's one replaces.
Converter convertMessage = nullptr;

// SDL reads the types of a drag that enters the window from whatever the program that drags says,
// and asks the server to name each one. Where one names nothing, it goes on as if it had a name,
// and crashes. The game takes no drops, so it hears of no drag. Makes no request, as Xlib asks.
Bool sift(Display* display, XEvent* event, xEvent* wire) {
  if (!convertMessage(display, event, wire)) return False;
  const bool dragEnters =
      taking && taking->display == display && event->xclient.message_type == taking->dragEnters;
  return dragEnters ? False : True;
}

// Takes the server's word that the window is unmapped, as SDL would, and notes on the way whether
// it has been destroyed. Makes no request, as Xlib asks.
Bool isUnmapped(Display* /*display*/, XEvent* event, XPointer data) {
  auto& state = *reinterpret_cast<XServer::State*>(data);
  if (event->type == DestroyNotify && event->xdestroywindow.window == state.window) {
    state.gone = true;
  }
  if (event->type != UnmapNotify || event->xany.send_event != False) return False;
  return event->xunmap.window == state.window ? True : False;
}

// The signals that ask the game to end, while SDL cannot hear them.
volatile std::sig_atomic_t asked = 0;
void ask(int signal) { asked = signal; }

// Waits as SDL does for the server to say into `word` that the window is unmapped, but only for as
// long as the window is there and the game is not asked to end. Whether the server said so.
bool awaitUnmapped(XServer::State& state, XEvent& word) {
  struct sigaction asking {};
  asking.sa_handler = ask;
  std::array<struct sigaction, 2> before{};
  asked = 0;
  sigaction(SIGINT, &asking, &before[0]);
  sigaction(SIGTERM, &asking, &before[1]);
  bool said = false;
  while (!state.gone && asked == 0) {
    said = state.checkIfEvent(state.display, &word, isUnmapped, reinterpret_cast<XPointer>(&state));
    if (said) break;
    findOut(state);
    pollfd connection{.fd = ConnectionNumber(state.display), .events = POLLIN, .revents = 0};
    poll(&connection, 1, kUnmappingLook);
  }
  sigaction(SIGINT, &before[0], nullptr);
  sigaction(SIGTERM, &before[1], nullptr);
  // Then SDL hears it, and the game ends as it would have at any other time.
  if (asked != 0) std::raise(asked);
  return said && !state.gone;
}

// Puts the event that the server sends as the window is unmapped at the head of the queue of
// events from the server, where SDL finds it before anything that the server sends later. Marked
// as sent by a client, as it is.
void tellUnmapped(XServer::State& state) {
  XEvent event{};
  event.xunmap = {.type = UnmapNotify,
                  .send_event = True,
                  .display = state.display,
                  .event = state.window,
                  .window = state.window};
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
  state->setLostHandler = state->look<decltype(&XSetIOErrorHandler)>("XSetIOErrorHandler");
  state->errorText = state->look<decltype(&XGetErrorText)>("XGetErrorText");
  state->queryExtension = state->look<decltype(&XQueryExtension)>("XQueryExtension");
  state->sync = state->look<decltype(&XSync)>("XSync");
  state->flush = state->look<decltype(&XFlush)>("XFlush");
  state->putBack = state->look<decltype(&XPutBackEvent)>("XPutBackEvent");
  state->mapRaised = state->look<decltype(&XMapRaised)>("XMapRaised");
  state->selectInput = state->look<decltype(&XSelectInput)>("XSelectInput");
  state->withdraw = state->look<decltype(&XWithdrawWindow)>("XWithdrawWindow");
  state->attributes = state->look<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
  state->checkIfEvent = state->look<decltype(&XCheckIfEvent)>("XCheckIfEvent");
  state->internAtom = state->look<decltype(&XInternAtom)>("XInternAtom");
  state->property = state->look<decltype(&XGetWindowProperty)>("XGetWindowProperty");
  state->free = state->look<decltype(&XFree)>("XFree");
  state->setFocus = state->look<decltype(&XSetInputFocus)>("XSetInputFocus");
  state->setConverter = state->look<decltype(state->setConverter)>("XESetWireToEvent");
  if (!state->setHandler || !state->setLostHandler || !state->errorText || !state->queryExtension ||
      !state->sync || !state->flush || !state->putBack || !state->mapRaised ||
      !state->selectInput || !state->withdraw || !state->attributes || !state->checkIfEvent ||
      !state->internAtom || !state->property || !state->free || !state->setFocus ||
      !state->setConverter) {
    dlclose(library);
    return;
  }
  state->kept.reserve(kMostKept);
  state_ = std::move(state);
  state_->outer = taking;
  taking = state_.get();
  state_->previous = state_->setHandler(take);
  state_->previousLost = state_->setLostHandler(lose);
}

XServer::~XServer() {
  if (!state_) return;
  stopWatching();
  if (taking == state_.get()) {
    state_->setHandler(state_->previous);
    state_->setLostHandler(state_->previousLost);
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
  // SDL hears of every change to a root window's properties, each time it makes a window, for the
  // sake of colour profiles, which the game does not use. At each change of one it asks the server
  // about its windows without looking at the answer, and reads what the server left unset of one
  // that is gone. The game hears nothing of the roots but through extensions, which this leaves.
  Display* display = system.info.x11.display;
  for (int screen = 0; screen < ScreenCount(display); ++screen) {
    state_->selectInput(display, RootWindow(display, screen), NoEventMask);
  }
  if (state_->display == display) return;  // only the window is made anew
  sortKept(*state_);
  state_->display = display;
  state_->dragEnters = state_->internAtom(display, "XdndEnter", False);
  const Converter before = state_->setConverter(display, ClientMessage, sift);
  if (before != sift) convertMessage = before;
  int unused = 0;
  if (!state_->queryExtension(state_->display, "GLX", &state_->glxRequests, &unused,
                              &state_->glxErrors)) {
    state_->glxRequests = state_->glxErrors = -1;
  }
  sortKept(*state_);
}

std::string XServer::firstRefusal(SDL_Window* window) {
  if (!state_) return "";
  State& state = *state_;
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  // The answers to requests arrive in their own time, unless they are waited for.
  if (window && SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11) {
    state.sync(system.info.x11.display, False);
  }
  sortKept(state);
  state.judging = true;
  if (state.gone || state.kept.empty()) {
    state.kept.clear();
    return "";
  }
  const std::string words = inWords(state, state.kept.front());
  state.kept.clear();
  return words;
}

void XServer::show(SDL_Window* window) {
  if (!state_ || !state_->display) {
    SDL_ShowWindow(window);
    return;
  }
  State& state = *state_;
  // Only now, since SDL destroys windows of its own as it makes the renderer. This drops what
  // waits in SDL's queue, which is only of the window's making yet.
  SDL_GetEventFilter(&state.previousFilter, &state.previousFilterData);
  SDL_SetEventFilter(filter, &state);
  state.wasReportingX = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  state.filtering = true;
  if (state.gone) {
    leave(state);
    return;
  }
  // As SDL would, but without waiting for the server to say that it is mapped: SDL hears so in
  // its own time, with everything else that the server and the window manager say meanwhile.
  state.mapRaised(state.display, state.window);
  state.flush(state.display);
  state.waiting = true;
  state.reminded = std::chrono::steady_clock::now();
}

std::optional<std::chrono::milliseconds> XServer::remind() {
  if (!state_ || !state_->waiting || state_->managed || state_->gone) return std::nullopt;
  State& state = *state_;
  const auto now = std::chrono::steady_clock::now();
  if (now - state.reminded >= kMappingReminder) {
    state.managed = taken(state);
    if (state.managed) return std::nullopt;
    state.mapRaised(state.display, state.window);
    state.flush(state.display);
    state.reminded = now;
  }
  return std::chrono::ceil<std::chrono::milliseconds>(state.reminded + kMappingReminder - now);
}

bool XServer::stands() {
  if (!state_ || !state_->display) return true;
  XWindowAttributes now{};
  return !state_->gone && lookAt(*state_, now);
}

bool XServer::viewable() {
  if (!state_ || !state_->display) return true;
  XWindowAttributes now{};
  return isViewable(*state_, now);
}

bool XServer::gone() {
  if (!state_) return false;
  findOut(*state_);
  // Before show(), which says so, SDL's queue is yet to be emptied.
  if (state_->gone && state_->filtering) leave(*state_);
  return state_->gone;
}

void XServer::onForcedEnd(std::function<void()> lastWords) {
  if (state_) state_->lastWords = std::move(lastWords);
}

void XServer::stopWatching() {
  if (!state_ || !state_->filtering) return;
  // SDL hides a window before it destroys it, and waits for the server to say that it is
  // unmapped, if it takes it for mapped, which it may of a gone window. So SDL first hears all
  // that the server has said of the window, then the game hides it as SDL would, and SDL hears
  // that it is unmapped, in the server's words where it was mapped. A window manager learns that
  // the window is withdrawn before it goes.
  State& state = *state_;
  SDL_PumpEvents();
  XWindowAttributes now{};
  XEvent unmapped{};
  if (!state.gone && lookAt(state, now) && now.map_state != IsUnmapped) {
    state.withdraw(state.display, state.window, DefaultScreen(state.display));
    if (awaitUnmapped(state, unmapped)) state.putBack(state.display, &unmapped);
  }
  if (unmapped.type != UnmapNotify) tellUnmapped(state);
  SDL_PumpEvents();
  SDL_EventState(SDL_SYSWMEVENT, state_->wasReportingX);
  SDL_SetEventFilter(state_->previousFilter, state_->previousFilterData);
  state_->filtering = false;
}

}  // namespace vesk
