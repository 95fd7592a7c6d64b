#include "core/tools/bucket_fill_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mosalint {
namespace {

// Grids as text: '.' = 0, 'R' = opaque red, 'K' = opaque black, 't' = transparent red.
std::uint32_t colorOf(char c) {
  switch (c) {
    case 'R':
      return 0xFFFF0000u;
    case 'K':
      return 0xFF000000u;
    case 'G':
      return 0xFF00FF00u;
    case 't':
      return 0x00FF0000u;
    default:
      return 0u;
  }
}

PixelData gridFrom(const std::vector<std::string>& rows) {
  PixelData grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      grid.pixels()[y * grid.width() + x] = colorOf(rows[y][x]);
    }
  }
  return grid;
}

std::vector<std::string> textOf(const PixelData& grid) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.height(); ++y) {
    std::string row;
    for (int x = 0; x < grid.width(); ++x) {
      const std::uint32_t c = grid.getPixel(x, y);
      row += c == 0             ? '.'
             : c == 0xFFFF0000u ? 'R'
             : c == 0xFF000000u ? 'K'
             : c == 0xFF00FF00u ? 'G'
             : c == 0x00FF0000u ? 't'
                                : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct FillCase {
  const char* name;
  std::vector<std::string> before;
  int col, row;
  char color;
  std::vector<std::string> after;
};

class BucketFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(BucketFill, FillsTheConnectedAreaOnly) {
  const FillCase& c = GetParam();
  PixelData grid = gridFrom(c.before);
  BucketFillTool().onCellTap(grid, c.col, c.row, colorOf(c.color));
  EXPECT_EQ(textOf(grid), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BucketFill,
    ::testing::Values(
        FillCase{"corners_do_not_connect", {"RK", "KR"}, 0, 0, 'G', {"GK", "KR"}},
        FillCase{"ring_stops_fill",
                 {".....", ".KKK.", ".K.K.", ".KKK.", "....."},
                 2,
                 2,
                 'R',
                 {".....", ".KKK.", ".KRK.", ".KKK.", "....."}},
        FillCase{"outside_ring_leaves_inside",
                 {".....", ".KKK.", ".K.K.", ".KKK.", "....."},
                 0,
                 0,
                 'R',
                 {"RRRRR", "RKKKR", "RK.KR", "RKKKR", "RRRRR"}},
        FillCase{"transparent_colour_is_not_empty", {"..t", "ttt"}, 0, 0, 'R', {"RRt", "ttt"}},
        FillCase{"winding_corridor",
                 {"K...", "KKK.", "....", ".KKK"},
                 0,
                 3,
                 'G',
                 {"KGGG", "KKKG", "GGGG", "GKKK"}},
        FillCase{"colour_zero_does_nothing", {"RR", ".."}, 0, 1, '.', {"RR", ".."}},
        FillCase{"same_colour_does_nothing", {"RR", ".."}, 0, 0, 'R', {"RR", ".."}},
        FillCase{"outside_does_nothing", {"..", ".."}, 2, 0, 'R', {"..", ".."}},
        FillCase{"left_of_grid_does_nothing", {"..", ".."}, -1, 1, 'R', {"..", ".."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BucketFill, BlankGridPaintsEveryCellOnce) {
  PixelData grid(16, 16);
  BucketFillTool().onCellTap(grid, 7, 9, 0xFFFF0000u);
  EXPECT_EQ(grid.revision(), 256);
  for (std::uint32_t cell : grid.pixels())
    EXPECT_EQ(cell, 0xFFFF0000u);
}

TEST(BucketFill, NoChangeLeavesRevision) {
  PixelData grid(4, 4);
  BucketFillTool bucket;
  bucket.onCellTap(grid, 1, 1, 0);
  bucket.onCellTap(grid, 9, 9, 0xFFFF0000u);
  bucket.onCellDrag(grid, 1, 1, 0xFFFF0000u);
  EXPECT_EQ(grid.revision(), 0);
}

TEST(BucketFill, FloodFillPaintsTheStartCellEvenWhenItIsNotTheTarget) {
  PixelData grid(3, 1);
  grid.setPixel(0, 0, 0xFF000000u);
  BucketFillTool::floodFill(grid, 0, 0, 0u, 0xFFFF0000u);
  EXPECT_EQ(textOf(grid), (std::vector<std::string>{"RRR"}));
}

}  // namespace
}  // namespace mosalint
