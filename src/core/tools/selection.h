#pragma once

#include <cstdint>
#include <vector>

#include "core/model/cell.h"
#include "core/model/pixel_data.h"
#include "core/tools/cell_spans.h"

namespace mosalint {

/// How a new set of cells changes the selection: it takes the selection's place, joins it, or is
/// taken out of it.
enum class SelectionMode { Replace, Add, Subtract };

/// A run of cell edges on one grid line: the line between rows (or columns) `line - 1` and
/// `line`, over the cells from `from` to `to`, both included.
struct EdgeRun {
  int line = 0;
  int from = 0;
  int to = 0;
  friend bool operator==(const EdgeRun&, const EdgeRun&) = default;
};

/// The edges between selected and unselected cells, each sorted by line then position, so a view
/// draws only the lines in sight.
struct SelectionOutline {
  /// Along rows: line is a row boundary (0 is the top of row 0), from and to are columns.
  std::vector<EdgeRun> horizontal;
  /// Along columns: line is a column boundary, from and to are rows.
  std::vector<EdgeRun> vertical;
  CellRect bounds;
  bool isEmpty() const { return horizontal.empty(); }
};

/// A set of selected cells: a mask over its bounding rectangle, which may reach beyond any grid
/// (a piece being moved past the canvas's edge). Empty when no cell is selected.
class Selection {
 public:
  Selection() = default;

  /// The cells of rect.
  static Selection rectangle(CellRect rect);
  /// The 4-connected cells holding the same value as the cell at start (the span fill's region);
  /// empty when start lies outside grid.
  static Selection region(const PixelData& grid, Cell start);
  /// The cells of box whose mask value (row-major over box) is not 0, in the tightest box.
  static Selection fromMask(CellRect box, std::vector<std::uint8_t> mask);

  bool isEmpty() const { return m_bounds.isEmpty(); }
  /// The smallest rectangle holding every selected cell.
  CellRect bounds() const { return m_bounds; }
  bool contains(Cell cell) const;
  std::int64_t cellCount() const;

  /// This selection changed by other as mode says.
  Selection combined(const Selection& other, SelectionMode mode) const;
  Selection translated(int dx, int dy) const;
  /// Only the cells inside a width x height grid.
  Selection clipped(int width, int height) const;

  /// The mask over bounds(), row-major: 1 for a selected cell.
  const std::vector<std::uint8_t>& mask() const { return m_mask; }
  /// The edges around the selected cells.
  SelectionOutline outline() const;

  friend bool operator==(const Selection&, const Selection&) = default;

 private:
  Selection(CellRect bounds, std::vector<std::uint8_t> mask)
      : m_bounds(bounds), m_mask(std::move(mask)) {}
  // Whether the cell is selected; for cells inside bounds only.
  bool at(int col, int row) const {
    return m_mask[static_cast<std::size_t>(row - m_bounds.top) * m_bounds.width() +
                  (col - m_bounds.left)] != 0;
  }

  CellRect m_bounds;
  std::vector<std::uint8_t> m_mask;
};

}  // namespace mosalint
