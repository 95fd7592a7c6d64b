#pragma once

#include <cstdint>
#include <vector>

namespace mosalint {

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

  /// Identity of this grid object, unique in the process; a clone gets a new one.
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
  }

  /// Advances revision once; for code that wrote pixels() directly.
  void markChanged() { ++m_revision; }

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
};

}  // namespace mosalint
