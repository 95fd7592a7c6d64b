#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/win32/host_platform.h"

namespace mosalint {

inline void PrintTo(const WindowFrame& frame, std::ostream* out) {
  *out << "(" << frame.x << ", " << frame.y << ") " << frame.width << " x " << frame.height;
}

}  // namespace mosalint

namespace mosalint::win32_test {

/// One call of a window-attribute setter, as recordAttribute saw it.
struct AttributeCall {
  HWND window;
  DWORD attribute;
  DWORD size;
  BOOL value;
};

/// The calls recordAttribute has seen; tests clear it first.
std::vector<AttributeCall>& recordedAttributes();

/// Stands in for DwmSetWindowAttribute and records each call.
HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size);

/// Redirects this process's HKEY_CURRENT_USER to a new, empty key while it lives, so a test can
/// set "AppsUseLightTheme" without touching the user's own setting; the key is removed afterwards.
class PrivateCurrentUser {
 public:
  PrivateCurrentUser();
  ~PrivateCurrentUser();
  PrivateCurrentUser(const PrivateCurrentUser&) = delete;
  PrivateCurrentUser& operator=(const PrivateCurrentUser&) = delete;

  /// Sets "AppsUseLightTheme" under the Personalize key to a value of any registry type.
  void setAppsUseLightTheme(DWORD type, const void* data, DWORD size);
  void setAppsUseLightTheme(DWORD value) { setAppsUseLightTheme(REG_DWORD, &value, sizeof(value)); }
  /// Creates the Personalize key with no "AppsUseLightTheme" in it.
  void createEmptyPersonalizeKey();

 private:
  std::wstring m_path;
  HKEY m_key = nullptr;
};

/// A hidden top-level window of a class whose size is not limited to the screen (Wine's
/// off-screen display is small), destroyed with the object.
class TestWindow {
 public:
  TestWindow();
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return m_handle; }

 private:
  HWND m_handle = nullptr;
};

/// The path of this test program.
std::wstring selfPath();

}  // namespace mosalint::win32_test
