#include "core/tools/eyedropper_tool.h"

namespace mosalint {

void EyedropperTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t) {
  const std::uint32_t value = pixelData.getPixel(col, row);
  if (value == 0 || !m_onColorPicked) return;
  m_onColorPicked(value);
}

}  // namespace mosalint
