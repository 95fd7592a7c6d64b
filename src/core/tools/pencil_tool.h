#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Paints the cell with the drawing colour, on tap and drag; colour 0 paints nothing.
class PencilTool final : public BaseTool {
 public:
  PencilTool() : BaseTool("Pencil", "edit", "P") {}
  void onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;
  void onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) override;
};

}  // namespace mosalint
