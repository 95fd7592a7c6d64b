// This test program carries the editor's resources (tests/host/win32/CMakeLists.txt): the checks
// read them back the way Windows and the about dialog do.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>

#include "app/platform/app_info.h"
#include "host/icon/icon_art.h"
#include "test_support.h"

namespace mosalint {
namespace {

// Holds the version resource of the running program as one raw buffer, read from its file on disk.
// An empty buffer means that either the size query or the read failed, so a test must check bytes
// before it queries anything in the block.
struct VersionBlock {
  std::vector<unsigned char> bytes;

  VersionBlock() {
    const std::wstring path = win32_test::selfPath();
    DWORD ignored = 0;
    bytes.resize(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    if (!bytes.empty() &&
        !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(bytes.size()), bytes.data()))
      bytes.clear();
  }

  // Looks in a single language and code page table, so a string stored under any other table comes
  // back as "(missing)" too. The placeholder makes a failed lookup show up as a readable mismatch
  // in the comparison.
  std::wstring string(const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    // For strings the length is in characters, and value points into bytes rather than to a copy.
    if (!VerQueryValueW(bytes.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
      return L"(missing)";
    // The reported length counts the terminating null; keeping it would make the result one
    // character longer than the expected text and every comparison would fail.
    return std::wstring(value, wcsnlen(value, length));
  }
};

// Widens each char on its own, which is right only for ASCII text.
std::wstring wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::strlen(ascii));
}

TEST(ResourcesTest, VersionResourceNamesTheProductAndItsVersion) {
  VersionBlock block;
  ASSERT_FALSE(block.bytes.empty()) << "no version resource";

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root block is a structure inside block.bytes, so fixed is valid only as long as block
  // lives.
  ASSERT_TRUE(VerQueryValueW(block.bytes.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const WORD expected[4] = {MOSALINT_TEST_VERSION_NUMBERS};  // 1, 0, 6, 6
  // MAKELONG takes the low word first, hence the swapped indexes: 1, 0 gives 0x00010000 here, and
  // 6, 6 gives 0x00060006 for the low half below.
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(expected[1], expected[0])));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(expected[3], expected[2])));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(block.string(L"FileVersion"), wide(MOSALINT_TEST_PRODUCT_VERSION));
  EXPECT_EQ(block.string(L"ProductVersion"), wide(MOSALINT_TEST_PRODUCT_VERSION));
  EXPECT_EQ(block.string(L"FileDescription"), L"mosalint");
  EXPECT_EQ(block.string(L"InternalName"), L"mosalint");
  EXPECT_EQ(block.string(L"ProductName"), L"mosalint");
  EXPECT_EQ(block.string(L"OriginalFilename"), L"mosalint.exe");
}

TEST(ResourcesTest, AppInfoReadsTheVersionBeforeThePlus) {
  EXPECT_EQ(readProductVersion(), std::optional<std::string>(MOSALINT_TEST_PRODUCT_VERSION));
  std::optional<std::string> version;
  int answers = 0;
  // The callback writes to locals by reference, and the count of 1 is checked straight after the
  // call, so the answer has to arrive synchronously and exactly once.
  AppInfo::system()->getVersion([&](std::optional<std::string> answer) {
    ++answers;
    version = std::move(answer);
  });
  const std::string productVersion = MOSALINT_TEST_PRODUCT_VERSION;
  EXPECT_EQ(answers, 1);
  // Without a plus, find returns npos and substr keeps the whole string.
  EXPECT_EQ(version, productVersion.substr(0, productVersion.find('+')));  // "1.0.6"
}

#pragma pack(push, 2)
// Two-byte packing puts id at offset 12 and makes an entry 14 bytes, as in the resource; default
// alignment would pad it to 16.
struct GroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytesInResource;
  WORD id;
};
// Packing also keeps entries at offset 6 instead of 8. The array stands for count entries, so an
// index is valid only after count has been checked.
struct GroupIcon {
  WORD reserved;
  WORD type;
  WORD count;
  GroupIconEntry entries[1];
};
#pragma pack(pop)

// Searches the program's own module. The returned memory belongs to that module and is not freed
// by the caller; size is written only when the resource is found.
const void* resourceData(LPCWSTR name, LPCWSTR type, DWORD* size) {
  const HRSRC resource = FindResourceW(nullptr, name, type);
  if (resource == nullptr) return nullptr;
  *size = SizeofResource(nullptr, resource);
  return LockResource(LoadResource(nullptr, resource));
}

TEST(ResourcesTest, Icon101IsTheArtAt32By32With32Bits) {
  DWORD size = 0;
  const auto* group = static_cast<const GroupIcon*>(
      resourceData(MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, &size));
  ASSERT_NE(group, nullptr) << "no icon group 101";
  ASSERT_EQ(group->count, 1);
  const GroupIconEntry& entry = group->entries[0];
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.bitCount, 32);

  // The group holds only a directory; the pixels are a separate resource, found by the entry's id.
  // This call also replaces size with the image's size.
  const auto* image = static_cast<const unsigned char*>(
      resourceData(MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3) /* RT_ICON */, &size));
  ASSERT_NE(image, nullptr);
  BITMAPINFOHEADER header;
  std::memcpy(&header, image, sizeof(header));
  EXPECT_EQ(header.biWidth, 32);
  EXPECT_EQ(header.biHeight, 64);  // colour rows and mask rows
  EXPECT_EQ(header.biBitCount, 32);
  // Guards the reads below: a 40-byte header plus 4096 bytes of pixels. The mask rows that follow
  // are not compared.
  ASSERT_GE(size, sizeof(header) + 32 * 32 * 4);
  const std::vector<std::uint32_t> art = icon::iconArt();
  int different = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      std::uint32_t bgra;
      // The bitmap stores its bottom row first, so y = 0 of the art is row 31 of the image,
      // starting at byte 40 + 31 * 32 * 4 = 4008.
      std::memcpy(&bgra, image + sizeof(header) + ((31 - y) * 32 + x) * 4, 4);
      if (bgra != art[y * 32 + x]) ++different;
    }
  }
  EXPECT_EQ(different, 0);

  const HICON loaded = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(loaded, nullptr);
  // The icon was loaded without LR_SHARED, so the test owns it.
  if (loaded) DestroyIcon(loaded);
}

// The manifest as the system's loader took it: the process's default activation context.
TEST(ResourcesTest, ManifestRunsAsInvokerPerMonitorV2OnWindows10) {
  DWORD size = 0;
  ASSERT_NE(resourceData(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */, &size),
            nullptr)
      << "no manifest";

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, RunlevelInformationInActivationContext, &runLevel,
                           sizeof(runLevel), &written));
  EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(runLevel.UiAccess, 0u);

  wchar_t awareness[64] = {};
  // The buffer size is passed in characters here, not in bytes.
  ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr,
                                   L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                   L"dpiAwareness", awareness, 64, &written));
  EXPECT_STREQ(awareness, L"PerMonitorV2");
  // Wine reports per-monitor v2 as plain per-monitor awareness, so the check stops there.
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);

  // The layout of the compatibility list grew between SDKs; look for the identifier's bytes.
  unsigned char compatibility[1024] = {};
  ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, CompatibilityInformationInActivationContext,
                           compatibility, sizeof(compatibility), &written));
  const GUID windows10 = {
      0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
  bool listed = false;
  // Tries every byte offset, so neither alignment nor entry size matters. Adding on the left
  // avoids the unsigned wraparound that written - sizeof(GUID) would give for a short result.
  for (SIZE_T at = 0; at + sizeof(GUID) <= written; ++at)
    listed = listed || std::memcmp(compatibility + at, &windows10, sizeof(GUID)) == 0;
  EXPECT_TRUE(listed) << "Windows 10 is not among the supported systems";
}

}  // namespace
}  // namespace mosalint
