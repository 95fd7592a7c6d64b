#include "core/tools/shift_tool.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mosalint {
namespace {

constexpr std::uint32_t A = 0xA, B = 0xB, C = 0xC, D = 0xD;

struct ShiftFixture : ::testing::Test {
  int beforeShiftCalls = 0;
  ShiftTool tool{[this] { ++beforeShiftCalls; }};
  PixelData row{4, 1};

  void SetUp() override { row.pixels() = {A, B, C, D}; }

  // The editor's sequence: anchor at the first cell, then drag through the rest.
  void drag(std::initializer_list<int> cols) {
    auto it = cols.begin();
    tool.startDrag(*it, 0, row);
    for (; it != cols.end(); ++it)
      tool.onCellDrag(row, *it, 0, 0);
  }
};

TEST_F(ShiftFixture, WrapsAroundAndComesBack) {
  tool.startDrag(0, 0, row);
  tool.onCellDrag(row, 0, 0, 0);
  tool.onCellDrag(row, 1, 0, 0);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{D, A, B, C}));
  tool.onCellDrag(row, 3, 0, 0);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{B, C, D, A}));
  tool.onCellDrag(row, 0, 0, 0);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{A, B, C, D}));
  EXPECT_EQ(beforeShiftCalls, 1);
  tool.endDrag();
  EXPECT_FALSE(tool.isDragging());
}

TEST_F(ShiftFixture, NegativeOffset) {
  drag({2, 0});
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{C, D, A, B}));
}

TEST_F(ShiftFixture, OffsetOfTheWholeWidthGivesTheContentBack) {
  drag({0, 4});
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{A, B, C, D}));
  EXPECT_EQ(beforeShiftCalls, 1);
}

TEST_F(ShiftFixture, StayingOnTheAnchorChangesNothingAndTakesNoSnapshot) {
  drag({1, 1, 1});
  EXPECT_EQ(beforeShiftCalls, 0);
  EXPECT_EQ(row.revision(), 0);
  tool.onCellTap(row, 3, 0, 0);
  EXPECT_EQ(row.revision(), 0);
}

TEST_F(ShiftFixture, EachShiftIsOneRevisionStepAndRepeatsInACellDoNothing) {
  drag({0, 1, 1, 1, 2});
  EXPECT_EQ(row.revision(), 2);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{C, D, A, B}));
}

TEST_F(ShiftFixture, NewDragStartsFromTheShiftedContent) {
  drag({0, 1});
  tool.endDrag();
  drag({0, 1});
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{C, D, A, B}));
  EXPECT_EQ(beforeShiftCalls, 2);
}

// The row-segment rewrite must equal the per-cell wrap-around formula.
TEST(ShiftTool, MatchesTheCellFormulaForAnyOffset) {
  std::mt19937 random(7);
  for (auto [w, h] : {std::pair{5, 3}, std::pair{1, 4}, std::pair{7, 1}, std::pair{16, 9}}) {
    PixelData grid(w, h);
    for (auto& cell : grid.pixels())
      cell = random();
    const std::vector<std::uint32_t> original = grid.pixels();
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-3, 2},
                          std::pair{w + 2, -h - 1}, std::pair{-1, -1}, std::pair{2 * w, 3 * h}}) {
      ShiftTool tool([] {});
      grid.pixels() = original;
      tool.startDrag(0, 0, grid);
      tool.onCellDrag(grid, dx, dy, 0);
      const auto mod = [](int a, int n) { return ((a % n) + n) % n; };
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const std::uint32_t expected = original[mod(y - dy, h) * w + mod(x - dx, w)];
          ASSERT_EQ(grid.getPixel(x, y), expected)
              << w << "x" << h << " offset " << dx << "," << dy << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace mosalint
