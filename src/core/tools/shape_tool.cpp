#include "core/tools/shape_tool.h"

#include <algorithm>

#include "core/tools/shape_geometry.h"
#include "core/util/parallel_copy.h"

namespace mosalint {
namespace {

// Cells a thread paints at the least; fewer cost more to hand over than to paint.
constexpr std::size_t kCellsPerPart = 512 * 1024;

}  // namespace

StrokeEffect ShapeTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) {
  if (color == 0) return {};
  const Cell cell{col, row};
  return paint(pixelData, cellsFor(cell, cell, pixelData.width(), pixelData.height()), color);
}

void ShapeTool::beginStroke(Cell press) {
  endStroke();
  m_start = press;
}

StrokeEffect ShapeTool::strokeCell(const StrokeStep& step, CellEvent, Cell cell) {
  // After a cancel, the rest of the drag draws nothing.
  if (!m_start) return {};
  const Cell end = step.constrained ? constrain(*m_start, cell) : cell;
  if (m_preview && m_end == end && m_color == step.color) return {};
  m_end = end;
  m_color = step.color;
  auto preview = std::make_shared<ToolPreview>();
  // Colour 0 paints nothing, so it shows nothing either.
  if (step.color != 0)
    preview->cells = cellsFor(*m_start, end, step.grid.width(), step.grid.height());
  preview->color = step.color;
  m_preview = std::move(preview);
  StrokeEffect effect;
  effect.previewChanged = true;
  return effect;
}

StrokeEffect ShapeTool::finishStroke(const StrokeStep& step) {
  if (!m_start || !m_preview || m_preview->cells.isEmpty()) return {};
  step.recordUndo();
  StrokeEffect effect = paint(
      step.grid, m_preview->cells.clipped(step.grid.width(), step.grid.height()), m_preview->color);
  endStroke();
  effect.previewChanged = true;
  return effect;
}

void ShapeTool::endStroke() {
  m_start.reset();
  m_end.reset();
  m_preview.reset();
}

CellSpans ShapeTool::cellsFor(Cell start, Cell end, int width, int height) const {
  CellSpans cells = shape(start, end);
  if (usesBrush())
    cells = shapes::stamp(cells, shapes::brushFootprint(options().brushSize, options().brushShape));
  return cells.mirrored(width, height, mirrorAxes()).clipped(width, height);
}

StrokeEffect ShapeTool::paint(PixelData& grid, const CellSpans& cells, std::uint32_t color) {
  if (cells.isEmpty()) return {};
  const int width = grid.width();
  std::uint32_t* const pixels = grid.pixels().data();
  const std::vector<CellSpan>& spans = cells.spans();
  // A filled shape the size of the grid is painted on a few threads, a part of its rows each.
  const std::size_t spansPerPart = std::max<std::size_t>(
      1, spans.size() * kCellsPerPart /
             static_cast<std::size_t>(std::max<std::int64_t>(cells.cellCount(), 1)));
  forEachPart(spans.size(), spansPerPart, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const CellSpan& span = spans[i];
      std::uint32_t* const line = pixels + static_cast<std::size_t>(span.row) * width;
      std::fill(line + span.left, line + span.right + 1, color);
    }
  });
  grid.markChanged(cells.bounds().area());
  return StrokeEffect::paintedCells();
}

}  // namespace mosalint
