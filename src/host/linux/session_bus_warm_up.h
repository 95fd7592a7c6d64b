#pragma once

#include <thread>

namespace mosalint {

/// Connects to the desktop's session bus on a thread of its own while the window is built. The
/// toolkit's accessibility bridge asks for that bus when the first widget names itself (a label's
/// text, a button's tooltip) and waits for the answer on the UI thread, also where no bus runs and
/// the lookup fails; started early, the answer is ready by then. Made once the application object
/// exists; waits for the lookup when it goes.
class SessionBusWarmUp {
 public:
  SessionBusWarmUp();
  ~SessionBusWarmUp();

  SessionBusWarmUp(const SessionBusWarmUp&) = delete;
  SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

 private:
  std::thread m_lookup;
};

}  // namespace mosalint
