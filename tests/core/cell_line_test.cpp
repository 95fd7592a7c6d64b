/*
 * Collects the cells that a line walk visits, in the order of its callbacks, and compares them
 * with written-out lists and then with properties checked for many end points. The one helper
 * keeps that order, so a walk that finds the right cells in the wrong order fails too. The end
 * cell counts as part of the line.
 */
#include "core/tools/cell_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace mosalint {
namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells walk(int col0, int row0, int col1, int row1) {
  Cells cells;
  forEachCellOnLine(col0, row0, col1, row1,
                    [&](int col, int row) { cells.emplace_back(col, row); });
  return cells;
}

TEST(CellLineTest, SingleCellWhenBothEndsAreTheSame) {
  EXPECT_EQ(walk(3, 4, 3, 4), (Cells{{3, 4}}));
}

TEST(CellLineTest, KnownLines) {
  struct Case {
    int col0, row0, col1, row1;
    Cells expected;
  };
  // The row is the nearest one to the exact line: from (0, 0) to (5, 2) it is 0, 0.4, 0.8, 1.2,
  // 1.6, 2, which gives rows 0, 0, 1, 1, 2, 2.
  const Case cases[] = {
      {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {2, 3, 2, 0, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {-1, 0, 1, 0, {{-1, 0}, {0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walk(c.col0, c.row0, c.col1, c.row1), c.expected)
        << "(" << c.col0 << ", " << c.row0 << ") -> (" << c.col1 << ", " << c.row1 << ")";
  }
}

// Every octant: starts and ends at the given cells, each step moves to a touching cell, and the
// number of cells is the longer distance plus one (no cell twice, none skipped).
TEST(CellLineTest, ContinuousInEveryDirection) {
  for (int col1 = -7; col1 <= 7; ++col1) {
    for (int row1 = -7; row1 <= 7; ++row1) {
      const Cells cells = walk(0, 0, col1, row1);
      // Must stop the test here, since front() and back() on an empty vector are undefined.
      ASSERT_FALSE(cells.empty());
      EXPECT_EQ(cells.front(), std::make_pair(0, 0));
      EXPECT_EQ(cells.back(), std::make_pair(col1, row1));
      // An end at (3, -7) needs 8 cells.
      const int longer = std::max(std::abs(col1), std::abs(row1));
      EXPECT_EQ(static_cast<int>(cells.size()), longer + 1) << col1 << ", " << row1;
      for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
        EXPECT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
        EXPECT_NE(cells[i], cells[i - 1]);
      }
    }
  }
}

}  // namespace
}  // namespace mosalint
