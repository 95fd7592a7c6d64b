#pragma once

#include <optional>

#include "core/model/cell.h"

namespace mosalint {

/// The cells of a freehand stroke as it is drawn, reduced to single-cell diagonals: when a new
/// cell makes the last one the corner of an L (the cell before it touches the new one at a
/// corner, and the last cell touches both at an edge), that corner leaves the path.
class PixelPerfectPath {
 public:
  /// Adds the stroke's next cell, which touches the last one; returns the corner it removed.
  /// A cell equal to the last one changes nothing.
  std::optional<Cell> add(Cell cell);
  void clear();

 private:
  // The last two cells of the path, newest second.
  std::optional<Cell> m_before;
  std::optional<Cell> m_last;
};

}  // namespace mosalint
