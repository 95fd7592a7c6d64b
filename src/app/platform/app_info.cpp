/*
 * Supplies the application's version and the address of its page of apps. SystemAppInfo takes the
 * raw product version from readProductVersion, cuts it with versionFromProductVersion and hands it
 * to the caller's callback. On Windows the raw text is read from the executable's version
 * resource; elsewhere it is a macro set by the build.
 */
#include "app/platform/app_info.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <wchar.h>
#include <windows.h>

#include <vector>
#endif

#ifndef MOSALINT_MORE_APPS_URL
#error "MOSALINT_MORE_APPS_URL (the about dialog's page) is set by the build"
#endif

namespace mosalint {
namespace {

class SystemAppInfo final : public AppInfo {
 public:
  // The callback runs once, before getVersion returns. It gets nullopt when the version could not
  // be read, and an empty string when the resource holds no product version.
  void getVersion(VersionCallback done) override {
    // The version resource is part of the executable already in memory: reading it takes
    // microseconds, so the answer comes at once.
    const std::optional<std::string> productVersion = readProductVersion();
    if (!productVersion) {
      done(std::nullopt);
      return;
    }
    done(versionFromProductVersion(*productVersion));
  }
};

#ifdef _WIN32
std::string utf8Of(const wchar_t* text, std::size_t length) {
  // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered before the
  // call.
  if (length == 0) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

// Fills the digits from the last to the first, keeping leading zeros: 0x0409 gives "0409".
std::wstring hex4(WORD value) {
  std::wstring digits(4, L'0');
  for (int i = 3; i >= 0; --i, value >>= 4)
    digits[i] = L"0123456789abcdef"[value & 0xF];
  return digits;
}

std::wstring executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A result that fills the whole buffer means the path was cut, so only a shorter one is
    // complete. The buffer grows from 260 to 520, 1040 and so on.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // the path was cut: try again with more room
  }
}
#endif

}  // namespace

std::unique_ptr<AppInfo> AppInfo::system() {
  return std::make_unique<SystemAppInfo>();
}

// Drops the build part: "1.0.6+6" becomes "1.0.6". Without a plus sign, find returns npos and the
// whole text is kept.
std::string versionFromProductVersion(std::string_view productVersion) {
  return std::string(productVersion.substr(0, productVersion.find('+')));
}

#ifdef _WIN32
std::optional<std::string> readProductVersion() {
  const std::wstring path = executablePath();
  if (path.empty()) return std::nullopt;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;

  // The string table is named after a language and code page: those the resource lists first,
  // then US English in UTF-16, the usual one.
  std::vector<std::wstring> tables;
  struct Translation {
    WORD language;
    WORD codePage;
  };
  // VerQueryValueW returns pointers into block, so they need no freeing but must not outlive it;
  // the version text is copied out before the function returns.
  Translation* translations = nullptr;
  UINT translationBytes = 0;
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                     reinterpret_cast<void**>(&translations), &translationBytes)) {
    for (UINT i = 0; i < translationBytes / sizeof(Translation); ++i)
      tables.push_back(hex4(translations[i].language) + hex4(translations[i].codePage));
  }
  tables.emplace_back(L"040904b0");
  for (const std::wstring& table : tables) {
    const std::wstring key = L"\\StringFileInfo\\" + table + L"\\ProductVersion";
    wchar_t* value = nullptr;
    UINT length = 0;
    // The reported length can include the closing null, which wcsnlen leaves out of the converted
    // text.
    if (VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) &&
        value != nullptr)
      return utf8Of(value, wcsnlen(value, length));
  }
  return std::string();
}
#else
std::optional<std::string> readProductVersion() {
#ifndef MOSALINT_PRODUCT_VERSION
#error "MOSALINT_PRODUCT_VERSION (the product version, e.g. 1.0.6+6) is set by the build"
#endif
  return std::string(MOSALINT_PRODUCT_VERSION);
}
#endif

std::string_view moreAppsUrl() {
  return MOSALINT_MORE_APPS_URL;
}

}  // namespace mosalint
