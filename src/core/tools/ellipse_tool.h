#pragma once

#include "core/tools/shape_tool.h"

namespace mosalint {

/// The ellipse inscribed in the box between the press and release cells, outlined with the brush
/// or filled (an option); constrained, a circle.
class EllipseTool final : public ShapeTool {
 public:
  EllipseTool() : ShapeTool("Ellipse", "radio_button_unchecked", "O") {}

 protected:
  CellSpans shape(Cell start, Cell end) const override;
  Cell constrain(Cell start, Cell end) const override;
  bool usesBrush() const override { return !options().filled; }
};

}  // namespace mosalint
