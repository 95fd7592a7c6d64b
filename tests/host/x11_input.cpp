// Mouse and keyboard input for a top-level window, on the display in $DISPLAY, through the XTest
// extension (as if from the real devices):
//   x11_input TITLE stroke X1 Y1 X2 Y2   a left-button drag from one window point to the other
//   x11_input TITLE key KEYSYM           one key typed into the window (KEYSYM as in "Return")
// Exit code 0 when the window was found and the input sent.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "x11_windows.h"

namespace {

using mosalint::testing::findShownWindow;

void pause() {
  const timespec step{0, 20 * 1000 * 1000};
  nanosleep(&step, nullptr);
}

// Moves the pointer to a point of the window.
void moveTo(Display* display, Window window, int x, int y) {
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
  XSync(display, False);
  pause();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TITLE stroke X1 Y1 X2 Y2 | TITLE key KEYSYM\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "x11_input: the display has no XTest extension\n");
    return 2;
  }
  XWindowAttributes attributes{};
  const Window window = findShownWindow(display, argv[1], attributes);
  if (!window) {
    XCloseDisplay(display);
    return 1;
  }
  int code = 0;
  if (std::strcmp(argv[2], "stroke") == 0 && argc == 7) {
    const int x1 = std::atoi(argv[3]);
    const int y1 = std::atoi(argv[4]);
    const int x2 = std::atoi(argv[5]);
    const int y2 = std::atoi(argv[6]);
    moveTo(display, window, x1, y1);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i)
      moveTo(display, window, x1 + (x2 - x1) * i / kSteps, y1 + (y2 - y1) * i / kSteps);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
  } else if (std::strcmp(argv[2], "key") == 0 && argc == 4) {
    const KeySym symbol = XStringToKeysym(argv[3]);
    const KeyCode key = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (key == 0) {
      std::fprintf(stderr, "x11_input: no key %s\n", argv[3]);
      code = 2;
    } else {
      // Into the window: the pointer over it and the input focus on it.
      moveTo(display, window, attributes.width / 2, attributes.height / 2);
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
      XSync(display, False);
      pause();
      XTestFakeKeyEvent(display, key, True, CurrentTime);
      XTestFakeKeyEvent(display, key, False, CurrentTime);
    }
  } else {
    std::fprintf(stderr, "x11_input: '%s' with %d arguments is no input\n", argv[2], argc - 3);
    code = 2;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return code;
}
