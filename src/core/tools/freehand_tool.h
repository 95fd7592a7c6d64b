#pragma once

#include <optional>

#include "core/tools/base_tool.h"

namespace mosalint {

/// A tool that paints along the pointer's path. The canvas reports one cell per movement event, so
/// a fast pointer skips cells: each drag cell is joined to the previous one, the first to the
/// press cell, by a straight line of cells.
class FreehandTool : public BaseTool {
 public:
  void beginStroke(Cell press) override;
  StrokeEffect strokeCell(const StrokeStep& step, CellEvent event, Cell cell) override;
  void endStroke() override;

 protected:
  using BaseTool::BaseTool;

 private:
  // Where the next drag cell is joined from, and whether that cell is painted already.
  std::optional<Cell> m_lastCell;
  bool m_lastCellPainted = false;
};

}  // namespace mosalint
