#pragma once

// Small grids for table tests where every cell's value matters: each letter stands for its own
// opaque colour, '.' for 0.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/pixel_data.h"

namespace mosalint::testing {

using Letters = std::vector<std::string>;

/// The opaque colour a letter stands for.
inline std::uint32_t letterColor(char letter) {
  return 0xFF000000u | static_cast<unsigned char>(letter);
}

/// A grid of the letters' colours.
inline PixelData gridOfLetters(const Letters& rows) {
  PixelData grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x)
      grid.setPixel(x, y, rows[y][x] == '.' ? 0u : letterColor(rows[y][x]));
  return grid;
}

/// The grid's cells as letters; a null grid (an empty cel) of width x height is all '.'.
inline Letters lettersOf(const PixelData* grid, int width, int height) {
  Letters rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t cell = grid ? grid->getPixel(x, y) : 0;
      row += cell == 0 ? '.' : static_cast<char>(cell & 0xFF);
    }
    rows.push_back(row);
  }
  return rows;
}

inline Letters lettersOf(const PixelData& grid) {
  return lettersOf(&grid, grid.width(), grid.height());
}

}  // namespace mosalint::testing
