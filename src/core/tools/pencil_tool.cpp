/*
 * Writes a colour other than 0 into the single cell under a tap or drag; a cell off the grid is
 * left out.
 */
#include "core/tools/pencil_tool.h"

namespace mosalint {

StrokeEffect PencilTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) {
  if (color == 0 || !pixelData.contains(col, row)) return {};
  pixelData.setPixel(col, row, color);
  return {.painted = true, .pickedColor = std::nullopt};
}

StrokeEffect PencilTool::onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) {
  return onCellTap(pixelData, col, row, color);
}

}  // namespace mosalint
