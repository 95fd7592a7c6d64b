/*
 * Pushes cells of a four-cell row and of small random grids past the edges and checks that they
 * come back in at the opposite side. Most cases send strokes through a fixture as begin, drag
 * events and sometimes end, while its callback counts the snapshots the tool asks for. Within a
 * stroke, the expected cells follow from the content at its start and the distance from its first
 * drag cell to its latest. The last test calls the drag methods directly and compares each cell
 * with a formula.
 */
#include "core/tools/shift_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace mosalint {
namespace {

constexpr std::uint32_t A = 0xA, B = 0xB, C = 0xC, D = 0xD;

// Drives the tool as the edit path does: strokes of drag events, recorded for undo at most once
// each, when the tool asks.
struct ShiftFixture : ::testing::Test {
  ShiftTool tool;
  PixelData row{4, 1};
  int recordedStrokes = 0;
  bool strokePending = false;
  std::function<void()> recordUndo = [this] {
    if (!strokePending) return;
    strokePending = false;
    ++recordedStrokes;
  };

  void SetUp() override { row.pixels() = {A, B, C, D}; }

  void begin() {
    strokePending = true;
    // If this cell were the anchor, a drag to column 0 would already shift by 5, which wraps to 1
    // in a four-cell row.
    tool.beginStroke(Cell{-5, -5});  // the press cell does not anchor a shift
  }
  void to(int col) {
    tool.strokeCell(StrokeStep{row, 0, recordUndo}, CellEvent::Drag, Cell{col, 0});
  }
  void end() { tool.endStroke(); }
  // One stroke through these drag cells.
  void drag(std::initializer_list<int> cols) {
    begin();
    for (int col : cols)
      to(col);
  }
};

TEST_F(ShiftFixture, WrapsAroundAndComesBack) {
  begin();
  to(0);
  to(1);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{D, A, B, C}));
  // The offset of 3 applies to the original row, so column 0 shows B; added to the earlier shift
  // of 1 it would make 4 and show A again.
  to(3);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{B, C, D, A}));
  to(0);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{A, B, C, D}));
  EXPECT_EQ(recordedStrokes, 1);
  end();
  EXPECT_FALSE(tool.isDragging());
}

TEST_F(ShiftFixture, NegativeOffset) {
  drag({2, 0});
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{C, D, A, B}));
}

TEST_F(ShiftFixture, OffsetOfTheWholeWidthGivesTheContentBack) {
  drag({0, 4});
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{A, B, C, D}));
  EXPECT_EQ(recordedStrokes, 1);
}

TEST_F(ShiftFixture, StayingOnTheAnchorChangesNothingAndTakesNoSnapshot) {
  drag({1, 1, 1});
  EXPECT_EQ(recordedStrokes, 0);
  EXPECT_EQ(row.revision(), 0);
  end();
  begin();
  tool.strokeCell(StrokeStep{row, 0, recordUndo}, CellEvent::Tap, Cell{3, 0});
  EXPECT_EQ(row.revision(), 0);
  EXPECT_EQ(recordedStrokes, 0);
}

TEST_F(ShiftFixture, EachShiftIsOneRevisionStepAndRepeatsInACellDoNothing) {
  drag({0, 1, 1, 1, 2});
  EXPECT_EQ(row.revision(), 2);
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{C, D, A, B}));
}

TEST_F(ShiftFixture, NewDragStartsFromTheShiftedContent) {
  drag({0, 1});
  end();
  drag({0, 1});
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{C, D, A, B}));
  EXPECT_EQ(recordedStrokes, 2);
}

TEST_F(ShiftFixture, AStrokeThatNeverEndedDoesNotCarryIntoTheNext) {
  drag({0, 1});  // no end: its canvas went away
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{D, A, B, C}));
  // Column 2 is the new anchor, so the shift is 1; the old anchor 0 would give 3 and B, C, D, A.
  drag({2, 3});
  EXPECT_EQ(row.pixels(), (std::vector<std::uint32_t>{C, D, A, B}));
  EXPECT_EQ(recordedStrokes, 2);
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
      ShiftTool tool;
      // Each offset starts from the same cells instead of adding to the last result.
      grid.pixels() = original;
      tool.startDrag(0, 0, grid);
      tool.onCellDrag(grid, dx, dy, 0);
      // The remainder of a negative int is negative in C++, so n is added: -3 over 5 gives -3,
      // then 2.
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
