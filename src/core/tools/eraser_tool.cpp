/*
 * Writes 0 into the single cell under a tap or drag, whatever the colour; a cell off the grid
 * changes nothing and reports nothing.
 */
#include "core/tools/eraser_tool.h"

namespace mosalint {

StrokeEffect EraserTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t) {
  if (!pixelData.contains(col, row)) return {};
  pixelData.setPixel(col, row, 0);
  return {.painted = true, .pickedColor = std::nullopt};
}

StrokeEffect EraserTool::onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) {
  return onCellTap(pixelData, col, row, color);
}

}  // namespace mosalint
