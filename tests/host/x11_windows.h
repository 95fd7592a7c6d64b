#pragma once

// Finding the editor's top-level window on an X server, for the small X clients of the host tests.
#include <X11/Xlib.h>

#include <cstring>

namespace mosalint::testing {

/// The first child of parent titled title, or 0.
inline Window findByTitle(Display* display, Window parent, const char* title) {
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, title) == 0) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace mosalint::testing
