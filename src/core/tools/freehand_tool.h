#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/tools/base_tool.h"
#include "core/tools/cell_spans.h"
#include "core/tools/pixel_perfect_path.h"

namespace mosalint {

/// A tool that paints along the pointer's path with the brush of its options, repeated across the
/// mirror axes. The canvas reports one cell per movement event, so a fast pointer skips cells:
/// each drag cell is joined to the previous one, the first to the press cell, by a straight line
/// of cells.
class FreehandTool : public BaseTool {
 public:
  /// Paints the brush at the cell (and its reflections); cells off the grid are left out.
  StrokeEffect onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) override;
  StrokeEffect onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) override;

  void beginStroke(Cell press) override;
  StrokeEffect strokeCell(const StrokeStep& step, CellEvent event, Cell cell) override;
  void endStroke() override;

 protected:
  using BaseTool::BaseTool;

  /// The value a cell painted with color takes; nothing when color paints nothing.
  virtual std::optional<std::uint32_t> valueFor(std::uint32_t color) const = 0;
  /// Whether the pixel-perfect option applies to this tool.
  virtual bool reducesCorners() const { return false; }

 private:
  bool reducing() const;
  // One cell of the stroke's path: the brush there, and the corner it makes, if any, restored.
  StrokeEffect paintPathCell(PixelData& grid, Cell cell, std::uint32_t color);
  StrokeEffect paintBrush(PixelData& grid, Cell cell, std::uint32_t color);
  StrokeEffect restore(PixelData& grid, Cell cell);

  // Where the next drag cell is joined from, and whether that cell is painted already.
  std::optional<Cell> m_lastCell;
  bool m_lastCellPainted = false;
  PixelPerfectPath m_path;
  // What the cells the stroke painted held before it, by cell index, while corners are reduced.
  std::unordered_map<std::int64_t, std::uint32_t> m_originals;
};

}  // namespace mosalint
