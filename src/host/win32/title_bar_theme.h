#pragma once

#include <windows.h>

#include <optional>

namespace mosalint {

/// The shape of DwmSetWindowAttribute, so a test can watch what would be set.
using WindowAttributeSetter = HRESULT(WINAPI*)(HWND window, DWORD attribute, LPCVOID value,
                                               DWORD size);

/// DWMWA_USE_IMMERSIVE_DARK_MODE, which older SDK headers do not name.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

/// The current user's "AppsUseLightTheme" as a 32-bit DWORD; nothing when it is missing or of
/// another type.
std::optional<DWORD> readAppsUseLightTheme();

/// Whether the title bar should be dark for an "AppsUseLightTheme" value: dark for 0, light for
/// any other value, and nothing (leave the title bar alone) when the value could not be read.
std::optional<bool> titleBarIsDark(std::optional<DWORD> appsUseLightTheme);

/// Sets window's title bar dark or light after the system's app colour mode, through setAttribute;
/// leaves it alone when the mode cannot be read.
void ApplyTitleBarTheme(HWND window, WindowAttributeSetter setAttribute);

}  // namespace mosalint
