#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "interchange/color_index.h"
#include "interchange/png_stream_writer.h"

namespace mosalint {

/// The smallest PNG layout that holds a frame's cells exactly, as exportedColor gives them, and
/// the cells' rows in it: a palette of those colours at the least bit depth (1, 2, 4 or 8) when
/// there are at most 256, else RGB when every cell is opaque, else RGBA.
class PngCellLayout {
 public:
  explicit PngCellLayout(const std::vector<std::uint32_t>& cells);
  /// The one layout that holds the cells of every grid, for pictures that share a header (the
  /// frames of an animated PNG).
  explicit PngCellLayout(const std::vector<std::span<const std::uint32_t>>& grids);

  const PngPixelFormat& format() const { return m_format; }

  /// Writes width cells as one row of the format, format().rowBytes(width) bytes. Safe to call
  /// from several threads at once.
  void packRow(const std::uint32_t* cells, int width, std::uint8_t* out) const;

 private:
  // Fills m_format from the cells' colours in order of first appearance.
  void choosePalette(const std::vector<std::uint32_t>& colors);

  PngPixelFormat m_format;
  ColorIndex m_indices{ColorIndex::kMaxColors};  // the palette's colours, in palette order
};

}  // namespace mosalint
