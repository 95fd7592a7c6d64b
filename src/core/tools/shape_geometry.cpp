#include "core/tools/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/tools/cell_line.h"

namespace mosalint::shapes {
namespace {

int sign(int value) {
  return value < 0 ? -1 : 1;
}

// Calls plot(col, row) for the cells of the ellipse outline in the box from (left, top) to
// (right, bottom), four at a time, mirrored across both centre lines. The integer form of the
// midpoint method for boxes of any side (an even side has two centre cells).
template <typename Plot>
void forEachEllipseCell(int left, int top, int right, int bottom, Plot&& plot) {
  const std::int64_t a = right - left;
  const std::int64_t b = bottom - top;
  const std::int64_t b1 = b & 1;
  std::int64_t dx = 4 * (1 - a) * b * b;
  std::int64_t dy = 4 * (b1 + 1) * a * a;
  std::int64_t error = dx + dy + b1 * a * a;
  int x0 = left;
  int x1 = right;
  int y0 = top + static_cast<int>((b + 1) / 2);
  int y1 = y0 - static_cast<int>(b1);
  const std::int64_t stepA = 8 * a * a;
  const std::int64_t stepB = 8 * b * b;
  do {
    plot(x1, y0);
    plot(x0, y0);
    plot(x0, y1);
    plot(x1, y1);
    const std::int64_t doubled = 2 * error;
    if (doubled <= dy) {
      ++y0;
      --y1;
      dy += stepA;
      error += dy;
    }
    if (doubled >= dx || 2 * error > dy) {
      ++x0;
      --x1;
      dx += stepB;
      error += dx;
    }
  } while (x0 <= x1);
  // A flat box (one or two columns wide) stops early: its tips are finished up and down.
  while (y0 - y1 <= b) {
    plot(x0 - 1, y0);
    plot(x1 + 1, y0++);
    plot(x0 - 1, y1);
    plot(x1 + 1, y1--);
  }
}

}  // namespace

CellSpans line(Cell start, Cell end) {
  CellSpans cells;
  forEachCellOnLine(start.col, start.row, end.col, end.row,
                    [&](int col, int row) { cells.add(row, col, col); });
  return cells;
}

Cell constrainLine(Cell start, Cell end) {
  const int dx = end.col - start.col;
  const int dy = end.row - start.row;
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  if (ax == 0 && ay == 0) return end;
  // The direction nearest in angle, then the length along it nearest the pointer.
  const double angle = std::atan2(static_cast<double>(ay), static_cast<double>(ax));
  struct Direction {
    int across;
    int down;
  };
  constexpr Direction kDirections[] = {{1, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 1}};
  const Direction* best = &kDirections[0];
  double bestGap = 10;
  for (const Direction& direction : kDirections) {
    const double gap = std::abs(angle - std::atan2(direction.down, direction.across));
    if (gap < bestGap) {
      bestGap = gap;
      best = &direction;
    }
  }
  const double along =
      (static_cast<double>(ax) * best->across + static_cast<double>(ay) * best->down) /
      (best->across * best->across + best->down * best->down);
  int across = 0;
  int down = 0;
  if (best->across == 2 || best->down == 2) {
    // A 2:1 line of n steps ends 2n + 1 cells along: every step is a pair of cells.
    const int steps = std::max(0, static_cast<int>(std::lround(along - 0.5)));
    across = best->across == 2 ? 2 * steps + 1 : steps;
    down = best->down == 2 ? 2 * steps + 1 : steps;
  } else {
    const int length = static_cast<int>(std::lround(along));
    across = best->across * length;
    down = best->down * length;
  }
  return Cell{start.col + sign(dx) * across, start.row + sign(dy) * down};
}

Cell constrainSquare(Cell start, Cell end) {
  const int dx = end.col - start.col;
  const int dy = end.row - start.row;
  const int side = std::max(std::abs(dx), std::abs(dy));
  return Cell{start.col + sign(dx) * side, start.row + sign(dy) * side};
}

CellSpans rectangle(Cell a, Cell b, bool filled) {
  const int left = std::min(a.col, b.col);
  const int right = std::max(a.col, b.col);
  const int top = std::min(a.row, b.row);
  const int bottom = std::max(a.row, b.row);
  CellSpans cells;
  for (int row = top; row <= bottom; ++row) {
    if (filled || row == top || row == bottom) {
      cells.add(row, left, right);
    } else {
      cells.add(row, left, left);
      cells.add(row, right, right);
    }
  }
  return cells;
}

CellSpans ellipse(Cell a, Cell b, bool filled) {
  const int left = std::min(a.col, b.col);
  const int right = std::max(a.col, b.col);
  const int top = std::min(a.row, b.row);
  const int bottom = std::max(a.row, b.row);
  const auto rows = static_cast<std::size_t>(bottom - top + 1);
  // Per row, the outline's cells on each side of the centre are one run: its ends are noted as
  // the cells come, and the rows are given in order, so the set needs no sorting.
  std::vector<int> leftFrom(rows, right + 1);
  std::vector<int> leftTo(rows, left - 1);
  std::vector<int> rightFrom(rows, right + 1);
  std::vector<int> rightTo(rows, left - 1);
  const long long twiceCentre = static_cast<long long>(left) + right;
  forEachEllipseCell(left, top, right, bottom, [&](int col, int row) {
    if (row < top || row > bottom) return;
    const auto index = static_cast<std::size_t>(row - top);
    const bool leftSide = 2LL * col <= twiceCentre;
    std::vector<int>& from = leftSide ? leftFrom : rightFrom;
    std::vector<int>& to = leftSide ? leftTo : rightTo;
    from[index] = std::min(from[index], col);
    to[index] = std::max(to[index], col);
  });
  CellSpans cells;
  for (std::size_t i = 0; i < rows; ++i) {
    const int row = top + static_cast<int>(i);
    const bool hasLeft = leftFrom[i] <= leftTo[i];
    const bool hasRight = rightFrom[i] <= rightTo[i];
    if (filled) {
      // Filled between the outermost outline cells.
      if (hasLeft || hasRight)
        cells.add(row, hasLeft ? leftFrom[i] : rightFrom[i], hasRight ? rightTo[i] : leftTo[i]);
      continue;
    }
    if (hasLeft) cells.add(row, leftFrom[i], leftTo[i]);
    if (hasRight) cells.add(row, rightFrom[i], rightTo[i]);
  }
  return cells;
}

CellSpans brushFootprint(int size, BrushShape shape) {
  size = std::clamp(size, ToolOptions::kMinBrushSize, ToolOptions::kMaxBrushSize);
  const int first = -(size - 1) / 2;
  const int last = first + size - 1;
  if (shape == BrushShape::Round) return ellipse(Cell{first, first}, Cell{last, last}, true);
  return rectangle(Cell{first, first}, Cell{last, last}, true);
}

CellSpans stamp(const CellSpans& path, const CellSpans& footprint) {
  if (footprint.spans().size() == 1 && footprint.spans().front() == CellSpan{0, 0, 0}) return path;
  CellSpans cells;
  for (const CellSpan& span : path.spans()) {
    for (const CellSpan& part : footprint.spans()) {
      // A run of path cells in a row covers the footprint row stretched along it.
      cells.add(span.row + part.row, span.left + part.left, span.right + part.right);
    }
  }
  return cells;
}

}  // namespace mosalint::shapes
