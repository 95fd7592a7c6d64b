#include "core/tools/pencil_tool.h"

namespace mosalint {

void PencilTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) {
  if (color == 0) return;
  pixelData.setPixel(col, row, color);
}

void PencilTool::onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) {
  onCellTap(pixelData, col, row, color);
}

}  // namespace mosalint
