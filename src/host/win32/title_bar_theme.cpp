/*
 * Reads the user's app colour mode from the registry and passes it on to a window's title bar
 * through the caller's setter. An unreadable value travels on as an empty optional, and the setter
 * is then not called.
 */
#include "host/win32/title_bar_theme.h"

namespace mosalint {

std::optional<DWORD> readAppsUseLightTheme() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS status = RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

std::optional<bool> titleBarIsDark(std::optional<DWORD> appsUseLightTheme) {
  if (!appsUseLightTheme) return std::nullopt;
  return *appsUseLightTheme == 0;
}

void ApplyTitleBarTheme(HWND window, WindowAttributeSetter setAttribute) {
  const std::optional<bool> dark = titleBarIsDark(readAppsUseLightTheme());
  if (!dark) return;
  // The attribute takes a four-byte BOOL, so the bool is widened before its address and size are
  // handed over.
  const BOOL useDarkMode = *dark ? TRUE : FALSE;
  // Systems before Windows 10 20H1 refuse the attribute; their title bar simply stays as it is.
  setAttribute(window, kImmersiveDarkModeAttribute, &useDarkMode, sizeof(useDarkMode));
}

}  // namespace mosalint
