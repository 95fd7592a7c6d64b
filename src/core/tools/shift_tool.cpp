#include "core/tools/shift_tool.h"

#include <algorithm>
#include <cstddef>

namespace mosalint {

namespace {
// Remainder in 0..n-1, also for negative a.
int wrap(int a, int n) {
  return ((a % n) + n) % n;
}
}  // namespace

void ShiftTool::startDrag(int col, int row, const PixelData& pixelData) {
  m_lastCol = col;
  m_lastRow = row;
  m_hasMoved = false;
  m_snapshot.reset();
  m_offsetX = 0;
  m_offsetY = 0;
  m_snapshotWidth = pixelData.width();
  m_snapshotHeight = pixelData.height();
}

void ShiftTool::endDrag() {
  m_snapshot.reset();
  m_offsetX = 0;
  m_offsetY = 0;
  m_hasMoved = false;
}

StrokeEffect ShiftTool::onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t) {
  if (!m_hasMoved) {
    if (col == m_lastCol && row == m_lastRow) return {};
    m_hasMoved = true;
  }
  if (col == m_lastCol && row == m_lastRow) return {};
  if (!m_snapshot) {
    m_snapshotWidth = pixelData.width();
    m_snapshotHeight = pixelData.height();
    m_snapshot = pixelData.pixels();
    m_offsetX = 0;
    m_offsetY = 0;
  }
  m_offsetX += col - m_lastCol;
  m_offsetY += row - m_lastRow;
  performShift(pixelData);
  m_lastCol = col;
  m_lastRow = row;
  return {.painted = true, .pickedColor = std::nullopt};
}

void ShiftTool::beginStroke(Cell) {
  // A stroke that never saw its end (its canvas went away) leaves nothing behind.
  endStroke();
}

StrokeEffect ShiftTool::strokeCell(const StrokeStep& step, CellEvent event, Cell cell) {
  if (event == CellEvent::Tap) {
    startDrag(cell.col, cell.row, step.grid);
    return {};
  }
  if (!m_anchored) {
    m_anchored = true;
    startDrag(cell.col, cell.row, step.grid);
  }
  if (shiftsAt(cell.col, cell.row)) step.recordUndo();
  return onCellDrag(step.grid, cell.col, cell.row, step.color);
}

void ShiftTool::endStroke() {
  endDrag();
  m_anchored = false;
}

void ShiftTool::performShift(PixelData& pixelData) {
  if (!m_snapshot) return;
  const int w = m_snapshotWidth;
  const int h = m_snapshotHeight;
  std::vector<std::uint32_t>& cells = pixelData.pixels();
  // A grid of another size than the copy (never the case in the editor) is left alone.
  if (w <= 0 || h <= 0 || cells.size() != m_snapshot->size() ||
      cells.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    return;
  }
  const std::size_t ox = static_cast<std::size_t>(wrap(m_offsetX, w));
  const int oy = wrap(m_offsetY, h);
  const std::size_t rowLength = static_cast<std::size_t>(w);
  const std::uint32_t* source = m_snapshot->data();
  std::uint32_t* target = cells.data();
  // Destination (x, y) takes source ((x - ox) mod w, (y - oy) mod h): per row, the source row's
  // tail fills the first ox cells and its head the rest.
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* sourceRow = source + static_cast<std::size_t>(wrap(y - oy, h)) * rowLength;
    std::uint32_t* targetRow = target + static_cast<std::size_t>(y) * rowLength;
    std::copy(sourceRow + (rowLength - ox), sourceRow + rowLength, targetRow);
    std::copy(sourceRow, sourceRow + (rowLength - ox), targetRow + ox);
  }
  pixelData.markChanged();
}

}  // namespace mosalint
