/*
 * Checks selections as sets of grid cells, drawn as rows of '#' and '.' so that a failure can be
 * read as a picture. The algebra cases start from an empty selection and fold in one rectangle or
 * wand region after another, then compare both the cells and their bounds with the drawing.
 * Further tests cover moving, clipping and the edge runs of the outline. Rectangles include their
 * right and bottom cells throughout, so CellRect{1, 1, 3, 2} covers three columns and two rows.
 */
#include "core/tools/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/letter_cells.h"

namespace mosalint {
namespace {

using Rows = std::vector<std::string>;

// A selection drawn over the cells (0, 0)..(width - 1, height - 1): '#' selected, '.' not.
Rows textOf(const Selection& selection, int width, int height) {
  // Each cell is asked for through contains, so the drawing does not depend on how the selection
  // stores its cells. Selected cells beyond width and height do not appear in it.
  Rows rows;
  for (int row = 0; row < height; ++row) {
    std::string line;
    for (int col = 0; col < width; ++col)
      line += selection.contains({col, row}) ? '#' : '.';
    rows.push_back(line);
  }
  return rows;
}

// One operation on the running selection: a set of cells and the mode by which it is combined with
// what is there already.
struct Step {
  SelectionMode mode;
  // A rectangle, or (when wandAt is set) the wand's region on the grid from that cell.
  CellRect rect;
  // This flag alone decides between rect and wandAt, and the other one is ignored. No cell value
  // could serve as "unset", because Cell{0, 0} is a real starting point in one case.
  bool wand = false;
  Cell wandAt = {};
};

struct AlgebraCase {
  // Becomes part of the GoogleTest test name, so it must be unique within the suite and free of
  // spaces and punctuation.
  const char* name;
  std::vector<Step> steps;
  // Must be four rows of six characters, because the test indexes it over that fixed area.
  Rows expected;
};

// Equal letters form the wand's regions and dots are the empty cells. The cell at column 5, row 2
// is cut off from the other empty cells by the c cells and the grid's edge, which gives a region
// of one cell.
const Rows kWandGrid = {
    "aab...",
    "abb.cc",
    "aab.c.",
    "....cc",
};

class SelectionAlgebra : public ::testing::TestWithParam<AlgebraCase> {};

TEST_P(SelectionAlgebra, StepsGiveTheCells) {
  const AlgebraCase& c = GetParam();
  const PixelData grid = testing::gridOfLetters(kWandGrid);
  Selection selection;
  for (const Step& step : c.steps) {
    const Selection cells =
        step.wand ? Selection::region(grid, step.wandAt) : Selection::rectangle(step.rect);
    // combined returns the result instead of changing its operand, so it has to be assigned for
    // the next step to build on it.
    selection = selection.combined(cells, step.mode);
  }
  EXPECT_EQ(textOf(selection, 6, 4), c.expected);
  // The bounds are the tightest box of the cells.
  CellRect box{6, 4, -1, -1};
  // The box starts inside out, with left 6 beyond right -1, so the first '#' sets all four sides
  // and later ones only widen it. The row "####.." at row 1 gives 0, 1, 3, 1. With no '#' at all
  // the box stays inverted and counts as empty.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col)
      if (c.expected[row][col] == '#') {
        box.left = std::min(box.left, col);
        box.top = std::min(box.top, row);
        box.right = std::max(box.right, col);
        box.bottom = std::max(box.bottom, row);
      }
  // For an empty result only isEmpty is checked, so the tests fix no bounds for an empty
  // selection.
  if (box.isEmpty()) {
    EXPECT_TRUE(selection.isEmpty());
  } else {
    EXPECT_EQ(selection.bounds(), box);
  }
}

// The first step in each case is Replace. In AddOverlapping, columns 0 to 2 of rows 0 and 1 meet
// columns 1 to 3 of rows 1 and 2, so the shared row 1 becomes "####..". A wand started at Cell{9,
// 9}, off the grid, yields no cells, and adding it leaves the earlier selection alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionAlgebra,
    ::testing::Values(AlgebraCase{"Rectangle",
                                  {{SelectionMode::Replace, CellRect{1, 1, 3, 2}}},
                                  {"......", ".###..", ".###..", "......"}},
                      AlgebraCase{"ReplaceForgetsTheFirst",
                                  {{SelectionMode::Replace, CellRect{0, 0, 1, 1}},
                                   {SelectionMode::Replace, CellRect{4, 2, 5, 3}}},
                                  {"......", "......", "....##", "....##"}},
                      AlgebraCase{"AddDisjoint",
                                  {{SelectionMode::Replace, CellRect{0, 0, 0, 0}},
                                   {SelectionMode::Add, CellRect{5, 3, 5, 3}}},
                                  {"#.....", "......", "......", ".....#"}},
                      AlgebraCase{"AddOverlapping",
                                  {{SelectionMode::Replace, CellRect{0, 0, 2, 1}},
                                   {SelectionMode::Add, CellRect{1, 1, 3, 2}}},
                                  {"###...", "####..", ".###..", "......"}},
                      AlgebraCase{"SubtractAHole",
                                  {{SelectionMode::Replace, CellRect{0, 0, 4, 3}},
                                   {SelectionMode::Subtract, CellRect{1, 1, 3, 2}}},
                                  {"#####.", "#...#.", "#...#.", "#####."}},
                      AlgebraCase{"SubtractAnEdgeShrinksTheBounds",
                                  {{SelectionMode::Replace, CellRect{0, 0, 3, 1}},
                                   {SelectionMode::Subtract, CellRect{0, 0, 3, 0}}},
                                  {"......", "####..", "......", "......"}},
                      AlgebraCase{"SubtractEverything",
                                  {{SelectionMode::Replace, CellRect{1, 1, 2, 2}},
                                   {SelectionMode::Subtract, CellRect{0, 0, 5, 3}}},
                                  {"......", "......", "......", "......"}},
                      AlgebraCase{"SubtractElsewhereChangesNothing",
                                  {{SelectionMode::Replace, CellRect{0, 0, 1, 0}},
                                   {SelectionMode::Subtract, CellRect{4, 3, 5, 3}}},
                                  {"##....", "......", "......", "......"}},
                      AlgebraCase{"WandIsFourConnected",
                                  {{SelectionMode::Replace, {}, true, Cell{0, 0}}},
                                  {"##....", "#.....", "##....", "......"}},
                      AlgebraCase{"WandOfTheEmptyCells",
                                  {{SelectionMode::Replace, {}, true, Cell{5, 0}}},
                                  {"...###", "...#..", "...#..", "####.."}},
                      AlgebraCase{"WandLoneCellInsideARing",
                                  {{SelectionMode::Replace, {}, true, Cell{5, 2}}},
                                  {"......", "......", ".....#", "......"}},
                      AlgebraCase{"WandAddedToARectangle",
                                  {{SelectionMode::Replace, CellRect{0, 3, 1, 3}},
                                   {SelectionMode::Add, {}, true, Cell{4, 1}}},
                                  {"......", "....##", "....#.", "##..##"}},
                      AlgebraCase{"WandTakenFromARectangle",
                                  {{SelectionMode::Replace, CellRect{0, 0, 2, 2}},
                                   {SelectionMode::Subtract, {}, true, Cell{2, 0}}},
                                  {"##....", "#.....", "##....", "......"}},
                      AlgebraCase{"WandOutsideTheGridSelectsNothing",
                                  {{SelectionMode::Replace, CellRect{0, 0, 0, 0}},
                                   {SelectionMode::Add, {}, true, Cell{9, 9}}},
                                  {"#.....", "......", "......", "......"}}),
    [](const ::testing::TestParamInfo<AlgebraCase>& info) { return info.param.name; });

TEST(Selection, TranslatedAndClipped) {
  // Moving by 4 columns and 3 rows turns 0, 0, 2, 1 into 4, 3, 6, 4 and keeps all six cells.
  const Selection moved = Selection::rectangle(CellRect{0, 0, 2, 1}).translated(4, 3);
  EXPECT_EQ(moved.bounds(), (CellRect{4, 3, 6, 4}));
  EXPECT_EQ(moved.cellCount(), 6);
  // The arguments are a width and a height, not last indices: columns 0 to 5 and rows 0 to 3
  // remain. Of the six cells only (4, 3) and (5, 3) lie inside, and the bounds shrink to them.
  const Selection clipped = moved.clipped(6, 4);
  EXPECT_EQ(clipped.bounds(), (CellRect{4, 3, 5, 3}));
  EXPECT_EQ(clipped.cellCount(), 2);
  EXPECT_TRUE(moved.clipped(3, 3).isEmpty());
}

struct OutlineCase {
  const char* name;
  Rows cells;
  std::vector<EdgeRun> horizontal;
  std::vector<EdgeRun> vertical;
};

class SelectionOutlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(SelectionOutlines, EdgesFollowTheSelectedCells) {
  const OutlineCase& c = GetParam();
  // The first row sets the width, so a case needs at least one row and all its rows must be
  // equally long.
  const int width = static_cast<int>(c.cells[0].size());
  const int height = static_cast<int>(c.cells.size());
  // The mask holds one byte per cell, row after row from the top, and has to fill the rectangle
  // passed with it exactly.
  std::vector<std::uint8_t> mask;
  for (const std::string& row : c.cells)
    for (char cell : row)
      mask.push_back(cell == '#' ? 1 : 0);
  // The last column and row are width - 1 and height - 1 because the rectangle is inclusive. In
  // OneCell it is larger than the selected area, so unselected margins must not produce edges.
  const Selection selection =
      Selection::fromMask(CellRect{0, 0, width - 1, height - 1}, std::move(mask));
  const SelectionOutline outline = selection.outline();
  // Comparing the vectors fixes the order of the runs as well as their contents: by line first,
  // then along it.
  EXPECT_EQ(outline.horizontal, c.horizontal);
  EXPECT_EQ(outline.vertical, c.vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionOutlines,
    ::testing::Values(
        OutlineCase{
            "OneCell", {"...", ".#.", "..."}, {{1, 1, 1}, {2, 1, 1}}, {{1, 1, 1}, {2, 1, 1}}},
        OutlineCase{"Box", {"##", "##"}, {{0, 0, 1}, {2, 0, 1}}, {{0, 0, 1}, {2, 0, 1}}},
        // Two cells touching at a corner: four separate squares of edges.
        OutlineCase{"Diagonal",
                    {"#.", ".#"},
                    {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}},
                    {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}}},
        OutlineCase{"Ring",
                    {"###", "#.#", "###"},
                    {{0, 0, 2}, {1, 1, 1}, {2, 1, 1}, {3, 0, 2}},
                    {{0, 0, 2}, {1, 1, 1}, {2, 1, 1}, {3, 0, 2}}}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mosalint
