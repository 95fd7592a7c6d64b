#pragma once

// Small pictures of cells for table tests: one string per row, '#' for a cell in the set (or a
// painted cell), '.' for one outside it.
#include <string>
#include <vector>

#include "core/model/pixel_data.h"
#include "core/tools/cell_spans.h"

namespace mosalint::testing {

using Art = std::vector<std::string>;

/// The cells of the set inside the box from (left, top), width x height.
inline Art artOf(const CellSpans& cells, int width, int height, int left = 0, int top = 0) {
  Art rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      if (cells.contains(Cell{left + col, top + row}))
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = '#';
  return rows;
}

/// The grid's cells: '.' for 0, '#' for painted with, and 'o' for any other value.
inline Art artOf(const PixelData& grid, std::uint32_t painted) {
  Art rows;
  for (int row = 0; row < grid.height(); ++row) {
    std::string line;
    for (int col = 0; col < grid.width(); ++col) {
      const std::uint32_t value = grid.getPixel(col, row);
      line += value == 0 ? '.' : value == painted ? '#' : 'o';
    }
    rows.push_back(line);
  }
  return rows;
}

/// A grid painted with color where art has '#', and other where it has 'o'.
inline PixelData gridOf(const Art& art, std::uint32_t color, std::uint32_t other = 0xFF808080u) {
  PixelData grid(static_cast<int>(art.front().size()), static_cast<int>(art.size()));
  for (int row = 0; row < grid.height(); ++row)
    for (int col = 0; col < grid.width(); ++col) {
      const char mark = art[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      if (mark != '.') grid.setPixel(col, row, mark == '#' ? color : other);
    }
  return grid;
}

/// The cells of art marked '#', with art's top-left cell at (left, top).
inline CellSpans cellsOf(const Art& art, int left = 0, int top = 0) {
  CellSpans cells;
  for (std::size_t row = 0; row < art.size(); ++row)
    for (std::size_t col = 0; col < art[row].size(); ++col)
      if (art[row][col] == '#')
        cells.add(Cell{left + static_cast<int>(col), top + static_cast<int>(row)});
  return cells;
}

}  // namespace mosalint::testing
