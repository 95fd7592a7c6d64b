#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mosalint {

/// A top-level window's outer rectangle, frame included, in 96-DPI units.
struct WindowFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const WindowFrame&) const = default;
};

/// The host's operating-system specifics: on Windows the console, COM, the wide command line, the
/// window's DPI-scaled rectangle and its title-bar colour; elsewhere the defaults below, which do
/// nothing beyond reading argv. Standard C++ only, so the Windows side builds without the toolkit.
class HostPlatform {
 public:
  virtual ~HostPlatform() = default;

  /// The platform for this build.
  static std::unique_ptr<HostPlatform> create();

  /// First thing in the process, before the toolkit starts (console attachment, COM start).
  virtual void beginProcess() {}
  /// The command line after the program's path, as UTF-8 texts in order.
  virtual std::vector<std::string> commandLineArguments(int argc, char** argv) const;
  /// The main window's native window exists and is still hidden. On Windows it is moved and sized
  /// to frame scaled by the DPI of the monitor nearest to the frame's origin, and its title bar
  /// follows the system's app colour mode; elsewhere the toolkit's geometry stays.
  virtual void windowCreated(void* nativeWindow, const WindowFrame& frame) {
    (void)nativeWindow;
    (void)frame;
  }
  /// A project file was opened or saved (path in UTF-8): on Windows it goes to the system's
  /// recent documents, which the task bar's jump list shows; true when the platform took it,
  /// false where the desktop's own list is kept otherwise (Linux).
  virtual bool noteRecentFile(const std::string& path) {
    (void)path;
    return false;
  }
  /// A native message reached the toolkit (on Windows an MSG*). The platform may react to it but
  /// never consumes it.
  virtual void nativeMessage(void* message) { (void)message; }
  /// Last thing before the process returns (COM end).
  virtual void endProcess() {}
};

}  // namespace mosalint
