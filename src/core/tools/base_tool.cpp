/*
 * Default stroke behaviour for tools: a cell event records undo, then goes to the tap or drag
 * handler, while the other hooks do nothing or return an empty result.
 */
#include "core/tools/base_tool.h"

namespace mosalint {

StrokeEffect BaseTool::onCellDrag(PixelData&, int, int, std::uint32_t) {
  return {};
}

Selection BaseTool::selectedCells(const PixelData&, Cell, Cell) const {
  return {};
}

void BaseTool::beginStroke(Cell) {}

StrokeEffect BaseTool::strokeCell(const StrokeStep& step, CellEvent event, Cell cell) {
  // Comes before the handler, which may change step.grid.
  step.recordUndo();
  return event == CellEvent::Tap ? onCellTap(step.grid, cell.col, cell.row, step.color)
                                 : onCellDrag(step.grid, cell.col, cell.row, step.color);
}

StrokeEffect BaseTool::finishStroke(const StrokeStep&) {
  return {};
}

void BaseTool::endStroke() {}

}  // namespace mosalint
