#pragma once

#include <windows.h>

#include "host/win32/host_platform.h"

namespace mosalint {

/// frame (in 96-DPI units) in physical pixels at dpi: each value times dpi / 96, truncated
/// toward zero.
WindowFrame scaledWindowFrame(const WindowFrame& frame, UINT dpi);

/// The effective DPI of monitor, 96 meaning 100 % scaling; 96 when the system cannot tell.
UINT monitorDpi(HMONITOR monitor);

/// Moves and sizes window (frame included) to frame scaled by the DPI of the monitor nearest to
/// the frame's unscaled origin, without showing, activating or restacking it. Returns the
/// rectangle asked for, in physical pixels.
WindowFrame placeWindow(HWND window, const WindowFrame& frame);

}  // namespace mosalint
