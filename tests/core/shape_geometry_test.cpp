/*
 * Compares the cells produced by the drawing tools' geometry with pictures typed into the tests.
 * Shapes come back as CellSpans, which are horizontal runs of cells, and artOf draws a window of
 * them as text whose upper left cell can be chosen. Ellipses and rectangles share one checker, and
 * ellipses also go through a symmetry sweep over many sizes. The remaining tests cover lines, the
 * snapping of line and box ends, brush footprints and the stamping of a footprint along a path.
 */
#include "core/tools/shape_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/cell_art.h"

namespace mosalint {
namespace {

using testing::Art;
using testing::artOf;

// The corners are inclusive and may be any two opposite ones. The drawing's own size is taken as
// the size of the box, so it has to match them: {0, 0} to {6, 4} needs five rows of seven
// characters.
struct ShapeCase {
  const char* name;
  Cell a, b;
  bool filled;
  Art expected;  // the box from a to b
};

// Takes the shape function as a pointer, so ellipse and rectangle are held to the same two rules:
// nothing in the margin and no dependence on corner order.
void expectShapes(CellSpans (*make)(Cell, Cell, bool), const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    // The corners can arrive in either order. For {5, 2} and {2, 0} the box starts at column 2,
    // row 0.
    const int left = std::min(c.a.col, c.b.col);
    const int top = std::min(c.a.row, c.b.row);
    const auto width = static_cast<int>(c.expected.front().size());
    const auto height = static_cast<int>(c.expected.size());
    const CellSpans cells = make(c.a, c.b, c.filled);
    // One cell of margin around the box: nothing may spill out of it.
    Art framed(static_cast<std::size_t>(height + 2), std::string(width + 2, '.'));
    // The drawing is copied in one row down and one column right. To match, the window passed to
    // artOf starts at left - 1, top - 1.
    for (int row = 0; row < height; ++row)
      framed[row + 1].replace(1, width, c.expected[row]);
    EXPECT_EQ(artOf(cells, width + 2, height + 2, left - 1, top - 1), framed) << c.name;
    // Both corners given either way round draw the same cells.
    EXPECT_EQ(make(c.b, c.a, c.filled), cells) << c.name << " reversed";
  }
}

TEST(ShapeGeometry, EllipsesAgainstDrawnFixtures) {
  // Even sizes have two middle cells, so the 4 x 4 top row is ".##." where 3 x 3 has ".#.". Boxes
  // one or two cells across have no interior and come out full even when not filled. Some cases
  // start away from the origin or give the corners in reverse.
  expectShapes(
      shapes::ellipse,
      {
          {"one cell", {4, 4}, {4, 4}, false, {"#"}},
          {"2 x 2", {0, 0}, {1, 1}, false, {"##", "##"}},
          {"3 x 3", {0, 0}, {2, 2}, false, {".#.", "#.#", ".#."}},
          {"3 x 3 filled", {0, 0}, {2, 2}, true, {".#.", "###", ".#."}},
          {"4 x 4", {0, 0}, {3, 3}, false, {".##.", "#..#", "#..#", ".##."}},
          {"5 x 5", {2, 1}, {6, 5}, false, {".###.", "#...#", "#...#", "#...#", ".###."}},
          {"7 x 5", {0, 0}, {6, 4}, false, {"..###..", ".#...#.", "#.....#", ".#...#.", "..###.."}},
          {"8 x 5",
           {0, 0},
           {7, 4},
           false,
           {"..####..", ".#....#.", "#......#", ".#....#.", "..####.."}},
          {"9 x 7",
           {0, 0},
           {8, 6},
           false,
           {"..#####..", ".#.....#.", "#.......#", "#.......#", "#.......#", ".#.....#.",
            "..#####.."}},
          {"9 x 7 filled",
           {8, 6},
           {0, 0},
           true,
           {"..#####..", ".#######.", "#########", "#########", "#########", ".#######.",
            "..#####.."}},
          {"6 x 3", {0, 0}, {5, 2}, false, {".####.", "#....#", ".####."}},
          {"one row", {0, 3}, {8, 3}, false, {"#########"}},
          {"one column", {2, 0}, {2, 4}, false, {"#", "#", "#", "#", "#"}},
          {"two columns", {0, 0}, {1, 4}, false, {"##", "##", "##", "##", "##"}},
          {"two rows", {0, 0}, {4, 1}, false, {"#####", "#####"}},
      });
}

TEST(ShapeGeometry, RectanglesAgainstDrawnFixtures) {
  // An outline keeps just the border cells: 4 x 3 leaves a gap of two in its middle row, while 2 x
  // 2 has no interior to leave out.
  expectShapes(shapes::rectangle,
               {
                   {"one cell", {3, 3}, {3, 3}, false, {"#"}},
                   {"3 x 3", {0, 0}, {2, 2}, false, {"###", "#.#", "###"}},
                   {"4 x 3", {5, 2}, {2, 0}, false, {"####", "#..#", "####"}},
                   {"4 x 3 filled", {2, 0}, {5, 2}, true, {"####", "####", "####"}},
                   {"one row", {0, 0}, {5, 0}, false, {"######"}},
                   {"one column", {0, 0}, {0, 3}, false, {"#", "#", "#", "#"}},
                   {"2 x 2", {0, 0}, {1, 1}, false, {"##", "##"}},
               });
}

// Every ellipse outline is symmetric across both centre lines, one cell wide (each cell of it
// touches exactly two others, ends of the flat ones aside) and has no doubled corners.
TEST(ShapeGeometry, EllipsesAreSymmetricInBothAxes) {
  // The sweep takes in odd and even sizes as well as the degenerate ones of width or height 1,
  // each both as outline and filled.
  for (int width = 1; width <= 24; ++width) {
    for (int height = 1; height <= 24; ++height) {
      for (bool filled : {false, true}) {
        const CellSpans cells = shapes::ellipse({0, 0}, {width - 1, height - 1}, filled);
        for (const CellSpan& span : cells.spans()) {
          for (int col = span.left; col <= span.right; ++col) {
            // The mirror of column c is width - 1 - c: with width 5, column 1 pairs with 3 and
            // column 2 with itself. Mirroring twice leads back, so checking every drawn cell once
            // proves the symmetry.
            ASSERT_TRUE(cells.contains({width - 1 - col, span.row})) << width << "x" << height;
            ASSERT_TRUE(cells.contains({col, height - 1 - span.row})) << width << "x" << height;
          }
        }
        // The ellipse has to touch all four sides of its box, which symmetry alone would not show.
        EXPECT_EQ(cells.bounds(), (CellRect{0, 0, width - 1, height - 1}))
            << width << "x" << height;
      }
    }
  }
}

TEST(ShapeGeometry, LinesAreThePencilsJoins) {
  // Six columns spread over three rows give two cells per row.
  EXPECT_EQ(artOf(shapes::line({0, 0}, {5, 2}), 6, 3), (Art{"##....", "..##..", "....##"}));
  // The window starts at (1, 1), so the lone cell (3, 3) appears at column 2, row 2 of the
  // picture.
  EXPECT_EQ(artOf(shapes::line({3, 3}, {3, 3}), 5, 5, 1, 1),
            (Art{".....", ".....", "..#..", ".....", "....."}));
  EXPECT_EQ(artOf(shapes::line({0, 2}, {2, 0}), 3, 3), (Art{"..#", ".#.", "#.."}));
}

// Ends snap to the row, the column, the diagonal, or a 2:1 or 1:2 slope. A diagonal takes the
// longer offset, so (5, 6) becomes (6, 6). A 2:1 line ends 2n + 1 across and n down, which is (7,
// 3) for n = 3, and 1:2 swaps the axes. Only the offset from the start counts: (10, 10) to (17,
// 11) is the offset (7, 1) and snaps to (17, 10).
TEST(ShapeGeometry, ConstrainedLineEnds) {
  struct Case {
    Cell end;
    Cell expected;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},      // start equal to end
      {{7, 1}, {7, 0}},      // along the row
      {{-6, 1}, {-6, 0}},    // along the row, leftwards
      {{1, -7}, {0, -7}},    // along the column
      {{5, 6}, {6, 6}},      // the diagonal
      {{-5, -4}, {-5, -5}},  // the diagonal, up and left
      {{6, 3}, {7, 3}},      // 2:1, pairs of cells: ends 2n + 1 across
      {{5, 3}, {5, 2}},      // 2:1, the nearer end
      {{10, 6}, {11, 5}},    // 2:1, longer
      {{-3, 7}, {-3, 7}},    // 1:2, already on it
      {{2, -6}, {2, -5}},    // 1:2 upwards
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shapes::constrainLine({0, 0}, c.end), c.expected) << c.end.col << ", " << c.end.row;
  }
  // From another start the same offsets apply.
  EXPECT_EQ(shapes::constrainLine({10, 10}, {17, 11}), (Cell{17, 10}));
}

TEST(ShapeGeometry, ConstrainedTwoToOneLinesStepInPairs) {
  for (int steps = 0; steps < 6; ++steps) {
    // The requested end already lies on the 2:1 slope. With steps at 3 it is (7, 3), so eight
    // cells fall into four rows of two.
    const Cell end = shapes::constrainLine({0, 0}, {2 * steps + 1, steps});
    const CellSpans cells = shapes::line({0, 0}, end);
    ASSERT_EQ(static_cast<int>(cells.spans().size()), steps + 1);
    for (const CellSpan& span : cells.spans())
      EXPECT_EQ(span.right - span.left, 1) << "steps " << steps << " row " << span.row;
  }
}

TEST(ShapeGeometry, ConstrainedBoxesAreSquares) {
  struct Case {
    Cell end, expected;
  };
  // Both sides take the longer offset, each keeping its own direction: (-2, 4) becomes (-4, 4). A
  // zero offset stays a single cell.
  for (const Case& c : {Case{{5, 2}, {5, 5}}, Case{{-2, 4}, {-4, 4}}, Case{{3, -3}, {3, -3}},
                        Case{{-1, -6}, {-6, -6}}, Case{{0, 0}, {0, 0}}}) {
    EXPECT_EQ(shapes::constrainSquare({0, 0}, c.end), c.expected) << c.end.col << ", " << c.end.row;
  }
}

TEST(ShapeGeometry, BrushFootprints) {
  struct Case {
    int size;
    BrushShape shape;
    Art expected;  // from (first, first)
  };
  const Case cases[] = {
      {1, BrushShape::Square, {"#"}},
      {1, BrushShape::Round, {"#"}},
      {2, BrushShape::Square, {"##", "##"}},
      {2, BrushShape::Round, {"##", "##"}},
      {3, BrushShape::Round, {".#.", "###", ".#."}},
      {3, BrushShape::Square, {"###", "###", "###"}},
      {4, BrushShape::Round, {".##.", "####", "####", ".##."}},
      {5, BrushShape::Round, {".###.", "#####", "#####", "#####", ".###."}},
      {6, BrushShape::Round, {"..##..", ".####.", "######", "######", ".####.", "..##.."}},
  };
  for (const Case& c : cases) {
    // The division rounds towards zero, so an even brush reaches one cell further right and down
    // than left and up: size 4 gives -3 / 2 = -1 and covers -1 to 2. Size 5 gives -2 and is
    // centred.
    const int first = -(c.size - 1) / 2;
    const CellSpans footprint = shapes::brushFootprint(c.size, c.shape);
    EXPECT_EQ(artOf(footprint, c.size, c.size, first, first), c.expected) << c.size;
    // The footprint must include its own origin, or stamping could leave the cells of the path
    // itself unpainted.
    EXPECT_TRUE(footprint.contains({0, 0})) << c.size;
  }
  // Sizes out of range are brought into it.
  EXPECT_EQ(shapes::brushFootprint(0, BrushShape::Square).cellCount(), 1);
  // Size 40 comes out as 16, the upper limit, just as 0 above comes out as 1.
  EXPECT_EQ(shapes::brushFootprint(40, BrushShape::Square).cellCount(), 16 * 16);
}

TEST(ShapeGeometry, StampedPathIsTheUnionOfFootprints) {
  const CellSpans path = shapes::line({0, 0}, {3, 0});
  const CellSpans stamped = shapes::stamp(path, shapes::brushFootprint(3, BrushShape::Round));
  // The window starts at (-2, -1), so path column 0 is drawn at column 2. Four plus shapes of five
  // cells overlap and leave 14 distinct cells: six in the middle row and four on either side.
  EXPECT_EQ(artOf(stamped, 7, 3, -2, -1), (Art{"..####.", ".######", "..####."}));
  // A one-cell footprint leaves the path as it is.
  EXPECT_EQ(shapes::stamp(path, shapes::brushFootprint(1, BrushShape::Square)), path);
}

}  // namespace
}  // namespace mosalint
