/*
 * Turns the press and release cells into ellipse spans through the shared shape geometry, passing
 * on the fill option.
 */
#include "core/tools/ellipse_tool.h"

#include "core/tools/shape_geometry.h"

namespace mosalint {

CellSpans EllipseTool::shape(Cell start, Cell end) const {
  return shapes::ellipse(start, end, options().filled);
}

Cell EllipseTool::constrain(Cell start, Cell end) const {
  return shapes::constrainSquare(start, end);
}

}  // namespace mosalint
