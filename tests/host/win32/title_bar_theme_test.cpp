/*
 * Checks how the registry's light-or-dark setting becomes a title bar attribute. The first test
 * writes each form of the setting to a private registry root, then applies the theme with a
 * recording setter and inspects the calls it received. The second passes the real DWM setter and a
 * real window through the same function.
 */
#include "host/win32/title_bar_theme.h"

#include <dwmapi.h>
#include <gtest/gtest.h>

#include "test_support.h"

namespace mosalint {
namespace {

using win32_test::PrivateCurrentUser;
using win32_test::recordedAttributes;

// What ApplyTitleBarTheme sets for each form the setting can take in the registry: dark only
// for the DWORD 0, light for any other DWORD, nothing at all when no DWORD can be read.
TEST(TitleBarThemeTest, FollowsAppsUseLightTheme) {
  enum class Setting { kMissingKey, kMissingValue, kDword, kString, kBinary, kQword };
  const struct {
    const char* name;
    Setting setting;
    DWORD value;
    std::optional<BOOL> dark;
  } cases[] = {
      {"0: dark apps", Setting::kDword, 0, TRUE},
      {"1: light apps", Setting::kDword, 1, FALSE},
      {"2: any other value is light", Setting::kDword, 2, FALSE},
      {"no Personalize key", Setting::kMissingKey, 0, std::nullopt},
      {"no value", Setting::kMissingValue, 0, std::nullopt},
      {"a string \"0\"", Setting::kString, 0, std::nullopt},
      {"four binary bytes", Setting::kBinary, 0, std::nullopt},
      {"a QWORD 0", Setting::kQword, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Constructed anew for each case, so no value from the previous one is left, and it must exist
    // before the switch writes anything.
    PrivateCurrentUser user;
    switch (c.setting) {
      case Setting::kMissingKey:
        break;
      case Setting::kMissingValue:
        user.createEmptyPersonalizeKey();
        break;
      case Setting::kDword:
        user.setAppsUseLightTheme(c.value);
        break;
      case Setting::kString:
        // The digit and its terminator take four bytes, the size of a DWORD, so the size alone
        // cannot reject this value; its type has to.
        user.setAppsUseLightTheme(REG_SZ, L"0", 2 * sizeof(wchar_t));
        break;
      case Setting::kBinary:
        // The same four zero bytes as in the dark case, differing only in registry type.
        user.setAppsUseLightTheme(REG_BINARY, &c.value, 4);
        break;
      case Setting::kQword: {
        const unsigned long long zero = 0;
        user.setAppsUseLightTheme(REG_QWORD, &zero, sizeof(zero));
        break;
      }
    }
    // Compares only whether there is an answer; which answer it is shows in the recorded value
    // below.
    EXPECT_EQ(titleBarIsDark(readAppsUseLightTheme()).has_value(), c.dark.has_value());

    recordedAttributes().clear();
    // Not a real window: the recorder merely stores the handle.
    const HWND window = reinterpret_cast<HWND>(0x1234);
    ApplyTitleBarTheme(window, &win32_test::recordAttribute);
    if (!c.dark) {
      EXPECT_TRUE(recordedAttributes().empty());
      continue;
    }
    ASSERT_EQ(recordedAttributes().size(), 1u);
    const win32_test::AttributeCall call = recordedAttributes().front();
    EXPECT_EQ(call.window, window);
    EXPECT_EQ(call.attribute, 20u);  // DWMWA_USE_IMMERSIVE_DARK_MODE
    EXPECT_EQ(call.size, 4u);
    EXPECT_EQ(call.value, *c.dark);
  }
}

TEST(TitleBarThemeTest, TheSystemSetterAcceptsARealWindow) {
  PrivateCurrentUser user;
  user.setAppsUseLightTheme(0);
  win32_test::TestWindow window;
  ASSERT_NE(window.handle(), nullptr);
  // Whether the system honours the attribute is its own affair; the call must be safe.
  ApplyTitleBarTheme(window.handle(), &DwmSetWindowAttribute);
  EXPECT_TRUE(IsWindow(window.handle()));
}

}  // namespace
}  // namespace mosalint
