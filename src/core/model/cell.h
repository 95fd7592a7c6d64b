#pragma once

namespace mosalint {

/// A cell position on the canvas; may lie outside the grid.
struct Cell {
  int col = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace mosalint
