#include "core/image/thumbnail.h"

#include <algorithm>
#include <vector>

namespace mosalint {

ThumbnailSize thumbnailSize(int gridWidth, int gridHeight) {
  return scaledToLongSide(gridWidth, gridHeight, kThumbnailLongSide);
}

void sampleThumbnail(const PixelData& grid, ThumbnailSize size, std::uint32_t* out,
                     std::ptrdiff_t stride) {
  const int width = grid.width();
  const int height = grid.height();
  // The column of each thumbnail pixel is the same on every row.
  std::vector<int> columns(static_cast<std::size_t>(size.width));
  for (int k = 0; k < size.width; ++k)
    columns[static_cast<std::size_t>(k)] = std::clamp(k * width / size.width, 0, width - 1);
  const std::uint32_t* cells = grid.pixels().data();
  for (int j = 0; j < size.height; ++j) {
    const int row = std::clamp(j * height / size.height, 0, height - 1);
    const std::uint32_t* source = cells + static_cast<std::ptrdiff_t>(row) * width;
    std::uint32_t* line = out + static_cast<std::ptrdiff_t>(j) * stride;
    for (int k = 0; k < size.width; ++k)
      line[k] = source[columns[static_cast<std::size_t>(k)]];
  }
}

}  // namespace mosalint
