#include "core/tools/bucket_fill_tool.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace mosalint {

StrokeEffect BucketFillTool::onCellTap(PixelData& pixelData, int col, int row,
                                       std::uint32_t color) {
  if (color == 0 || !pixelData.contains(col, row)) return {};
  const std::uint32_t target = pixelData.getPixel(col, row);
  if (color == target) return {};
  floodFill(pixelData, col, row, target, color);
  return {.painted = true};
}

void BucketFillTool::floodFill(PixelData& pixelData, int col, int row, std::uint32_t target,
                               std::uint32_t fill) {
  if (!pixelData.contains(col, row)) return;
  const std::uint32_t w = static_cast<std::uint32_t>(pixelData.width());
  const std::uint32_t h = static_cast<std::uint32_t>(pixelData.height());
  const std::size_t cells = static_cast<std::size_t>(w) * h;
  const std::uint32_t* values = pixelData.pixels().data();

  // One bit per cell, and a flat queue in which each cell is put at most once: 4.125 bytes per
  // cell at most. The queue is left uninitialised; only written slots are read.
  std::vector<std::uint64_t> visited((cells + 63) / 64, 0);
  const auto queue = std::make_unique_for_overwrite<std::uint32_t[]>(cells);
  std::size_t head = 0;
  std::size_t tail = 0;

  // The bitmap is tested before the cell: painted cells are visited too, so most rejections
  // never read the grid.
  const auto enqueueIfTarget = [&](std::uint32_t i) {
    std::uint64_t& word = visited[i >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    if ((word & bit) != 0 || values[i] != target) return;
    word |= bit;
    queue[tail++] = i;
  };

  const std::uint32_t start = static_cast<std::uint32_t>(row) * w + static_cast<std::uint32_t>(col);
  visited[start >> 6] |= std::uint64_t{1} << (start & 63);
  queue[tail++] = start;
  while (head < tail) {
    const std::uint32_t i = queue[head++];
    const std::uint32_t y = i / w;
    const std::uint32_t x = i - y * w;
    pixelData.setPixel(static_cast<int>(x), static_cast<int>(y), fill);
    if (y > 0) enqueueIfTarget(i - w);
    if (y + 1 < h) enqueueIfTarget(i + w);
    if (x > 0) enqueueIfTarget(i - 1);
    if (x + 1 < w) enqueueIfTarget(i + 1);
  }
}

}  // namespace mosalint
