/*
 * Places a window whose frame is given in 96-DPI units: the monitor nearest to the frame's origin
 * gives the DPI, and the frame scaled by it is what the system is asked for.
 */
#include "host/win32/window_placement.h"

#include <shellscalingapi.h>

namespace mosalint {

WindowFrame scaledWindowFrame(const WindowFrame& frame, UINT dpi) {
  // At 144 DPI the scale is 1.5: a width of 801 becomes 1201, and an x of -5 becomes -7.
  const double scale = dpi / 96.0;
  const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
  return {scaled(frame.x), scaled(frame.y), scaled(frame.width), scaled(frame.height)};
}

UINT monitorDpi(HMONITOR monitor) {
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (monitor == nullptr || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) ||
      dpiX == 0)
    return 96;
  return dpiX;
}

WindowFrame placeWindow(HWND window, const WindowFrame& frame) {
  const HMONITOR monitor = MonitorFromPoint(POINT{frame.x, frame.y}, MONITOR_DEFAULTTONEAREST);
  const WindowFrame scaled = scaledWindowFrame(frame, monitorDpi(monitor));
  SetWindowPos(window, nullptr, scaled.x, scaled.y, scaled.width, scaled.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return scaled;
}

}  // namespace mosalint
