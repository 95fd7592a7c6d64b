#pragma once

#include <cstdlib>

namespace mosalint {

/// Calls visit(col, row) for every cell of the straight line from (col0, row0) to (col1, row1),
/// both ends included, in order from the first end; consecutive cells touch at an edge or a corner.
template <typename Visit>
void forEachCellOnLine(int col0, int row0, int col1, int row1, Visit&& visit) {
  // Bresenham with an error term; works in all eight octants.
  const int dx = std::abs(col1 - col0);
  const int dy = -std::abs(row1 - row0);
  const int stepX = col0 < col1 ? 1 : -1;
  const int stepY = row0 < row1 ? 1 : -1;
  int error = dx + dy;
  int col = col0;
  int row = row0;
  while (true) {
    visit(col, row);
    if (col == col1 && row == row1) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      col += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      row += stepY;
    }
  }
}

}  // namespace mosalint
