#pragma once

#include <windows.h>
// dwmapi.h needs the declarations of windows.h first.
#include <dwmapi.h>

#include "host/win32/host_platform.h"
#include "host/win32/title_bar_theme.h"

namespace mosalint {

/// The host's Windows specifics in plain Win32: the console, a single-threaded COM apartment for
/// the main thread, the wide command line, the main window's DPI-scaled rectangle and a title bar
/// that follows the system's app colour mode, also when the user switches it.
class Win32HostPlatform final : public HostPlatform {
 public:
  /// setTitleBarAttribute: DwmSetWindowAttribute, or a recorder in tests.
  explicit Win32HostPlatform(WindowAttributeSetter setTitleBarAttribute = &DwmSetWindowAttribute);

  void beginProcess() override;
  /// CommandLineArgumentsUtf8: the wide command line, not argv, which holds only what the current
  /// code page can spell.
  std::vector<std::string> commandLineArguments(int argc, char** argv) const override;
  void windowCreated(void* nativeWindow, const WindowFrame& frame) override;
  /// SHAddToRecentDocs, which also fills the jump list's "Recent" category.
  bool noteRecentFile(const std::string& path) override;
  /// On WM_DWMCOLORIZATIONCOLORCHANGED to the main window, sets its title bar again.
  void nativeMessage(void* message) override;
  void endProcess() override;

 private:
  WindowAttributeSetter m_setTitleBarAttribute;
  HWND m_mainWindow = nullptr;
  bool m_comInitialized = false;
};

}  // namespace mosalint
