// Plays the parts of a desktop that the trials need, on the X display that DISPLAY names. Each
// prints "ready" once it is in place, and then goes on until it is killed.
//
//   vesk_desktop panel HEIGHT   A panel of that height along the bottom of the screen, such as a
//                               task bar, which asks the window manager to keep windows off it.
//   vesk_desktop sizes          A line "WINDOW WIDTH HEIGHT" for every size that a window made
//                               from now on has, from its making on, and "WINDOW mapped WIDTH
//                               HEIGHT" with the largest size that it tells the window manager
//                               that it may have, 0 0 if none, each time that it is mapped;
//                               "WINDOW withdrawn" each time that its program tells the window
//                               manager that it is withdrawn, and "WINDOW destroyed". WINDOW is as
//                               xdotool gives it.
//   vesk_desktop managed        Nothing, once a window manager manages the screen: for those that
//                               cannot say when they are ready themselves.
//   vesk_desktop hoarder        A window manager that takes every window and never shows one.
//   vesk_desktop framer         A window manager that puts each window in a frame, and maps the
//                               window a second before the frame, so that it is mapped a while
//                               before it can be seen.
//   vesk_desktop sleeper        A window manager that maps a window only once the server tells it
//                               something more after the request to map it, as one does that reads
//                               the request with something else and then sleeps until its
//                               connection stirs.
//   vesk_desktop unmapper       Unmaps each window named Vesk made from now on the moment that the
//                               server says that it is mapped, the first time only, as another
//                               program may; and says "WINDOW unmapped".
//   vesk_desktop closer WINDOW  Destroys the window and changes the colour profile of the screen
//                               in the same breath, and then ends.
//   vesk_desktop witness        Says "WINDOW destroyed inside OUTER by CLIENT" of each window that
//                               the server destroys because a request destroyed a window around it,
//                               as when a window manager destroys its frame with the window still
//                               in it. CLIENT is the first of the asking client's numbers for its
//                               windows, in hexadecimal. It goes by the server's own record of
//                               the requests that it carries out, in the order that it carries
//                               them out.
//   vesk_desktop dragger WINDOW message|list|drop
//                               Tells the window that a drag of a type that no program knows enters
//                               it, naming the type in the message or in a list on a window of its
//                               own; or, for drop, says that the drag's data is ready on the window
//                               itself, in a type that names nothing.
//   vesk_desktop asker WINDOW close|taskbar|ping
//                               Asks the window's program to close it, as a window manager does
//                               when the player closes it; or asks the window manager to close it,
//                               as a task bar does; and ends. Or pings it as a window manager
//                               does, waits a second for the answer, says "answered" and ends
//                               with 0 if it came, or with 1 if not.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/record.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

// Xlib would print and end the program on a window that is gone before it is asked about.
int quietly(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

void ready() {
  std::printf("ready\n");
  std::fflush(stdout);
}

[[noreturn]] void panel(Display* display, int height) {
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int top = DisplayHeight(display, screen) - height;
  const Window bar = XCreateSimpleWindow(display, RootWindow(display, screen), 0, top, width,
                                         height, 0, 0, WhitePixel(display, screen));
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, bar, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
  // Left, right, top and bottom, then where along each edge: only the bottom, all along it.
  const std::array<long, 12> strut{0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
  XChangeProperty(display, bar, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut.data()), 12);
  XChangeProperty(display, bar, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(strut.data()), 4);
  XSelectInput(display, bar, StructureNotifyMask);
  XMapWindow(display, bar);
  for (XEvent event; XNextEvent(display, &event) == 0;) {
    if (event.type == MapNotify) ready();
  }
  std::exit(1);
}

void say(Window window, int width, int height) {
  std::printf("%lu %d %d\n", window, width, height);
  std::fflush(stdout);
}

// A window manager takes each window into a frame of its own, but the window is still told of each
// size that it takes.
[[noreturn]] void sizes(Display* display) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  ready();
  std::set<Window> watched;
  for (XEvent event; XNextEvent(display, &event) == 0;) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      const XCreateWindowEvent& made = event.xcreatewindow;
      say(made.window, made.width, made.height);
      watched.insert(made.window);
      XSelectInput(display, made.window, StructureNotifyMask);
      // And whatever size it took before it was watched.
      XWindowAttributes now{};
      if (XGetWindowAttributes(display, made.window, &now)) say(made.window, now.width, now.height);
    } else if (event.type == ConfigureNotify && watched.contains(event.xconfigure.window)) {
      say(event.xconfigure.window, event.xconfigure.width, event.xconfigure.height);
    } else if (event.type == MapNotify && event.xmap.event == event.xmap.window &&
               watched.contains(event.xmap.window)) {
      XSizeHints hints{};
      long given = 0;
      const bool limited = XGetWMNormalHints(display, event.xmap.window, &hints, &given) != 0 &&
                           (hints.flags & PMaxSize) != 0;
      std::printf("%lu mapped %d %d\n", event.xmap.window, limited ? hints.max_width : 0,
                  limited ? hints.max_height : 0);
      std::fflush(stdout);
    } else if (event.type == UnmapNotify && event.xunmap.send_event && event.xunmap.event == root &&
               watched.contains(event.xunmap.window)) {
      std::printf("%lu withdrawn\n", event.xunmap.window);
      std::fflush(stdout);
    } else if (event.type == DestroyNotify && watched.erase(event.xdestroywindow.window) != 0) {
      std::printf("%lu destroyed\n", event.xdestroywindow.window);
      std::fflush(stdout);
    }
  }
  std::exit(1);
}

// A window manager is the one client that redirects what others ask of the root window's children.
// Every client's mask shows in the root's attributes, which asking about changes nothing.
[[noreturn]] void managed(Display* display) {
  for (XWindowAttributes root{};; usleep(20'000)) {
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    if ((root.all_event_masks & SubstructureRedirectMask) != 0) break;
  }
  ready();
  for (;;) pause();
}

// From now on the server hands it the requests to map and to configure the windows on the screen,
// as it does a window manager's, rather than grant them.
void manage(Display* display) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
  XSync(display, False);
  ready();
}

// It never grants a request to map a window.
[[noreturn]] void hoarder(Display* display) {
  manage(display);
  for (XEvent event; XNextEvent(display, &event) == 0;) {
  }
  std::exit(1);
}

// Gives a window the size that it asks for, in the top left corner.
void resize(Display* display, const XConfigureRequestEvent& asked) {
  XWindowChanges changes{.x = 0,
                         .y = 0,
                         .width = asked.width,
                         .height = asked.height,
                         .border_width = 0,
                         .sibling = None,
                         .stack_mode = Above};
  XConfigureWindow(display, asked.window, asked.value_mask & (CWWidth | CWHeight), &changes);
}

[[noreturn]] void framer(Display* display) {
  const Window root = DefaultRootWindow(display);
  manage(display);
  for (XEvent event; XNextEvent(display, &event) == 0;) {
    if (event.type == ConfigureRequest) {
      resize(display, event.xconfigurerequest);
    } else if (event.type == MapRequest) {
      const Window window = event.xmaprequest.window;
      XWindowAttributes size{};
      if (!XGetWindowAttributes(display, window, &size)) continue;
      const Window frame =
          XCreateSimpleWindow(display, root, 0, 0, size.width, size.height, 0, 0, 0);
      XReparentWindow(display, window, frame, 0, 0);
      XMapWindow(display, window);
      XSync(display, False);
      sleep(1);
      XMapWindow(display, frame);
      XSync(display, False);
    }
  }
  std::exit(1);
}

[[noreturn]] void sleeper(Display* display) {
  manage(display);
  Window asleep = None;
  for (XEvent event; XNextEvent(display, &event) == 0;) {
    if (asleep != None) XMapWindow(display, asleep);
    asleep = None;
    if (event.type == ConfigureRequest) resize(display, event.xconfigurerequest);
    if (event.type == MapRequest) asleep = event.xmaprequest.window;
    XFlush(display);
  }
  std::exit(1);
}

[[noreturn]] void unmapper(Display* display) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  ready();
  std::set<Window> unmapped;
  const auto unmapOnce = [display, &unmapped](Window window) {
    if (unmapped.contains(window)) return;
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && std::string_view(name) == "Vesk") {
      XUnmapWindow(display, window);
      XFlush(display);
      unmapped.insert(window);
      std::printf("%lu unmapped\n", window);
      std::fflush(stdout);
    }
    if (name) XFree(name);
  };
  for (XEvent event; XNextEvent(display, &event) == 0;) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      // Where a window manager takes it into a frame, only the window itself hears of its map. It
      // may be mapped before it is heard of here, and then it is unmapped at once.
      const Window window = event.xcreatewindow.window;
      XSelectInput(display, window, StructureNotifyMask);
      XWindowAttributes now{};
      if (XGetWindowAttributes(display, window, &now) != 0 && now.map_state != IsUnmapped) {
        unmapOnce(window);
      }
    } else if (event.type == MapNotify && event.xmap.event == event.xmap.window) {
      unmapOnce(event.xmap.window);
    }
  }
  std::exit(1);
}

void closer(Display* display, Window window) {
  XDestroyWindow(display, window);
  const unsigned char profile = 'x';
  XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_ICC_PROFILE", False),
                  XA_CARDINAL, 8, PropModeReplace, &profile, 1);
  XSync(display, False);
}

// The request that the server carries out, and of the windows destroyed by it, those said so far.
struct Witnessed {
  Window destroying = None;  // the window that the request destroys, if it destroys one
  XID asking = 0;            // whose request it is
  std::set<Window> said;
};

void witnessed(XPointer data, XRecordInterceptData* record) {
  auto& seen = *reinterpret_cast<Witnessed*>(data);
  if (record->category == XRecordStartOfData) ready();
  // Each request, before the server carries it out; then what the server delivers while it does.
  if (record->category == XRecordFromClient && record->data_len >= 2) {
    const auto* request = reinterpret_cast<const xResourceReq*>(record->data);
    seen.destroying = request->reqType == X_DestroyWindow ? request->id : None;
    seen.asking = record->id_base;
  } else if (record->category == XRecordFromServer && record->data_len > 0) {
    const auto* event = reinterpret_cast<const xEvent*>(record->data);
    const Window gone = event->u.destroyNotify.window;
    if ((event->u.u.type & 0x7f) == DestroyNotify && seen.destroying != None &&
        gone != seen.destroying && seen.said.insert(gone).second) {
      std::printf("%lu destroyed inside %lu by 0x%lx\n", gone, seen.destroying, seen.asking);
      std::fflush(stdout);
    }
  }
  XRecordFreeData(record);
}

// The server records for another connection of its own, which it does not record.
[[noreturn]] void witness(Display* control) {
  Display* data = XOpenDisplay(nullptr);
  int major = 0;
  int minor = 0;
  if (!data || !XRecordQueryVersion(control, &major, &minor)) {
    std::fprintf(stderr, "the X server keeps no record\n");
    std::exit(2);
  }
  XRecordRange* range = XRecordAllocRange();
  range->core_requests = {X_CreateWindow, X_NoOperation};
  range->delivered_events = {DestroyNotify, DestroyNotify};
  XRecordClientSpec everyone = XRecordAllClients;
  const XRecordContext context = XRecordCreateContext(control, 0, &everyone, 1, &range, 1);
  XSync(control, False);
  Witnessed seen;
  XRecordEnableContext(data, context, witnessed, reinterpret_cast<XPointer>(&seen));
  std::exit(1);
}

// A type that no program has named: the server gives out names' numbers in turn, from the bottom.
constexpr Atom kUnknown = 0x1fffffff;

void drag(Display* display, Window window, std::string_view how) {
  if (how == "drop") {
    const unsigned char text = 'x';
    XChangeProperty(display, window, XA_PRIMARY, XA_STRING, 8, PropModeReplace, &text, 1);
    XSelectionEvent ready{.type = SelectionNotify,
                          .serial = 0,
                          .send_event = True,
                          .display = display,
                          .requestor = window,
                          .selection = XA_PRIMARY,
                          .target = None,
                          .property = XA_PRIMARY,
                          .time = CurrentTime};
    XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&ready));
    XSync(display, False);
    return;
  }
  const Window source =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XClientMessageEvent message{};
  message.type = ClientMessage;
  message.window = window;
  message.format = 32;
  message.message_type = XInternAtom(display, "XdndEnter", False);
  message.data.l[0] = static_cast<long>(source);
  message.data.l[1] = 5L << 24;  // the protocol's version
  if (how == "list") {
    message.data.l[1] |= 1;  // more types than the message holds, listed on the source
    XChangeProperty(display, source, XInternAtom(display, "XdndTypeList", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&kUnknown), 1);
  } else {
    message.data.l[2] = static_cast<long>(kUnknown);
  }
  XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
  XSync(display, False);
}

// A message about the window, to it or to the root's window manager.
XClientMessageEvent messageAbout(Display* display, Window window, const char* type) {
  XClientMessageEvent message{};
  message.type = ClientMessage;
  message.window = window;
  message.format = 32;
  message.message_type = XInternAtom(display, type, False);
  return message;
}

int ask(Display* display, Window window, std::string_view how) {
  const Window root = DefaultRootWindow(display);
  if (how == "taskbar") {
    XClientMessageEvent message = messageAbout(display, window, "_NET_CLOSE_WINDOW");
    message.data.l[1] = 2;  // from a pager or task bar, on the player's behalf
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask,
               reinterpret_cast<XEvent*>(&message));
    XSync(display, False);
    return 0;
  }
  XClientMessageEvent message = messageAbout(display, window, "WM_PROTOCOLS");
  message.data.l[0] = static_cast<long>(
      XInternAtom(display, how == "close" ? "WM_DELETE_WINDOW" : "_NET_WM_PING", False));
  message.data.l[1] = CurrentTime;
  message.data.l[2] = static_cast<long>(window);
  // A ping's answer goes to the root, for its window manager, and to whoever listens there.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
  XSync(display, False);
  if (how == "close") return 0;
  for (int waited = 0; waited < 1000; waited += 10) {
    XEvent event;
    while (XCheckTypedWindowEvent(display, root, ClientMessage, &event)) {
      if (event.xclient.message_type == message.message_type &&
          static_cast<Window>(event.xclient.data.l[2]) == window) {
        std::printf("answered\n");
        return 0;
      }
    }
    usleep(10000);
  }
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  const std::string_view how = argc > 3 ? argv[3] : "";
  if (!((what == "panel" || what == "closer") && argc == 3) &&
      !(what == "dragger" && argc == 4 && (how == "message" || how == "list" || how == "drop")) &&
      !(what == "asker" && argc == 4 && (how == "close" || how == "taskbar" || how == "ping")) &&
      !((what == "sizes" || what == "managed" || what == "hoarder" || what == "framer" ||
         what == "sleeper" || what == "unmapper" || what == "witness") &&
        argc == 2)) {
    std::fprintf(stderr,
                 "usage: %s panel HEIGHT | closer WINDOW | dragger WINDOW message|list|drop | "
                 "asker WINDOW close|taskbar|ping | sizes | managed | hoarder | framer | sleeper | "
                 "unmapper | witness\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  XSetErrorHandler(quietly);
  if (what == "panel") panel(display, std::atoi(argv[2]));
  if (what == "closer") {
    closer(display, std::strtoul(argv[2], nullptr, 10));
    return 0;
  }
  if (what == "dragger") {
    // The source stays until the window has read what it lists.
    drag(display, std::strtoul(argv[2], nullptr, 10), how);
    ready();
    for (;;) pause();
  }
  if (what == "asker") return ask(display, std::strtoul(argv[2], nullptr, 10), how);
  if (what == "witness") witness(display);
  if (what == "managed") managed(display);
  if (what == "hoarder") hoarder(display);
  if (what == "framer") framer(display);
  if (what == "sleeper") sleeper(display);
  if (what == "unmapper") unmapper(display);
  sizes(display);
}
