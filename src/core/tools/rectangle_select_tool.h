#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Selects the rectangle from the press cell to the cell the drag reaches, both included.
class RectangleSelectTool final : public BaseTool {
 public:
  RectangleSelectTool() : BaseTool("Select", "highlight_alt", "S") {}

  bool paints() const override { return false; }
  bool selects() const override { return true; }
  Selection selectedCells(const PixelData& grid, Cell press, Cell cell) const override;
  StrokeEffect onCellTap(PixelData&, int, int, std::uint32_t) override { return {}; }
};

}  // namespace mosalint
