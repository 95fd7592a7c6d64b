/*
 * Turns the press and release cells into rectangle spans through the shared shape geometry,
 * passing on the fill option.
 */
#include "core/tools/rectangle_tool.h"

#include "core/tools/shape_geometry.h"

namespace mosalint {

CellSpans RectangleTool::shape(Cell start, Cell end) const {
  return shapes::rectangle(start, end, options().filled);
}

Cell RectangleTool::constrain(Cell start, Cell end) const {
  return shapes::constrainSquare(start, end);
}

}  // namespace mosalint
