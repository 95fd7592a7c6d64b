/*
 * Provides what the Windows host tests share: a recorder for window attributes, a temporary
 * registry root and a hidden window. The recorder appends to one list for the whole process, so
 * calls from earlier tests stay in it until a test clears it. The registry and window objects do
 * their work in constructor and destructor, and report setup failures as test failures.
 */
#include "test_support.h"

#include <gtest/gtest.h>

namespace mosalint::win32_test {
namespace {

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The default handling limits a window to roughly the screen size, which would cut down the large
// frames that the placement tests ask for.
LRESULT CALLBACK unlimitedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMaxTrackSize = POINT{100000, 100000};
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::vector<AttributeCall>& recordedAttributes() {
  static std::vector<AttributeCall> calls;
  return calls;
}

HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  // A value of any other size is recorded as -1, which equals neither TRUE nor FALSE.
  const BOOL flag = size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1;
  recordedAttributes().push_back({window, attribute, size, flag});
  return S_OK;
}

PrivateCurrentUser::PrivateCurrentUser()
    : m_path(L"Software\\MosalintTests\\" + std::to_wstring(GetCurrentProcessId())) {
  // Process ids are reused, so a key left by a run that ended early could still hold values.
  RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &m_key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_key), ERROR_SUCCESS);
}

PrivateCurrentUser::~PrivateCurrentUser() {
  // The redirection must end first: m_path is relative to the real HKEY_CURRENT_USER, and the
  // deletions below would otherwise search inside the private key.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(m_key);
  RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER,
                L"Software\\MosalintTests");  // only when no other test's is left
}

void PrivateCurrentUser::setAppsUseLightTheme(DWORD type, const void* data, DWORD size) {
  // Creates the Personalize key when it is absent. A failed assertion leaves only this method, and
  // the calling test goes on.
  ASSERT_EQ(
      RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", type, data, size),
      ERROR_SUCCESS);
}

void PrivateCurrentUser::createEmptyPersonalizeKey() {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TestWindow::TestWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = unlimitedWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"MosalintTestWindow";
  RegisterClassW(&windowClass);  // fails harmlessly when a previous test registered it
  m_handle = CreateWindowExW(0, L"MosalintTestWindow", L"mosalint test", WS_OVERLAPPEDWINDOW, 0, 0,
                             200, 100, nullptr, nullptr, instance, nullptr);
  EXPECT_NE(m_handle, nullptr) << "CreateWindowExW failed: " << GetLastError();
}

TestWindow::~TestWindow() {
  if (m_handle) DestroyWindow(m_handle);
}

std::wstring selfPath() {
  std::wstring path(32768, L'\0');
  // The returned length excludes the terminator, so this trims the buffer to the path itself; a
  // failure returns 0 and gives an empty string.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

}  // namespace mosalint::win32_test
