#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Clears the cell, on tap and drag; the colour is ignored.
class EraserTool final : public BaseTool {
 public:
  EraserTool() : BaseTool("Eraser", "cleaning_services", "E") {}
  void onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;
  void onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) override;
};

}  // namespace mosalint
