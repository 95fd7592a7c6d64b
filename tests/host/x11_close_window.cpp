// Asks every top-level window with the given title to close, the way a window manager does
// (WM_DELETE_WINDOW), on the display in $DISPLAY. Exit code 0 when at least one was asked.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "x11_windows.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TITLE\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_close_window: cannot open the display\n");
    return 2;
  }
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const int asked = mosalint::testing::forEachTitled(
      display, DefaultRootWindow(display), argv[1], [&](Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        return true;
      });
  XFlush(display);
  XCloseDisplay(display);
  if (asked == 0) std::fprintf(stderr, "x11_close_window: no window titled '%s'\n", argv[1]);
  return asked > 0 ? 0 : 1;
}
