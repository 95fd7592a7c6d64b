#include "core/image/thumbnail.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace mosalint {
namespace {

// Every cell holds its own value, so a sample tells which cell it came from.
PixelData numberedGrid(int width, int height) {
  PixelData grid(width, height);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      grid.setPixel(col, row, 0xFF000000u | static_cast<std::uint32_t>(row * width + col));
  return grid;
}

std::uint32_t cellValue(const PixelData& grid, int col, int row) {
  return grid.getPixel(col, row);
}

TEST(ThumbnailTest, SizesAndSamplesOfTheCases) {
  struct Case {
    int width, height;
    ThumbnailSize size;
    // Some thumbnail pixels and the cell each must show: {k, j, col, row}.
    std::vector<std::array<int, 4>> samples;
  };
  const Case cases[] = {
      // Each cell a 4 x 4 block.
      {16,
       16,
       {64, 64},
       {{0, 0, 0, 0}, {3, 3, 0, 0}, {4, 3, 1, 0}, {63, 63, 15, 15}, {9, 17, 2, 4}}},
      // One pixel per cell.
      {64, 32, {64, 32}, {{0, 0, 0, 0}, {17, 5, 17, 5}, {63, 31, 63, 31}}},
      // 30 x 0.64 = 19.2; row j shows cell j x 30 / 19.
      {100, 30, {64, 19}, {{0, 0, 0, 0}, {1, 1, 1, 1}, {63, 18, 98, 28}, {32, 10, 50, 15}}},
      // 2 x 21.33 = 42.67 rounds up; columns repeat 21 or 22 times.
      {3,
       2,
       {64, 43},
       {{21, 0, 0, 0}, {22, 0, 1, 0}, {43, 0, 2, 0}, {63, 21, 2, 0}, {0, 22, 0, 1}}},
      // Taller than wide: 2 x 21.33 = 42.67 rounds up; rows repeat 21 or 22 times.
      {2,
       3,
       {43, 64},
       {{0, 21, 0, 0}, {0, 22, 0, 1}, {0, 43, 0, 2}, {21, 63, 0, 2}, {22, 0, 1, 0}}},
      // Every 32nd cell.
      {2048, 1, {64, 1}, {{0, 0, 0, 0}, {1, 0, 32, 0}, {63, 0, 2016, 0}}},
      // One colour throughout.
      {1, 1, {64, 64}, {{0, 0, 0, 0}, {63, 63, 0, 0}, {31, 40, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(thumbnailSize(c.width, c.height), c.size);
    const PixelData grid = numberedGrid(c.width, c.height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(c.size.width * c.size.height));
    sampleThumbnail(grid, c.size, out.data(), c.size.width);
    for (const auto& [k, j, col, row] : c.samples) {
      EXPECT_EQ(out[static_cast<std::size_t>(j * c.size.width + k)], cellValue(grid, col, row))
          << "pixel (" << k << ", " << j << ")";
    }
    // Every pixel is some cell: nearest neighbour, no averaging.
    for (int j = 0; j < c.size.height; ++j)
      for (int k = 0; k < c.size.width; ++k)
        ASSERT_EQ(out[static_cast<std::size_t>(j * c.size.width + k)],
                  cellValue(grid, k * c.width / c.size.width, j * c.height / c.size.height));
  }
}

TEST(ThumbnailTest, SizesRoundHalvesAwayFromZeroAndNeverReachZero) {
  EXPECT_EQ(thumbnailSize(128, 3), (ThumbnailSize{64, 2}));  // 1.5
  EXPECT_EQ(thumbnailSize(128, 1), (ThumbnailSize{64, 1}));  // 0.5
  EXPECT_EQ(thumbnailSize(1, 2048), (ThumbnailSize{1, 64}));
  EXPECT_EQ(thumbnailSize(2048, 2048), (ThumbnailSize{64, 64}));
}

TEST(ThumbnailTest, KeepsStrideAndCellValuesAsTheyAre) {
  PixelData grid(2, 2);
  grid.setPixel(1, 0, 0x00FF0000);  // red with alpha 0 stays as stored
  grid.setPixel(0, 1, 0x80123456);
  const ThumbnailSize size{2, 2};
  std::vector<std::uint32_t> out(6, 0xDEADBEEF);
  sampleThumbnail(grid, size, out.data(), 3);
  EXPECT_EQ(out,
            (std::vector<std::uint32_t>{0, 0x00FF0000, 0xDEADBEEF, 0x80123456, 0, 0xDEADBEEF}));
}

}  // namespace
}  // namespace mosalint
