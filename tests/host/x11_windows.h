#pragma once

// Finding the editor's top-level window on an X server, for the small X clients of the host tests.
#include <X11/Xlib.h>

#include <cstring>
#include <string>

namespace mosalint::testing {

/// Whether a window's name is title, or a title that names a file before it ("red.json —
/// mosalint", "Untitled • — mosalint"), as the editor's window does once a file is open or there
/// is unsaved work.
inline bool isTitled(const char* name, const char* title) {
  if (std::strcmp(name, title) == 0) return true;
  static constexpr const char kSeparator[] = " \xE2\x80\x94 ";  // " — " in UTF-8
  const std::size_t nameLength = std::strlen(name);
  const std::size_t tailLength = std::strlen(kSeparator) + std::strlen(title);
  if (nameLength <= tailLength) return false;
  const char* tail = name + nameLength - tailLength;
  return std::strncmp(tail, kSeparator, std::strlen(kSeparator)) == 0 &&
         std::strcmp(tail + std::strlen(kSeparator), title) == 0;
}

/// A window's name in UTF-8: _NET_WM_NAME, which Qt sets for every title, or else WM_NAME (which
/// XFetchName reads only while the title is Latin-1); empty for none.
inline std::string windowName(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long length = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &length,
                         &after, &data) == Success &&
      data) {
    if (type == utf8 && format == 8) name.assign(reinterpret_cast<const char*>(data), length);
    XFree(data);
  }
  if (!name.empty()) return name;
  char* fetched = nullptr;
  if (XFetchName(display, window, &fetched) && fetched) {
    name = fetched;
    XFree(fetched);
  }
  return name;
}

/// Calls found(window) for each child of parent titled title (see isTitled), in stacking order,
/// until it returns false; returns how many were found.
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
    if (isTitled(windowName(display, children[i]).c_str(), title)) {
      ++matches;
      more = found(children[i]);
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
