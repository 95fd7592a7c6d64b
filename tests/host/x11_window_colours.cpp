// Reads what a top-level window shows, on the display in $DISPLAY: prints the colour at a point
// of the window and how many of its pixels have each colour asked for, one line each:
//   x11_window_colours TITLE X Y [RRGGBB...]  ->  at RRGGBB, then RRGGBB COUNT lines.
// Exit code 0 when the window was found and read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "x11_windows.h"

namespace {

using mosalint::testing::findShownWindow;

unsigned long rgbOf(XImage* image, int x, int y) {
  const unsigned long pixel = XGetPixel(image, x, y);
  const auto channel = [pixel](unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return (pixel >> shift) & 0xFF;
  };
  return channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
         channel(image->blue_mask);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TITLE X Y [RRGGBB...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XWindowAttributes attributes{};
  const Window window = findShownWindow(display, argv[1], attributes);
  if (!window) {
    XCloseDisplay(display);
    return 1;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) {
    XCloseDisplay(display);
    return 1;
  }
  std::printf("at %06lx\n", rgbOf(image, std::atoi(argv[2]), std::atoi(argv[3])));
  std::vector<unsigned long> wanted;
  for (int i = 4; i < argc; ++i)
    wanted.push_back(std::strtoul(argv[i], nullptr, 16));
  std::vector<long> counts(wanted.size(), 0);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long rgb = rgbOf(image, x, y);
      for (std::size_t i = 0; i < wanted.size(); ++i)
        counts[i] += rgb == wanted[i];
    }
  }
  for (std::size_t i = 0; i < wanted.size(); ++i)
    std::printf("%06lx %ld\n", wanted[i], counts[i]);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
