/*
 * Paints a stroke cell by cell as pointer events arrive. beginStroke notes the press cell,
 * strokeCell joins each drag cell to the last one, and endStroke forgets the stroke. Path cells go
 * through paintPathCell, which may first restore an L corner, and then paintBrush, which applies
 * brush, mirror and clipping. While corners are reduced, m_originals holds what is needed to undo
 * single cells.
 */
#include "core/tools/freehand_tool.h"

#include <algorithm>

#include "core/tools/cell_line.h"
#include "core/tools/shape_geometry.h"

namespace mosalint {

StrokeEffect FreehandTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) {
  return paintBrush(pixelData, Cell{col, row}, color);
}

StrokeEffect FreehandTool::onCellDrag(PixelData& pixelData, int col, int row,
                                      std::uint32_t color) {
  return paintBrush(pixelData, Cell{col, row}, color);
}

void FreehandTool::beginStroke(Cell press) {
  m_lastCell = press;
  // The press cell is only remembered, so the first drag's line still has to paint it.
  m_lastCellPainted = false;
  m_path.clear();
  m_originals.clear();
}

StrokeEffect FreehandTool::strokeCell(const StrokeStep& step, CellEvent event, Cell cell) {
  step.recordUndo();
  // A tap, the first cell of a stroke begun elsewhere, or another event in the same cell: one cell.
  if (event == CellEvent::Tap || !m_lastCell || (m_lastCellPainted && *m_lastCell == cell)) {
    const StrokeEffect effect = paintPathCell(step.grid, cell, step.color);
    // Only a drag moves the point the next line starts from; a tap leaves it alone.
    if (event == CellEvent::Drag) {
      m_lastCell = cell;
      m_lastCellPainted = true;
    }
    return effect;
  }
  StrokeEffect effect;
  // The line starts at the previous cell. After a press at column 2, a drag to 5 paints 2 to 5,
  // and a further drag to 7 paints just 6 and 7.
  bool skip = m_lastCellPainted;
  forEachCellOnLine(m_lastCell->col, m_lastCell->row, cell.col, cell.row, [&](int col, int row) {
    if (skip) {
      skip = false;
      return;
    }
    effect |= paintPathCell(step.grid, Cell{col, row}, step.color);
  });
  m_lastCell = cell;
  m_lastCellPainted = true;
  return effect;
}

void FreehandTool::endStroke() {
  m_lastCell.reset();
  m_lastCellPainted = false;
  m_path.clear();
  m_originals.clear();
}

bool FreehandTool::reducing() const {
  return reducesCorners() && options().pixelPerfect && options().brushSize == 1;
}

StrokeEffect FreehandTool::paintPathCell(PixelData& grid, Cell cell, std::uint32_t color) {
  StrokeEffect effect;
  if (reducing()) {
    // The corner is restored before the new cell is painted, so that a reflection of the corner
    // falling on the new cell cannot wipe it.
    if (const std::optional<Cell> corner = m_path.add(cell)) effect |= restore(grid, *corner);
  }
  effect |= paintBrush(grid, cell, color);
  return effect;
}

StrokeEffect FreehandTool::paintBrush(PixelData& grid, Cell cell, std::uint32_t color) {
  const std::optional<std::uint32_t> value = valueFor(color);
  if (!value) return {};
  const int width = grid.width();
  const int height = grid.height();
  // The common case, one cell and no mirror, without building a set of cells.
  if (options().brushSize == 1 && !mirrorAxes().any() && !reducing()) {
    // This short way records no originals, which is why it is not taken while corners are reduced.
    if (!grid.contains(cell.col, cell.row)) return {};
    grid.setPixel(cell.col, cell.row, *value);
    return StrokeEffect::paintedCells();
  }
  CellSpans cells;
  cells.add(cell);
  // The spans must be clipped before the loop below, which writes through a raw pointer without a
  // bounds check.
  cells = shapes::stamp(cells, shapes::brushFootprint(options().brushSize, options().brushShape))
              .mirrored(width, height, mirrorAxes())
              .clipped(width, height);
  if (cells.isEmpty()) return {};
  std::uint32_t* const pixels = grid.pixels().data();
  for (const CellSpan& span : cells.spans()) {
    const std::int64_t first = std::int64_t{span.row} * width + span.left;
    const std::int64_t end = std::int64_t{span.row} * width + span.right + 1;
    if (reducing()) {
      // try_emplace keeps the first value seen, so a cell painted twice still goes back to what it
      // held before the stroke.
      for (std::int64_t index = first; index < end; ++index)
        m_originals.try_emplace(index, pixels[index]);
    }
    std::fill(pixels + first, pixels + end, *value);
  }
  grid.markChanged(cells.bounds().area());
  return StrokeEffect::paintedCells();
}

StrokeEffect FreehandTool::restore(PixelData& grid, Cell cell) {
  CellSpans cells;
  cells.add(cell);
  cells = cells.mirrored(grid.width(), grid.height(), mirrorAxes()).clipped(grid.width(), grid.height());
  StrokeEffect effect;
  for (const CellSpan& span : cells.spans()) {
    for (int col = span.left; col <= span.right; ++col) {
      const auto found = m_originals.find(std::int64_t{span.row} * grid.width() + col);
      // A cell without an entry was not painted by this stroke and keeps its value.
      if (found == m_originals.end()) continue;
      grid.setPixel(col, span.row, found->second);
      effect.painted = true;
    }
  }
  return effect;
}

}  // namespace mosalint
