#pragma once

#include "core/model/cell.h"
#include "core/tools/cell_spans.h"
#include "core/tools/tool_options.h"

// The exact cell shapes of the drawing tools. Corners are given as the two cells a drag joins,
// in any order; every shape includes both.
namespace mosalint::shapes {

/// The straight line of cells from start to end, as the pencil joins its drag cells.
CellSpans line(Cell start, Cell end);
/// end moved to the nearest of the pixel-art directions from start: along a row or a column,
/// the diagonals, and the 2:1 and 1:2 slopes (whose lines step in even pairs of cells).
Cell constrainLine(Cell start, Cell end);
/// end moved so that the box from start to end is square, keeping the drag's direction.
Cell constrainSquare(Cell start, Cell end);

/// The rectangle with corners a and b: its one-cell outline (each corner once) or all of it.
CellSpans rectangle(Cell a, Cell b, bool filled);
/// The ellipse inscribed in the box with corners a and b, by the midpoint method: its one-cell
/// outline or all of it. It is symmetric across both of the box's centre lines, for boxes of odd
/// and even sides.
CellSpans ellipse(Cell a, Cell b, bool filled);

/// The cells a brush of size covers around (0, 0): a size x size square or the filled circle in
/// it; for an even size the extra row and column lie right of and below (0, 0).
CellSpans brushFootprint(int size, BrushShape shape);
/// The union of footprint placed at every cell of path.
CellSpans stamp(const CellSpans& path, const CellSpans& footprint);

}  // namespace mosalint::shapes
