#include "core/tools/eyedropper_tool.h"

namespace mosalint {

StrokeEffect EyedropperTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t) {
  const std::uint32_t value = pixelData.getPixel(col, row);
  if (value == 0) return {};
  StrokeEffect effect;
  effect.pickedColor = value;
  return effect;
}

}  // namespace mosalint
