#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Reports the tapped cell's colour as the stroke's picked colour; empty cells report nothing.
class EyedropperTool final : public BaseTool {
 public:
  EyedropperTool() : BaseTool("Eyedropper", "colorize", "I") {}

  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;
};

}  // namespace mosalint
