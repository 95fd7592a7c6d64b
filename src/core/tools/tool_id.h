#pragma once

namespace mosalint {

/// The editor's tools, in panel and shortcut order (P, E, B, I, H, M).
enum class ToolId { Pencil, Eraser, BucketFill, Eyedropper, Pan, Shift };

inline constexpr int kToolCount = 6;

}  // namespace mosalint
