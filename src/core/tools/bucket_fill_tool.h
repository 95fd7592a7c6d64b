#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Fills the 4-connected area of exactly the tapped cell's value with the drawing colour.
class BucketFillTool final : public BaseTool {
 public:
  BucketFillTool() : BaseTool("Bucket Fill", "format_color_fill", "B") {}

  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;

  /// Breadth-first fill from (col, row) over cells holding target, painting each once with
  /// setPixel; nothing when the start lies outside the grid.
  static void floodFill(PixelData& pixelData, int col, int row, std::uint32_t target,
                        std::uint32_t fill);
};

}  // namespace mosalint
