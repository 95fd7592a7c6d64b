/*
 * Builds sets of cells stored as row spans and checks how they join, clip to a grid and mirror
 * across its axes. Shapes go in as text drawings and come out as text drawings, so an expected
 * result reads as a picture. The joining test compares the stored spans themselves, which also
 * fixes their order by row and then by column.
 */
#include "core/tools/cell_spans.h"

#include <gtest/gtest.h>

#include "support/cell_art.h"

namespace mosalint {
namespace {

using testing::Art;
using testing::artOf;
using testing::cellsOf;

TEST(CellSpans, JoinsOverlappingAndTouchingSpansInAnyOrder) {
  CellSpans cells;
  // The arguments are the row, then both end columns, inclusive. Row 1 gets 4-6, 0-2 and 3-3,
  // which become 0-6; row 0 keeps 0-1 and 3-5 apart because column 2 is never added.
  cells.add(1, 4, 6);
  cells.add(0, 0, 1);
  cells.add(1, 0, 2);
  cells.add(1, 3, 3);  // touches both of row 1's spans
  cells.add(0, 5, 3);  // given right to left
  EXPECT_EQ(cells.spans(), (std::vector<CellSpan>{{0, 0, 1}, {0, 3, 5}, {1, 0, 6}}));
  EXPECT_EQ(cells.cellCount(), 2 + 3 + 7);
  EXPECT_EQ(cells.bounds(), (CellRect{0, 0, 6, 1}));
  // A cell is column first, unlike a span: {4, 0} is column 4 of row 0.
  EXPECT_TRUE(cells.contains({4, 0}));
  EXPECT_FALSE(cells.contains({2, 0}));
  EXPECT_FALSE(cells.contains({0, 2}));
  EXPECT_TRUE(CellSpans().bounds().isEmpty());
}

// A shape reaching past each edge keeps only its cells inside; nothing wraps to the other side.
TEST(CellSpans, ClippingAtEveryEdge) {
  struct Case {
    const char* edge;
    int left, top;
  };
  const Art square = {"###", "###", "###"};
  for (const Case& c : {Case{"left", -2, 1}, Case{"right", 3, 1}, Case{"top", 1, -2},
                        Case{"bottom", 1, 3}, Case{"corner", -1, -1}}) {
    const CellSpans clipped = cellsOf(square, c.left, c.top).clipped(5, 5);
    // The expected drawing is worked out cell by cell, without spans. With left -2 and top 1 the
    // square covers columns -2 to 0, so just column 0 of rows 1 to 3 remains.
    Art expected(5, ".....");
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        const int x = c.left + col;
        const int y = c.top + row;
        if (x >= 0 && x < 5 && y >= 0 && y < 5) expected[y][x] = '#';
      }
    EXPECT_EQ(artOf(clipped, 5, 5), expected) << c.edge;
    EXPECT_EQ(clipped.bounds().left >= 0 && clipped.bounds().right < 5, true) << c.edge;
  }
  EXPECT_TRUE(cellsOf(square, 6, 6).clipped(5, 5).isEmpty());
}

TEST(CellSpans, MirrorAcrossOddAndEvenSizes) {
  struct Case {
    const char* name;
    MirrorAxes axes;
    Art before, after;
  };
  // Column c reflects to width - 1 - c: column 0 of 5 goes to 4, column 1 of 6 goes to 4, and
  // column 2 of 5 stays where it is.
  const Case cases[] = {
      {"vertical, odd width",
       {true, false},
       {"#....", ".....", "....."},
       {"#...#", ".....", "....."}},
      {"vertical, even width", {true, false}, {".#....", "......"}, {".#..#.", "......"}},
      {"vertical, centre column of odd", {true, false}, {"..#..", "....."}, {"..#..", "....."}},
      {"horizontal, odd height", {false, true}, {"##.", "...", "..."}, {"##.", "...", "##."}},
      {"horizontal, even height",
       {false, true},
       {"...", "#..", "...", "..."},
       {"...", "#..", "#..", "..."}},
      {"both", {true, true}, {"#...", "....", "...."}, {"#..#", "....", "#..#"}},
      {"both, a span",
       {true, true},
       {"##....", "......", "......", "......"},
       {"##..##", "......", "......", "##..##"}},
      {"none", {false, false}, {"#..", "..."}, {"#..", "..."}},
  };
  for (const Case& c : cases) {
    const auto width = static_cast<int>(c.before.front().size());
    const auto height = static_cast<int>(c.before.size());
    EXPECT_EQ(artOf(cellsOf(c.before).mirrored(width, height, c.axes), width, height), c.after)
        << c.name;
  }
}

}  // namespace
}  // namespace mosalint
