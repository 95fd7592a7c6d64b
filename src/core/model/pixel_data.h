#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mosalint {

/// A new identity for a grid, a frame or a layer: unique in the process among all three, so a
/// cache may key pictures of any of them by it.
std::uint64_t nextObjectId();

/// A rectangle of cells: columns left to right - 1, rows top to bottom - 1; empty when it holds no
/// cell.
struct CellArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return left >= right || top >= bottom; }
  /// The smallest area holding this one and the cell.
  void include(int col, int row) {
    if (empty()) {
      *this = CellArea{col, row, col + 1, row + 1};
      return;
    }
    left = std::min(left, col);
    top = std::min(top, row);
    right = std::max(right, col + 1);
    bottom = std::max(bottom, row + 1);
  }
  /// The smallest area holding this one and other.
  void include(const CellArea& other) {
    if (other.empty()) return;
    if (empty()) {
      *this = other;
      return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
  friend bool operator==(const CellArea&, const CellArea&) = default;
};

/// One frame's raster: width x height ARGB cells in one flat row-major array, with a change
/// counter that views compare to know when to draw again.
class PixelData {
 public:
  /// A blank grid (all cells 0, revision 0). Sizes below 1 are raised to 1.
  PixelData(int width, int height);
  /// A grid that takes over cells (row-major), cut or padded with 0 to width x height.
  PixelData(int width, int height, std::vector<std::uint32_t> cells);

  PixelData(PixelData&&) noexcept = default;
  PixelData& operator=(PixelData&&) noexcept = default;
  // Copies are explicit (clone) so that no view ever holds an accidental copy of a frame.
  PixelData(const PixelData&) = delete;
  PixelData& operator=(const PixelData&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  int cellCount() const { return m_width * m_height; }

  /// Number of changing operations so far; 0 for a new grid. Says nothing about content.
  std::int64_t revision() const { return m_revision; }

  /// Identity of this grid object, unique in the process (nextObjectId); a clone gets a new one.
  std::uint64_t id() const { return m_id; }

  bool contains(int col, int row) const {
    return col >= 0 && row >= 0 && col < m_width && row < m_height;
  }

  /// The cell's value, or 0 outside the grid.
  std::uint32_t getPixel(int col, int row) const {
    return contains(col, row) ? m_pixels[index(col, row)] : 0u;
  }

  /// Stores color and advances revision; does nothing outside the grid.
  void setPixel(int col, int row, std::uint32_t color) {
    if (!contains(col, row)) return;
    m_pixels[index(col, row)] = color;
    ++m_revision;
    m_changed.include(col, row);
  }

  /// Advances revision once; for code that wrote pixels() directly (all cells count as changed).
  void markChanged() {
    ++m_revision;
    m_changed = wholeGrid();
  }
  /// Advances revision once; for code that wrote pixels() directly inside area only, so a view
  /// that shows the cells redraws that area and no more.
  void markChanged(const CellArea& area) {
    ++m_revision;
    m_changed.include(area);
  }

  /// The cells that may have changed since the grid had revision `since`: those set from the last
  /// beginChanges() on when `since` is not older than that, else the whole grid. A view that
  /// shows something made from the cells redraws only this area.
  CellArea changedSince(std::int64_t since) const {
    if (since == m_revision) return {};
    return since >= m_changesFrom ? m_changed : wholeGrid();
  }
  /// Starts the area of changes afresh; the edit path calls it before each step of a stroke, so
  /// a step's area is the cells that step wrote.
  void beginChanges() {
    m_changesFrom = m_revision;
    m_changed = {};
  }
  CellArea wholeGrid() const { return CellArea{0, 0, m_width, m_height}; }

  /// Copies other's cells from the first cell on and advances revision once.
  /// other must not have more cells than this grid.
  void restore(const PixelData& other);

  /// Exchanges the cell buffers of this grid and other, which must have the same width and
  /// height, and advances both revisions once. Each grid stays the same object; no cell is
  /// copied, so memory that wrapped pixels().data() now belongs to the other grid.
  void swapCells(PixelData& other);

  /// A new grid of the same size with a copy of the cells and revision 0.
  PixelData clone() const;

  /// Row-major cells; writers must call markChanged() when done.
  const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
  std::vector<std::uint32_t>& pixels() { return m_pixels; }

 private:
  std::size_t index(int col, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(col);
  }

  int m_width;
  int m_height;
  std::vector<std::uint32_t> m_pixels;
  std::int64_t m_revision = 0;
  std::uint64_t m_id;
  // The cells changed from revision m_changesFrom on.
  std::int64_t m_changesFrom = 0;
  CellArea m_changed;
};

}  // namespace mosalint
