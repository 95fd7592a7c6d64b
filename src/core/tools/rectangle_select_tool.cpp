/*
 * Sorts the two cells' columns and rows, so a drag in any direction gives a valid rectangle, then
 * clips it to the grid.
 */
#include "core/tools/rectangle_select_tool.h"

#include <algorithm>

namespace mosalint {

Selection RectangleSelectTool::selectedCells(const PixelData& grid, Cell press, Cell cell) const {
  const CellRect rect{std::min(press.col, cell.col), std::min(press.row, cell.row),
                      std::max(press.col, cell.col), std::max(press.row, cell.row)};
  return Selection::rectangle(rect).clipped(grid.width(), grid.height());
}

}  // namespace mosalint
