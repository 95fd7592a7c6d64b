#pragma once

#include "core/tools/shape_tool.h"

namespace mosalint {

/// A straight line of cells from the press cell to the release cell, drawn with the brush;
/// constrained, along a row, a column, a diagonal or a 2:1 slope.
class LineTool final : public ShapeTool {
 public:
  LineTool() : ShapeTool("Line", "horizontal_rule", "L") {}

 protected:
  CellSpans shape(Cell start, Cell end) const override;
  Cell constrain(Cell start, Cell end) const override;
};

}  // namespace mosalint
