#pragma once

#include <optional>
#include <vector>

#include "core/tools/base_tool.h"

namespace mosalint {

/// Moves the whole frame by whole cells with wrap-around while dragging. Every step rewrites the
/// grid from a copy taken at the drag's first move, so dragging back restores the content exactly.
/// A drag is measured from its first movement event, and is recorded for undo only when it moves.
class ShiftTool final : public BaseTool {
 public:
  ShiftTool() : BaseTool("Shift", "open_with", "M") {}

  /// Anchors a new drag at a cell; the grid is not touched.
  void startDrag(int col, int row, const PixelData& pixelData);
  /// Ends the drag and drops its copy.
  void endDrag();

  StrokeEffect onCellTap(PixelData&, int, int, std::uint32_t) override { return {}; }
  /// One drag event; the first move away from the anchor takes the copy.
  StrokeEffect onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) override;
  /// Whether a drag event at this cell moves the content.
  bool shiftsAt(int col, int row) const { return col != m_lastCol || row != m_lastRow; }

  /// A tap anchors a drag; the first drag event anchors the stroke's drag, and the stroke is
  /// recorded for undo just before its first move.
  void beginStroke(Cell press) override;
  StrokeEffect strokeCell(const StrokeStep& step, CellEvent event, Cell cell) override;
  void endStroke() override;

  /// Rewrites the grid from the copy shifted by the drag's total offset; one revision step.
  void performShift(PixelData& pixelData);

  bool isDragging() const { return m_snapshot.has_value(); }

 private:
  bool m_anchored = false;
  int m_lastCol = 0;
  int m_lastRow = 0;
  bool m_hasMoved = false;
  std::optional<std::vector<std::uint32_t>> m_snapshot;
  int m_offsetX = 0;
  int m_offsetY = 0;
  int m_snapshotWidth = 0;
  int m_snapshotHeight = 0;
};

}  // namespace mosalint
