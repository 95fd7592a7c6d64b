#pragma once

#include "core/tools/base_tool.h"

namespace mosalint {

/// Reports the tapped cell's colour as the stroke's picked colour: what the frame shows there,
/// every visible layer together; empty cells report nothing.
class EyedropperTool final : public BaseTool {
 public:
  EyedropperTool() : BaseTool("Eyedropper", "colorize", "I") {}

  bool paints() const override { return false; }
  /// Picks from the grid alone.
  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;
  /// A tap picks what the frame shows (the step's shown colour, else the grid's cell).
  StrokeEffect strokeCell(const StrokeStep& step, CellEvent event, Cell cell) override;
};

}  // namespace mosalint
