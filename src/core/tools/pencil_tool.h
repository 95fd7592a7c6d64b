#pragma once

#include "core/tools/freehand_tool.h"

namespace mosalint {

/// Paints the cell with the drawing colour, on tap and drag; colour 0 paints nothing.
class PencilTool final : public FreehandTool {
 public:
  PencilTool() : FreehandTool("Pencil", "edit", "P") {}
  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;
  StrokeEffect onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) override;
};

}  // namespace mosalint
