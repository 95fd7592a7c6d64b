#pragma once

#include "core/tools/freehand_tool.h"

namespace mosalint {

/// Clears the cell, on tap and drag; the colour is ignored.
class EraserTool final : public FreehandTool {
 public:
  EraserTool() : FreehandTool("Eraser", "cleaning_services", "E") {}
  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;
  StrokeEffect onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) override;
};

}  // namespace mosalint
