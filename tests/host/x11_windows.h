#pragma once

// Finding the editor's top-level window on an X server, for the small X clients of the host tests.
#include <X11/Xlib.h>

#include <cstring>

namespace mosalint::testing {

/// Calls found(window) for each child of parent titled title, in stacking order, until it returns
/// false; returns how many were found.
template <typename Found>
int forEachTitled(Display* display, Window parent, const char* title, Found found) {
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  int matches = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  bool more = true;
  for (unsigned int i = 0; i < count && more; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, title) == 0) {
        ++matches;
        more = found(children[i]);
      }
      XFree(name);
    }
  }
  if (children) XFree(children);
  return matches;
}

/// The first child of parent titled title, or 0.
inline Window findByTitle(Display* display, Window parent, const char* title) {
  Window first = 0;
  forEachTitled(display, parent, title, [&first](Window window) {
    first = window;
    return false;
  });
  return first;
}

/// The top-level window titled title when it is shown (mapped and viewable), with its
/// attributes; 0 otherwise.
inline Window findShownWindow(Display* display, const char* title, XWindowAttributes& attributes) {
  const Window window = findByTitle(display, DefaultRootWindow(display), title);
  if (!window || !XGetWindowAttributes(display, window, &attributes) ||
      attributes.map_state != IsViewable) {
    return 0;
  }
  return window;
}

}  // namespace mosalint::testing
