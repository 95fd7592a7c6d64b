#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mosalint {

/// The host's operating-system specifics: on Windows the console, COM, the title-bar colour and
/// the wide command line; elsewhere the defaults below, which do nothing beyond reading argv.
class HostPlatform {
 public:
  virtual ~HostPlatform() = default;

  /// The platform for this build.
  static std::unique_ptr<HostPlatform> create();

  /// First thing in the process (console attachment, COM start).
  virtual void beginProcess() {}
  /// The command line after the program's path, as UTF-8 texts in order.
  virtual std::vector<std::string> commandLineArguments(int argc, char** argv) const;
  /// The main window's native handle exists (title-bar colour).
  virtual void windowCreated(void* nativeWindow) { (void)nativeWindow; }
  /// Last thing before the process returns (COM end).
  virtual void endProcess() {}
};

}  // namespace mosalint
