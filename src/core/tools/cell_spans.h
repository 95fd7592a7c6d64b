#pragma once

#include <cstdint>
#include <vector>

#include "core/model/cell.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// The cells from left to right, both included, of one row.
struct CellSpan {
  int row = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const CellSpan&, const CellSpan&) = default;
  friend auto operator<=>(const CellSpan&, const CellSpan&) = default;
};

/// The smallest rectangle holding a set of cells; right and bottom included.
struct CellRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool isEmpty() const { return right < left || bottom < top; }
  int width() const { return isEmpty() ? 0 : right - left + 1; }
  int height() const { return isEmpty() ? 0 : bottom - top + 1; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
  /// The same cells as a grid's area of changes (whose ends are past its last cells).
  CellArea area() const {
    return isEmpty() ? CellArea{} : CellArea{left, top, right + 1, bottom + 1};
  }
};

/// Which mirror axes painting repeats itself across: the vertical axis reflects columns, the
/// horizontal one rows, both through the centre of the grid.
struct MirrorAxes {
  bool vertical = false;
  bool horizontal = false;
  bool any() const { return vertical || horizontal; }
  friend bool operator==(const MirrorAxes&, const MirrorAxes&) = default;
};

/// A set of cells kept as row spans: the shapes, brush footprints and previews of the tools. Its
/// cost follows the number of rows and spans, not the number of cells, so a filled shape the size
/// of the largest grid is a few thousand spans. Cells may lie outside any grid.
class CellSpans {
 public:
  CellSpans() = default;

  void add(int row, int left, int right);
  void add(Cell cell) { add(cell.row, cell.col, cell.col); }
  /// Every span of other, moved by (dx, dy).
  void addShifted(const CellSpans& other, int dx, int dy);

  /// The spans sorted by row then column, overlapping and touching spans of a row joined.
  const std::vector<CellSpan>& spans() const;
  bool isEmpty() const { return m_spans.empty(); }
  bool contains(Cell cell) const;
  CellRect bounds() const;
  /// The number of cells (each cell once).
  std::int64_t cellCount() const;

  /// Only the cells inside a width x height grid.
  CellSpans clipped(int width, int height) const;
  /// These cells and their reflections across the axes of a width x height grid: the vertical
  /// axis takes column c to width - 1 - c, the horizontal one row r to height - 1 - r, for odd and
  /// even sizes alike.
  CellSpans mirrored(int width, int height, MirrorAxes axes) const;

  friend bool operator==(const CellSpans& a, const CellSpans& b) { return a.spans() == b.spans(); }

 private:
  void normalize() const;

  mutable std::vector<CellSpan> m_spans;
  mutable bool m_normalized = true;
};

}  // namespace mosalint
