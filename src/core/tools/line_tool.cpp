/*
 * Hands the press and release cells to the shared line geometry, for drawing and constraining.
 */
#include "core/tools/line_tool.h"

#include "core/tools/shape_geometry.h"

namespace mosalint {

CellSpans LineTool::shape(Cell start, Cell end) const {
  return shapes::line(start, end);
}

Cell LineTool::constrain(Cell start, Cell end) const {
  return shapes::constrainLine(start, end);
}

}  // namespace mosalint
