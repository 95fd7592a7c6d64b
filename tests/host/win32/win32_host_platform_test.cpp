/*
 * Exercises the Windows platform object through the calls an application makes: creation, process
 * start and end, window creation and native messages. The window test injects the recording
 * attribute setter, so the shared list of calls shows when the title bar was set and to what.
 */
#include "host/win32/win32_host_platform.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include "host/win32/window_placement.h"
#include "test_support.h"

namespace mosalint {
namespace {

using win32_test::recordedAttributes;

TEST(Win32HostPlatformTest, TheWindowsPlatformIsTheOneCreated) {
  EXPECT_NE(dynamic_cast<Win32HostPlatform*>(HostPlatform::create().get()), nullptr);
}

TEST(Win32HostPlatformTest, MainThreadIsASingleThreadedApartmentUntilTheProcessEnds) {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  // COM must not yet be initialized on this thread, or the last check could not show that
  // endProcess undid beginProcess.
  ASSERT_EQ(CoGetApartmentType(&type, &qualifier), CO_E_NOTINITIALIZED);

  Win32HostPlatform platform;
  platform.beginProcess();
  ASSERT_EQ(CoGetApartmentType(&type, &qualifier), S_OK);
  // The first single-threaded apartment of a process is reported as the main one; either kind
  // passes.
  EXPECT_TRUE(type == APTTYPE_MAINSTA || type == APTTYPE_STA) << type;
  platform.endProcess();
  EXPECT_EQ(CoGetApartmentType(&type, &qualifier), CO_E_NOTINITIALIZED);
}

TEST(Win32HostPlatformTest, PlacesTheMainWindowAndKeepsItsTitleBarWithTheSystemColours) {
  win32_test::PrivateCurrentUser user;
  user.setAppsUseLightTheme(0);
  win32_test::TestWindow window;
  win32_test::TestWindow otherWindow;
  ASSERT_NE(window.handle(), nullptr);
  recordedAttributes().clear();

  Win32HostPlatform platform(&win32_test::recordAttribute);
  const WindowFrame frame{10, 10, 1280, 720};
  platform.windowCreated(window.handle(), frame);
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(window.handle(), &outer));
  // The expected frame follows the display the test runs on: 1280 x 720 at 96 DPI, 1600 x 900 at
  // 120.
  const UINT dpi = monitorDpi(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST));
  EXPECT_EQ(
      (WindowFrame{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}),
      scaledWindowFrame(frame, dpi));
  EXPECT_FALSE(IsWindowVisible(window.handle()));
  ASSERT_EQ(recordedAttributes().size(), 1u);
  EXPECT_EQ(recordedAttributes()[0].window, window.handle());
  EXPECT_EQ(recordedAttributes()[0].value, TRUE);

  // The user switches apps to light: the system's broadcast to the window sets the bar again.
  user.setAppsUseLightTheme(1);
  // Each of these two messages is wrong in one way, the first in its window and the second in its
  // kind, so the count must stay at 1 although the setting has already changed.
  MSG toOtherWindow{otherWindow.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, 0, {}};
  MSG otherMessage{window.handle(), WM_SETTINGCHANGE, 0, 0, 0, {}};
  platform.nativeMessage(&toOtherWindow);
  platform.nativeMessage(&otherMessage);
  EXPECT_EQ(recordedAttributes().size(), 1u);
  // Window and kind both match now, so the setting is read again and the new value 1 is recorded
  // as FALSE.
  MSG colorsChanged{window.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, 0, {}};
  platform.nativeMessage(&colorsChanged);
  ASSERT_EQ(recordedAttributes().size(), 2u);
  EXPECT_EQ(recordedAttributes()[1].window, window.handle());
  EXPECT_EQ(recordedAttributes()[1].attribute, 20u);
  EXPECT_EQ(recordedAttributes()[1].value, FALSE);
}

}  // namespace
}  // namespace mosalint
