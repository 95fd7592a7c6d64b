/*
 * Tests how the main window's frame is scaled by DPI and applied to a window. Scaling is checked
 * against fixed tables, while placement is checked on a real hidden window against the same
 * scaling function.
 */
#include "host/win32/window_placement.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace mosalint {
namespace {

constexpr WindowFrame kMainWindow{10, 10, 1280, 720};

TEST(WindowPlacementTest, ScalesTheMainWindowForTheMonitorsDpiTruncatingProducts) {
  const struct {
    UINT dpi;
    WindowFrame frame;
  } cases[] = {
      {96, {10, 10, 1280, 720}},    // 100 %
      {120, {12, 12, 1600, 900}},   // 125 %: 12.5 -> 12
      {144, {15, 15, 1920, 1080}},  // 150 %
      {168, {17, 17, 2240, 1260}},  // 175 %: 17.5 -> 17
      {192, {20, 20, 2560, 1440}},  // 200 %
      {132, {13, 13, 1760, 990}},   // 137.5 %: 13.75 -> 13
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scaledWindowFrame(kMainWindow, c.dpi), c.frame) << c.dpi << " DPI";
  }
}

TEST(WindowPlacementTest, NoMonitorMeansNinetySixDpi) {
  // A null monitor must give 96, the DPI at which scaling leaves a frame unchanged.
  EXPECT_EQ(monitorDpi(nullptr), 96u);
}

TEST(WindowPlacementTest, PlacesAHiddenWindowForTheMonitorNearestItsOrigin) {
  win32_test::TestWindow window;
  ASSERT_NE(window.handle(), nullptr);
  const UINT dpi = monitorDpi(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST));
  const WindowFrame placed = placeWindow(window.handle(), kMainWindow);
  EXPECT_EQ(placed, scaledWindowFrame(kMainWindow, dpi)) << dpi << " DPI";

  RECT outer{};
  ASSERT_TRUE(GetWindowRect(window.handle(), &outer));
  // Reads the frame back from the system, because the returned value alone would not prove that
  // the window moved.
  EXPECT_EQ(
      (WindowFrame{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}),
      placed);
  EXPECT_FALSE(IsWindowVisible(window.handle()));
}

}  // namespace
}  // namespace mosalint
