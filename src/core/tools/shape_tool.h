#pragma once

#include <memory>
#include <optional>

#include "core/tools/base_tool.h"
#include "core/tools/cell_spans.h"

namespace mosalint {

/// A tool that drags a shape out from the press cell: while the pointer moves it only shows the
/// shape as its preview, and the grid is painted once, when the stroke finishes (one undo entry).
/// A stroke that ends without finishing (cancelled) leaves the grid as it was.
class ShapeTool : public BaseTool {
 public:
  /// Paints the one-cell shape at the cell at once.
  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;

  void beginStroke(Cell press) override;
  /// Moves the shape's far corner to cell (constrained when the step says so) and shows it.
  StrokeEffect strokeCell(const StrokeStep& step, CellEvent event, Cell cell) override;
  StrokeEffect finishStroke(const StrokeStep& step) override;
  void endStroke() override;
  std::shared_ptr<const ToolPreview> preview() const override { return m_preview; }

  /// The cells the shape from start to end paints in a width x height grid with the options in
  /// effect (brush, filling, mirror axes).
  CellSpans cellsFor(Cell start, Cell end, int width, int height) const;

 protected:
  using BaseTool::BaseTool;

  /// The one-cell-wide shape (or the filled one) from start to end.
  virtual CellSpans shape(Cell start, Cell end) const = 0;
  /// end moved to where the constrained shape from start ends.
  virtual Cell constrain(Cell start, Cell end) const = 0;
  /// Whether the brush draws the shape: true for outlines.
  virtual bool usesBrush() const { return true; }

 private:
  static StrokeEffect paint(PixelData& grid, const CellSpans& cells, std::uint32_t color);

  std::optional<Cell> m_start;
  std::optional<Cell> m_end;
  std::uint32_t m_color = 0;
  std::shared_ptr<const ToolPreview> m_preview;
};

}  // namespace mosalint
