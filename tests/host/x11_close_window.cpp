// Asks every top-level window with the given title to close, the way a window manager does
// (WM_DELETE_WINDOW), on the display in $DISPLAY. Exit code 0 when at least one was asked.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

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
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  int asked = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name) {
        if (std::strcmp(name, argv[1]) == 0) {
          XEvent event{};
          event.xclient.type = ClientMessage;
          event.xclient.window = children[i];
          event.xclient.message_type = protocols;
          event.xclient.format = 32;
          event.xclient.data.l[0] = static_cast<long>(deleteWindow);
          event.xclient.data.l[1] = CurrentTime;
          XSendEvent(display, children[i], False, NoEventMask, &event);
          ++asked;
        }
        XFree(name);
      }
    }
    if (children) XFree(children);
  }
  XFlush(display);
  XCloseDisplay(display);
  if (asked == 0) std::fprintf(stderr, "x11_close_window: no window titled '%s'\n", argv[1]);
  return asked > 0 ? 0 : 1;
}
