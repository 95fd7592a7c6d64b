#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Selects the 4-connected region of exactly the pressed cell's value.
class MagicWandTool final : public BaseTool {
 public:
  MagicWandTool() : BaseTool("Wand", "auto_fix_high", "W") {}

  bool paints() const override { return false; }
  bool selects() const override { return true; }
  Selection selectedCells(const PixelData& grid, Cell press, Cell) const override {
    return Selection::region(grid, press);
  }
  bool selectsAlongDrag() const override { return false; }
  StrokeEffect onCellTap(PixelData&, int, int, std::uint32_t) override { return {}; }
};

}  // namespace mosalint
