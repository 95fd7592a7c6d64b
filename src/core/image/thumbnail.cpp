/*
 * Fills thumbnails from a single grid or a layered picture by picking cells, not averaging them.
 * The source columns are worked out once per call and reused on every row. A plain picture goes to
 * the grid overload; otherwise each layer's sampled row is gathered in a scratch buffer and
 * compositeRow blends them into the output line.
 */
#include "core/image/thumbnail.h"

#include <algorithm>
#include <vector>

namespace mosalint {

ThumbnailSize thumbnailSize(int gridWidth, int gridHeight) {
  return scaledToLongSide(gridWidth, gridHeight, kThumbnailLongSide);
}

namespace {

// The column of each thumbnail pixel, the same on every row.
std::vector<int> sampledColumns(int width, ThumbnailSize size) {
  std::vector<int> columns(static_cast<std::size_t>(size.width));
  // With 100 columns shown in 64, k = 1 takes column 1 and k = 63 takes column 98.
  for (int k = 0; k < size.width; ++k)
    columns[static_cast<std::size_t>(k)] = std::clamp(k * width / size.width, 0, width - 1);
  return columns;
}

int sampledRow(int j, int height, ThumbnailSize size) {
  return std::clamp(j * height / size.height, 0, height - 1);
}

// One thumbnail row of a grid's cells.
void sampleRow(const PixelData& grid, int row, const std::vector<int>& columns,
               std::uint32_t* line) {
  const std::uint32_t* source = grid.pixels().data() + static_cast<std::ptrdiff_t>(row) * grid.width();
  for (std::size_t k = 0; k < columns.size(); ++k)
    line[k] = source[columns[k]];
}

}  // namespace

void sampleThumbnail(const PixelData& grid, ThumbnailSize size, std::uint32_t* out,
                     std::ptrdiff_t stride) {
  const std::vector<int> columns = sampledColumns(grid.width(), size);
  for (int j = 0; j < size.height; ++j)
    sampleRow(grid, sampledRow(j, grid.height(), size), columns,
              out + static_cast<std::ptrdiff_t>(j) * stride);
}

void sampleThumbnail(const FramePicture& picture, ThumbnailSize size, std::uint32_t* out,
                     std::ptrdiff_t stride) {
  if (picture.isPlain()) {
    sampleThumbnail(*picture.layers.front().cel, size, out, stride);
    return;
  }
  const std::vector<int> columns = sampledColumns(picture.width, size);
  const std::size_t layerCount = picture.layers.size();
  const auto width = static_cast<std::size_t>(size.width);
  std::vector<std::uint32_t> samples(layerCount * width);
  std::vector<const std::uint32_t*> rows(layerCount);
  std::vector<double> opacities(layerCount);
  for (std::size_t i = 0; i < layerCount; ++i) {
    // These pointers stay valid because samples is not resized afterwards; each thumbnail row
    // overwrites the same buffer.
    rows[i] = samples.data() + i * width;
    opacities[i] = picture.layers[i].opacity;
  }
  for (int j = 0; j < size.height; ++j) {
    std::uint32_t* line = out + static_cast<std::ptrdiff_t>(j) * stride;
    // With no layers the line is still written, so nothing already in out shows through.
    if (layerCount == 0) {
      std::fill_n(line, size.width, 0u);
      continue;
    }
    const int row = sampledRow(j, picture.height, size);
    // Row and columns come from the picture's size, so each cel must be at least that large.
    for (std::size_t i = 0; i < layerCount; ++i)
      sampleRow(*picture.layers[i].cel, row, columns, samples.data() + i * width);
    compositeRow(rows.data(), opacities.data(), static_cast<int>(layerCount), size.width, line);
  }
}

}  // namespace mosalint
