#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Fills the 4-connected area of exactly the tapped cell's value with the drawing colour, and
/// the areas of the cell's reflections when mirror axes are on.
class BucketFillTool final : public BaseTool {
 public:
  BucketFillTool() : BaseTool("Bucket Fill", "format_color_fill", "B") {}

  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;

  /// Span fill from (col, row) over the 4-connected cells holding exactly target; the start cell
  /// is painted whatever it holds, and revision advances once per painted cell. Nothing when the
  /// start lies outside the grid.
  static void floodFill(PixelData& pixelData, int col, int row, std::uint32_t target,
                        std::uint32_t fill);
};

}  // namespace mosalint
