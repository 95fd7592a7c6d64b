#include "core/tools/eraser_tool.h"

namespace mosalint {

void EraserTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t) {
  pixelData.setPixel(col, row, 0);
}

void EraserTool::onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) {
  onCellTap(pixelData, col, row, color);
}

}  // namespace mosalint
