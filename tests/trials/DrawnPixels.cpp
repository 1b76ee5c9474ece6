// Tells how much of a window the screen shows drawn: the share of its pixels on the screen, in per
// cent, that are not black, which is all that a window shows before its first frame. Prints 0 for a
// window wholly off the screen. Usage: vesk_drawn_pixels WINDOW, the X window's number as xdotool
// gives it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Xlib would print and end the program on a window that is gone.
int quietly(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  XSetErrorHandler(quietly);
  const Window window = std::strtoul(argv[1], nullptr, 0);
  // From the screen itself, since the part of a window beyond it holds nothing to read.
  const Window root = DefaultRootWindow(display);
  XWindowAttributes screen{};
  XWindowAttributes attributes{};
  int left = 0;
  int top = 0;
  Window child = 0;
  XImage* image = nullptr;
  if (XGetWindowAttributes(display, root, &screen) &&
      XGetWindowAttributes(display, window, &attributes) &&
      XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child)) {
    const int right = std::min(left + attributes.width, screen.width);
    const int bottom = std::min(top + attributes.height, screen.height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right <= left || bottom <= top) {
      std::printf("0\n");
      return 0;
    }
    image = XGetImage(display, root, left, top, right - left, bottom - top, AllPlanes, ZPixmap);
  }
  if (!image) {
    std::fprintf(stderr, "cannot read window %s\n", argv[1]);
    XCloseDisplay(display);
    return 2;
  }
  long long drawn = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) drawn += XGetPixel(image, x, y) != 0 ? 1 : 0;
  }
  std::printf("%lld\n", 100 * drawn / (static_cast<long long>(image->width) * image->height));
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
