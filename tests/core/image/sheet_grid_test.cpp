/*
 * Pins down how a picture is cut into a grid of equal cells, either by a count of columns and rows
 * or by a cell size, and how a cell's index maps to its corner. The parameterized cases cover both
 * ways of cutting, including requests that yield no grid. The remaining tests cover reading order,
 * the guessed grid for strips of squares, and the wording when there are too many frames.
 */
#include "core/image/sheet_grid.h"

#include <gtest/gtest.h>

#include <optional>

namespace mosalint {
namespace {

struct CutCase {
  // Becomes the test's name, so it must be unique in the table and hold letters and digits only.
  const char* label;
  bool byCellSize;
  int width, height;  // of the picture
  int first, second;  // columns and rows, or cell width and height
  // Columns, rows, cell width, cell height; nullopt where no whole cell can be cut.
  std::optional<SheetGrid> expected;
};

class SheetCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(SheetCut, GivesWholeCellsFromTheTopLeftOrNothing) {
  const CutCase& c = GetParam();
  const std::optional<SheetGrid> grid =
      c.byCellSize ? SheetGrid::byCellSize(c.width, c.height, c.first, c.second)
                   : SheetGrid::byCount(c.width, c.height, c.first, c.second);
  EXPECT_EQ(grid, c.expected);
}

// Cell sizes are divided down: 10 x 7 in 3 columns and 2 rows gives cells of 3 x 3, leaving one
// column and one row of pixels over.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetCut,
    ::testing::Values(
        CutCase{"FourColumnsOfAStrip", false, 256, 64, 4, 1, SheetGrid{4, 1, 64, 64}},
        CutCase{"ColumnsThatDoNotDivideLeaveTheRestOut", false, 10, 7, 3, 2, SheetGrid{3, 2, 3, 3}},
        CutCase{"OnePixelCells", false, 5, 2, 5, 2, SheetGrid{5, 2, 1, 1}},
        CutCase{"MoreColumnsThanPixels", false, 4, 4, 5, 1, std::nullopt},
        CutCase{"NoRows", false, 4, 4, 1, 0, std::nullopt},
        CutCase{"NegativeColumns", false, 4, 4, -1, 1, std::nullopt},
        CutCase{"CellSizeAsManyAsFitWhole", true, 100, 50, 32, 16, SheetGrid{3, 3, 32, 16}},
        CutCase{"CellSizeOfTheWholePicture", true, 100, 50, 100, 50, SheetGrid{1, 1, 100, 50}},
        CutCase{"CellWiderThanThePicture", true, 100, 50, 101, 10, std::nullopt},
        CutCase{"CellOfNoHeight", true, 100, 50, 10, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.label; });

TEST(SheetGrid, CellsAreReadLeftToRightThenTopToBottom) {
  const SheetGrid grid{3, 2, 10, 20};
  EXPECT_EQ(grid.frameCount(), 6);
  // Index 4 with 3 columns is column 1 of row 1, so its corner is at 1 x 10, 1 x 20.
  const int expected[6][2] = {{0, 0}, {10, 0}, {20, 0}, {0, 20}, {10, 20}, {20, 20}};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(grid.cellLeft(index), expected[index][0]) << index;
    EXPECT_EQ(grid.cellTop(index), expected[index][1]) << index;
  }
}

TEST(SheetGrid, TheGuessIsAStripOfSquareCellsWhenThePictureIsOne) {
  struct Case {
    int width, height;
    SheetGrid expected;
  };
  const Case cases[] = {
      {256, 64, {4, 1, 64, 64}},   // a row of four
      {16, 48, {1, 3, 16, 16}},    // a column of three
      {32, 32, {1, 1, 32, 32}},    // a square is one frame
      {100, 30, {1, 1, 100, 30}},  // not a whole multiple
      {410, 10, {1, 1, 410, 10}},  // 41 cells would be too many
      {400, 10, {40, 1, 10, 10}},  // 40 are not
  };
  for (const Case& c : cases)
    EXPECT_EQ(SheetGrid::guess(c.width, c.height, 40), c.expected) << c.width << "x" << c.height;
}

TEST(SheetGrid, MoreFramesThanTheMostAreRefusedWithTheirCount) {
  EXPECT_EQ(frameCountRefusal(40, 40), std::nullopt);
  EXPECT_EQ(frameCountRefusal(1, 40), std::nullopt);
  EXPECT_EQ(frameCountRefusal(41, 40), "Too many frames (41). Maximum is 40.");
  EXPECT_EQ(frameCountRefusal(4194304, 40), "Too many frames (4194304). Maximum is 40.");
}

}  // namespace
}  // namespace mosalint
