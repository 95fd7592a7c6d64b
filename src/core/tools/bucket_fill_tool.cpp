#include "core/tools/bucket_fill_tool.h"

#include <cstddef>
#include <vector>

namespace mosalint {

void BucketFillTool::onCellTap(PixelData& pixelData, int col, int row, std::uint32_t color) {
  if (color == 0) return;
  const std::uint32_t target = pixelData.getPixel(col, row);
  if (color == target) return;
  floodFill(pixelData, col, row, target, color);
}

void BucketFillTool::floodFill(PixelData& pixelData, int col, int row, std::uint32_t target,
                               std::uint32_t fill) {
  if (!pixelData.contains(col, row)) return;
  const int w = pixelData.width();
  const int h = pixelData.height();
  const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

  // One bit per cell and one 32-bit index per queued cell: at most 4.125 bytes per cell.
  std::vector<std::uint64_t> visited((cells + 63) / 64, 0);
  std::vector<std::uint32_t> queue;
  queue.reserve(cells);

  const auto enqueueIfTarget = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x);
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    if ((visited[i >> 6] & bit) != 0 || pixelData.getPixel(x, y) != target) return;
    visited[i >> 6] |= bit;
    queue.push_back(static_cast<std::uint32_t>(i));
  };

  const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(col);
  visited[start >> 6] |= std::uint64_t{1} << (start & 63);
  queue.push_back(static_cast<std::uint32_t>(start));
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t i = queue[head];
    const int x = static_cast<int>(i % static_cast<std::uint32_t>(w));
    const int y = static_cast<int>(i / static_cast<std::uint32_t>(w));
    pixelData.setPixel(x, y, fill);
    if (y > 0) enqueueIfTarget(x, y - 1);
    if (y < h - 1) enqueueIfTarget(x, y + 1);
    if (x > 0) enqueueIfTarget(x - 1, y);
    if (x < w - 1) enqueueIfTarget(x + 1, y);
  }
}

}  // namespace mosalint
