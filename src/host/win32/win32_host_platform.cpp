/*
 * Carries out the host's hooks on Windows, mostly by handing them to helpers, and keeps what later
 * calls need: the main window's handle and whether COM was started. beginProcess and endProcess
 * must run on the same thread, because COM is initialised per thread. nativeMessage reacts only
 * once windowCreated has stored the handle.
 */
#include "host/win32/win32_host_platform.h"

#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "host/win32/command_line.h"
#include "host/win32/console.h"
#include "host/win32/window_placement.h"

namespace mosalint {

Win32HostPlatform::Win32HostPlatform(WindowAttributeSetter setTitleBarAttribute)
    : m_setTitleBarAttribute(setTitleBarAttribute) {}

void Win32HostPlatform::beginProcess() {
  attachConsole();
  // S_FALSE (already initialised the same way) also needs its CoUninitialize; a thread that is
  // in another apartment already is left as it is.
  m_comInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

std::vector<std::string> Win32HostPlatform::commandLineArguments(int, char**) const {
  return CommandLineArgumentsUtf8();
}

void Win32HostPlatform::windowCreated(void* nativeWindow, const WindowFrame& frame) {
  m_mainWindow = static_cast<HWND>(nativeWindow);
  placeWindow(m_mainWindow, frame);
  ApplyTitleBarTheme(m_mainWindow, m_setTitleBarAttribute);
}

bool Win32HostPlatform::noteRecentFile(const std::string& path) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  // An empty path and one that is not valid UTF-8 both measure 0; nothing is added, yet the answer
  // stays true.
  if (length <= 0) return true;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      wide.data(), length);
  // The shell expects backslashes: "C:/art/a.txt" is handed over as "C:\art\a.txt".
  for (wchar_t& character : wide)
    if (character == L'/') character = L'\\';
  SHAddToRecentDocs(SHARD_PATHW, wide.c_str());
  return true;
}

void Win32HostPlatform::nativeMessage(void* message) {
  const MSG* msg = static_cast<const MSG*>(message);
  // Messages posted to a thread carry a null hwnd, which would equal m_mainWindow before the
  // window exists; hence the null test.
  if (msg != nullptr && msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && m_mainWindow != nullptr &&
      msg->hwnd == m_mainWindow)
    ApplyTitleBarTheme(m_mainWindow, m_setTitleBarAttribute);
}

void Win32HostPlatform::endProcess() {
  if (m_comInitialized) CoUninitialize();
  // Cleared so that a second call does not end COM twice.
  m_comInitialized = false;
}

}  // namespace mosalint
