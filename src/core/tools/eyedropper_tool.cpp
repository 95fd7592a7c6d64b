/*
 * Reports the colour under a tap and writes no cell. The step's shown colour is asked when it is
 * set, otherwise the grid's own cell is read; drags and a value of 0 pick nothing.
 */
#include "core/tools/eyedropper_tool.h"

namespace mosalint {
namespace {

StrokeEffect picked(std::uint32_t value) {
  if (value == 0) return {};
  StrokeEffect effect;
  effect.pickedColor = value;
  return effect;
}

}  // namespace

StrokeEffect EyedropperTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t) {
  return picked(pixelData.getPixel(col, row));
}

StrokeEffect EyedropperTool::strokeCell(const StrokeStep& step, CellEvent event, Cell cell) {
  // Recorded like every tool's stroke, whatever it then does.
  step.recordUndo();
  if (event != CellEvent::Tap) return {};
  if (!step.shownColor) return onCellTap(step.grid, cell.col, cell.row, step.color);
  return picked(step.shownColor(cell));
}

}  // namespace mosalint
