#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/tools/base_tool.h"

namespace mosalint {

/// Moves the whole frame by whole cells with wrap-around while dragging. Every step rewrites the
/// grid from a copy taken at the drag's first move, so dragging back restores the content exactly.
class ShiftTool final : public BaseTool {
 public:
  using BeforeShift = std::function<void()>;

  explicit ShiftTool(BeforeShift onBeforeShift)
      : BaseTool("Shift", "open_with", "M"), m_onBeforeShift(std::move(onBeforeShift)) {}

  /// Anchors a new drag at a cell; the grid is not touched.
  void startDrag(int col, int row, const PixelData& pixelData);
  /// Ends the drag and drops its copy.
  void endDrag();

  void onCellTap(PixelData&, int, int, std::uint32_t) override {}
  /// One drag event; the first move away from the anchor takes the copy and calls onBeforeShift.
  void onCellDrag(PixelData& pixelData, int col, int row, std::uint32_t color) override;

  /// Rewrites the grid from the copy shifted by the drag's total offset; one revision step.
  void performShift(PixelData& pixelData);

  bool isDragging() const { return m_snapshot.has_value(); }

 private:
  BeforeShift m_onBeforeShift;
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
