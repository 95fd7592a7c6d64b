#include "core/tools/freehand_tool.h"

#include "core/tools/cell_line.h"

namespace mosalint {

void FreehandTool::beginStroke(Cell press) {
  m_lastCell = press;
  m_lastCellPainted = false;
}

StrokeEffect FreehandTool::strokeCell(const StrokeStep& step, CellEvent event, Cell cell) {
  // A tap, the first cell of a stroke begun elsewhere, or another event in the same cell: one cell.
  if (event == CellEvent::Tap || !m_lastCell || (m_lastCellPainted && *m_lastCell == cell)) {
    const StrokeEffect effect = BaseTool::strokeCell(step, event, cell);
    if (event == CellEvent::Drag) {
      m_lastCell = cell;
      m_lastCellPainted = true;
    }
    return effect;
  }
  step.recordUndo();
  StrokeEffect effect;
  bool skip = m_lastCellPainted;
  forEachCellOnLine(m_lastCell->col, m_lastCell->row, cell.col, cell.row, [&](int col, int row) {
    if (skip) {
      skip = false;
      return;
    }
    effect |= onCellDrag(step.grid, col, row, step.color);
  });
  m_lastCell = cell;
  m_lastCellPainted = true;
  return effect;
}

void FreehandTool::endStroke() {
  m_lastCell.reset();
  m_lastCellPainted = false;
}

}  // namespace mosalint
