/*
 * Checks a piece of cells that floats above a grid: turned, moved, lifted out and put down again.
 * Grids are written as rows of letters with a dot for a zero cell, so results can be read as
 * pictures. A table of turns covers the cell order and the origin, which shifts when width and
 * height trade places. The other tests follow a piece from lift, which empties the selected cells,
 * through moveBy, which changes just its place, to putDown, which clips it to the target grid.
 */
#include "core/tools/floating_piece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/letter_cells.h"

namespace mosalint {
namespace {

using Rows = testing::Letters;
using testing::gridOfLetters;
using testing::lettersOf;

// Names the four operations so that a table row can list a sequence of them as plain data.
enum class Turn { FlipHorizontal, FlipVertical, Clockwise, Counterclockwise };

void apply(FloatingPiece& piece, Turn turn) {
  switch (turn) {
    case Turn::FlipHorizontal:
      return piece.flipHorizontal();
    case Turn::FlipVertical:
      return piece.flipVertical();
    case Turn::Clockwise:
      return piece.rotateClockwise();
    case Turn::Counterclockwise:
      return piece.rotateCounterclockwise();
  }
}

// The turns run in the order listed on one piece, and the expected cells and origin describe it
// after the last. Origins are column first, then row, of the piece's top left cell.
struct TurnCase {
  const char* name;
  Rows piece;
  Cell origin;
  std::vector<Turn> turns;
  Rows expected;
  Cell expectedOrigin;
};

class FloatingPieceTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(FloatingPieceTurns, CellsAndPlace) {
  const TurnCase& c = GetParam();
  FloatingPiece piece(gridOfLetters(c.piece), c.origin);
  for (Turn turn : c.turns)
    apply(piece, turn);
  EXPECT_EQ(lettersOf(piece.cells()), c.expected);
  EXPECT_EQ(piece.origin(), c.expectedOrigin);
  // A quarter turn swaps width and height, and the selection has to follow, or it would outline
  // cells the piece no longer covers.
  EXPECT_EQ(piece.selection().bounds().width(), piece.cells().width());
  EXPECT_EQ(piece.selection().bounds().height(), piece.cells().height());
}

// A quarter turn moves the origin by half the difference of width and height: 4 x 2 gives 1, so
// {2, 5} becomes {3, 4}. Rounding towards 0 matters for odd differences. A 3 x 2 piece has 1 and
// its turned form -1, and both halve to 0, so repeated turns stay in place; rounding down would
// give 0 and then -1, and the piece would drift.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingPieceTurns,
    ::testing::Values(TurnCase{"FlipHorizontalOdd",
                               {"abc", "def"},
                               {2, 2},
                               {Turn::FlipHorizontal},
                               {"cba", "fed"},
                               {2, 2}},
                      TurnCase{"FlipHorizontalEven",
                               {"ab", "cd"},
                               {0, 0},
                               {Turn::FlipHorizontal},
                               {"ba", "dc"},
                               {0, 0}},
                      TurnCase{"FlipVerticalOdd",
                               {"ab", "cd", "ef"},
                               {1, 0},
                               {Turn::FlipVertical},
                               {"ef", "cd", "ab"},
                               {1, 0}},
                      TurnCase{"FlipVerticalEven",
                               {"abc", "def"},
                               {0, 0},
                               {Turn::FlipVertical},
                               {"def", "abc"},
                               {0, 0}},
                      TurnCase{"ClockwiseSquareOdd",
                               {"abc", "def", "ghi"},
                               {1, 1},
                               {Turn::Clockwise},
                               {"gda", "heb", "ifc"},
                               {1, 1}},
                      TurnCase{"CounterclockwiseSquareEven",
                               {"ab", "cd"},
                               {3, 3},
                               {Turn::Counterclockwise},
                               {"bd", "ac"},
                               {3, 3}},
                      // 4 x 2 about its centre: one column in, one row up.
                      TurnCase{"ClockwiseEvenDifference",
                               {"abcd", "efgh"},
                               {2, 5},
                               {Turn::Clockwise},
                               {"ea", "fb", "gc", "hd"},
                               {3, 4}},
                      // 3 x 2: the odd half-cell rounds towards 0 both ways.
                      TurnCase{"ClockwiseOddDifference",
                               {"abc", "def"},
                               {2, 5},
                               {Turn::Clockwise},
                               {"da", "eb", "fc"},
                               {2, 5}},
                      TurnCase{"CounterclockwiseOddDifference",
                               {"abc", "def"},
                               {2, 5},
                               {Turn::Counterclockwise},
                               {"cf", "be", "ad"},
                               {2, 5}},
                      TurnCase{"TurnAndBackInPlace",
                               {"abcd", "efgh"},
                               {2, 5},
                               {Turn::Clockwise, Turn::Counterclockwise},
                               {"abcd", "efgh"},
                               {2, 5}},
                      TurnCase{"FourTurnsInPlace",
                               {"abc", "def"},
                               {1, 1},
                               {Turn::Clockwise, Turn::Clockwise, Turn::Clockwise, Turn::Clockwise},
                               {"abc", "def"},
                               {1, 1}},
                      TurnCase{"TwoTurnsAreBothFlips",
                               {"abc", "def"},
                               {0, 0},
                               {Turn::Clockwise, Turn::Clockwise},
                               {"fed", "cba"},
                               {0, 0}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST(FloatingPiece, LiftTakesOnlyTheSelectedCellsAndLeavesZero) {
  PixelData grid = gridOfLetters({"abc", "def", "ghi"});
  // CellRect names its last column and row inclusively, so this is a 2 x 2 block with its top left
  // cell taken out again.
  Selection selection =
      Selection::rectangle(CellRect{0, 0, 1, 1})
          .combined(Selection::rectangle(CellRect{0, 0, 0, 0}), SelectionMode::Subtract);
  const FloatingPiece piece = FloatingPiece::lift(grid, selection);
  EXPECT_EQ(lettersOf(grid), (Rows{"a.c", "..f", "ghi"}));
  // The piece is as large as the selection's bounds. The unselected corner is zero in it, and "a"
  // stays in the grid.
  EXPECT_EQ(lettersOf(piece.cells()), (Rows{".b", "de"}));
  // The origin is the corner of those bounds, even though that very cell is not selected.
  EXPECT_EQ(piece.origin(), (Cell{0, 0}));
  EXPECT_FALSE(piece.selection().contains({0, 0}));
}

TEST(FloatingPiece, MovedPieceIsPutDownClippedAndKeepsTheCellsUnderItsZeroCells) {
  PixelData grid = gridOfLetters({"xxxx", "xxxx", "xxxx"});
  FloatingPiece piece(gridOfLetters({"a.b", "cde"}), {0, 0});
  piece.moveBy(2, 1);
  // The piece now starts at column 2, row 1. "a" lands there, the zero cell beside it leaves the
  // "x" below alone, and "b" and "e" fall on column 4, off the grid.
  const CellArea written = piece.putDown(grid);
  EXPECT_EQ(lettersOf(grid), (Rows{"xxxx", "xxax", "xxcd"}));
  // CellArea ends one past the last cell, unlike CellRect: columns 2 and 3, rows 1 and 2. It
  // covers the whole clipped piece, the skipped zero cell included.
  EXPECT_EQ(written, (CellArea{2, 1, 4, 3}));
}

TEST(FloatingPiece, PieceLargerThanTheGridStaysWholeUntilPutDown) {
  FloatingPiece piece(gridOfLetters({"abcd", "efgh", "ijkl"}), {0, 0});
  piece.moveBy(-2, -1);
  EXPECT_EQ(piece.cells().width(), 4);
  // Four columns from -2 end at 1, and three rows from -1 end at 1. The 2 x 2 grid therefore meets
  // the piece's last two columns and last two rows.
  EXPECT_EQ(piece.selection().bounds(), (CellRect{-2, -1, 1, 1}));
  PixelData grid = gridOfLetters({"..", ".."});
  // Clipping applies to what is written and not to the piece, which can be moved and put down
  // again.
  piece.putDown(grid);
  EXPECT_EQ(lettersOf(grid), (Rows{"gh", "kl"}));
  // Moved back, the cells that lay off the grid are all still there.
  piece.moveBy(2, 1);
  PixelData other = gridOfLetters({"....", "....", "...."});
  piece.putDown(other);
  EXPECT_EQ(lettersOf(other), (Rows{"abcd", "efgh", "ijkl"}));
}

TEST(FloatingPiece, NothingSelectedOnTheGridLiftsNothing) {
  PixelData grid = gridOfLetters({"ab", "cd"});
  // The selection lies wholly outside the 2 x 2 grid, so no cell is left to take and the grid must
  // keep all of its own.
  const FloatingPiece piece = FloatingPiece::lift(grid, Selection::rectangle(CellRect{5, 5, 6, 6}));
  EXPECT_TRUE(piece.isEmpty());
  EXPECT_EQ(lettersOf(grid), (Rows{"ab", "cd"}));
}

}  // namespace
}  // namespace mosalint
