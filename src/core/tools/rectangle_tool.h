#pragma once

#include "core/tools/shape_tool.h"

namespace mosalint {

/// The rectangle between the press and release cells, outlined with the brush or filled (an
/// option); constrained, a square.
class RectangleTool final : public ShapeTool {
 public:
  RectangleTool() : ShapeTool("Rectangle", "crop_square", "U") {}

 protected:
  CellSpans shape(Cell start, Cell end) const override;
  Cell constrain(Cell start, Cell end) const override;
  bool usesBrush() const override { return !options().filled; }
};

}  // namespace mosalint
