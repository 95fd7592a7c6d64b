// The drawing tools on a document: brush sizes, pixel-perfect strokes, mirror axes and the shape
// tools' drag, preview, finish and cancel, each stroke one undo entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "core/editor/document_state.h"
#include "core/tools/bucket_fill_tool.h"
#include "core/tools/ellipse_tool.h"
#include "core/tools/eraser_tool.h"
#include "core/tools/line_tool.h"
#include "core/tools/pencil_tool.h"
#include "core/tools/rectangle_tool.h"
#include "support/cell_art.h"
#include "support/document_builder.h"

namespace mosalint {
namespace {

using testing::Art;
using testing::artOf;

// The colour that '#' stands for in the drawings; an 'o' is a painted cell of another colour and
// '.' an empty one.
constexpr std::uint32_t kInk = 0xFF112233;

// Takes the grid size from the drawing, so it needs at least one row, and rows of equal length.
// Loading through replace() leaves the history empty, which is why the tests can expect exactly
// one undo entry after one stroke.
DocumentState documentOf(const Art& art) {
  DocumentState document;
  std::vector<AnimationFrame> frames;
  frames.emplace_back("Frame 1", testing::gridOf(art, kInk));
  const auto width = static_cast<int>(art.front().size());
  const auto height = static_cast<int>(art.size());
  document.replace(
      Document(AnimationData(width, height, AnimationData::kDefaultFrameRate, std::move(frames))));
  return document;
}

DocumentState blankDocument(int width, int height) {
  return documentOf(Art(static_cast<std::size_t>(height), std::string(width, '.')));
}

// Reads the current cel through its pointer, so the document must have a grid there.
Art shown(const DocumentState& document) {
  return artOf(*document.currentCel(), kInk);
}

// A drag through cells, the first the press cell; released without a tap.
void drag(DocumentState& document, BaseTool& tool, const std::vector<Cell>& cells,
          bool constrained = false) {
  // The list must not be empty. beginStroke only announces the press cell; the loop then sends
  // that same cell again as the first Drag event, so a list of one cell still draws something.
  document.beginStroke(tool, cells.front());
  for (const Cell& cell : cells)
    document.strokeCell(tool, CellEvent::Drag, cell, kInk, constrained);
  document.endStroke(tool);
}

// A press and release in place.
void tap(DocumentState& document, BaseTool& tool, Cell cell) {
  // The Tap event between begin and end does the painting, as a press alone sends no cell to draw.
  document.beginStroke(tool, cell);
  document.strokeCell(tool, CellEvent::Tap, cell, kInk);
  document.endStroke(tool);
}

ToolOptions withBrush(int size, BrushShape shape = BrushShape::Square) {
  ToolOptions options;
  options.brushSize = size;
  options.brushShape = shape;
  return options;
}

// The vertical axis swaps left and right, the horizontal one top and bottom.
ToolOptions mirrored(bool vertical, bool horizontal) {
  ToolOptions options;
  options.mirrorVertical = vertical;
  options.mirrorHorizontal = horizontal;
  return options;
}

TEST(ShapeTools, DragShowsAPreviewAndPaintsOnlyAtTheEnd) {
  DocumentState document = blankDocument(6, 5);
  RectangleTool rectangle;
  document.beginStroke(rectangle, {1, 1});
  // The far corner moves out to (5, 4) and back to (4, 3). The preview has to follow it both ways,
  // so each step replaces the earlier outline instead of adding to it.
  for (const Cell& cell : {Cell{2, 2}, Cell{5, 4}, Cell{4, 3}}) {
    const StrokeEffect effect = document.strokeCell(rectangle, CellEvent::Drag, cell, kInk);
    EXPECT_TRUE(effect.previewChanged);
    EXPECT_FALSE(effect.painted);
  }
  // The same end again changes nothing.
  EXPECT_FALSE(document.strokeCell(rectangle, CellEvent::Drag, {4, 3}, kInk).previewChanged);
  // Ends the test on null, because the next lines dereference the preview.
  ASSERT_NE(rectangle.preview(), nullptr);
  EXPECT_EQ(rectangle.preview()->color, kInk);
  EXPECT_EQ(artOf(rectangle.preview()->cells, 6, 5),
            (Art{"......", ".####.", ".#..#.", ".####.", "......"}));
  // With the drag still running, neither the grid nor the history has been touched.
  EXPECT_EQ(shown(document), Art(5, "......"));
  EXPECT_EQ(document.history().undoCount(), 0);

  // Only now does the outline go from the preview to the grid, and the preview is dropped with it.
  const StrokeEffect end = document.endStroke(rectangle);
  EXPECT_TRUE(end.painted);
  EXPECT_EQ(rectangle.preview(), nullptr);
  EXPECT_EQ(shown(document), (Art{"......", ".####.", ".#..#.", ".####.", "......"}));
  EXPECT_EQ(document.history().undoCount(), 1);
  // A single undo takes back the whole shape, whatever the number of drag steps.
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(shown(document), Art(5, "......"));
}

TEST(ShapeTools, CancelLeavesTheGridAndTheHistoryAlone) {
  DocumentState document = blankDocument(5, 5);
  EllipseTool ellipse;
  document.beginStroke(ellipse, {0, 0});
  document.strokeCell(ellipse, CellEvent::Drag, {4, 4}, kInk);
  // Called in place of endStroke, it discards the preview without painting. Input may still arrive
  // for the same press, so the tool has to ignore it until the next beginStroke.
  document.cancelStroke(ellipse);
  EXPECT_EQ(ellipse.preview(), nullptr);
  // The rest of the drag, and its end, draw nothing.
  document.strokeCell(ellipse, CellEvent::Drag, {3, 3}, kInk);
  EXPECT_EQ(ellipse.preview(), nullptr);
  EXPECT_FALSE(document.endStroke(ellipse).painted);
  EXPECT_EQ(shown(document), Art(5, "....."));
  EXPECT_EQ(document.history().undoCount(), 0);
}

TEST(ShapeTools, ShapesOfEveryToolWithTheirOptions) {
  struct Case {
    const char* name;
    // A reference, because the cases share one tool object of each kind. The loop sets the options
    // anew for every case, so none inherits those of the case before.
    BaseTool& tool;
    ToolOptions options;
    std::vector<Cell> drag;
    bool constrained;
    Art expected;
  };
  LineTool line;
  RectangleTool rectangle;
  EllipseTool ellipse;
  ToolOptions filled;
  filled.filled = true;
  ToolOptions filledWideBrush = withBrush(3);
  filledWideBrush.filled = true;
  // Constraining a box takes the longer side: (0, 0) to (3, 1) becomes 4 x 4 cells, and the
  // ellipse to (6, 3) becomes 7 x 7, of which the 4-row grid shows the top. A constrained line
  // snaps to a nearby direction, so an end 5 across and 1 down stays in its row. A 2-cell brush
  // covers the cell and its neighbours to the right and below, which makes the line to column 4
  // reach column 5.
  const Case cases[] = {
      {"line",
       line,
       {},
       {{0, 0}, {3, 2}, {6, 2}},
       false,
       {"##.....", "..###..", ".....##", "......."}},
      {"line, start equal to end",
       line,
       {},
       {{3, 1}},
       false,
       {".......", "...#...", ".......", "......."}},
      {"line constrained to the row",
       line,
       {},
       {{0, 1}, {5, 2}},
       true,
       {".......", "######.", ".......", "......."}},
      {"line constrained to the diagonal",
       line,
       {},
       {{0, 0}, {4, 3}},
       true,
       {"#......", ".#.....", "..#....", "...#..."}},
      {"line constrained to 2:1",
       line,
       {},
       {{0, 0}, {3, 2}},
       true,
       {"##.....", "..##...", ".......", "......."}},
      {"line with a 2-cell brush",
       line,
       withBrush(2),
       {{0, 0}, {4, 0}},
       false,
       {"######.", "######.", ".......", "......."}},
      {"rectangle filled",
       rectangle,
       filled,
       {{1, 1}, {3, 2}},
       false,
       {".......", ".###...", ".###...", "......."}},
      {"rectangle constrained to a square",
       rectangle,
       {},
       {{0, 0}, {3, 1}},
       true,
       {"####...", "#..#...", "#..#...", "####..."}},
      {"rectangle with a round 3-cell brush",
       rectangle,
       withBrush(3, BrushShape::Round),
       {{1, 1}, {5, 2}},
       false,
       {".#####.", "#######", "#######", ".#####."}},
      {"filled rectangle ignores the brush",
       rectangle,
       filledWideBrush,
       {{1, 1}, {2, 2}},
       false,
       {".......", ".##....", ".##....", "......."}},
      {"ellipse",
       ellipse,
       {},
       {{0, 0}, {6, 3}},
       false,
       {".#####.", "#.....#", "#.....#", ".#####."}},
      {"ellipse constrained to a circle",
       ellipse,
       {},
       {{0, 0}, {6, 3}},
       true,
       {"..###..", ".#...#.", "#.....#", "#.....#"}},
      {"ellipse filled",
       ellipse,
       filled,
       {{0, 0}, {2, 2}},
       false,
       {".#.....", "###....", ".#.....", "......."}},
  };
  for (const Case& c : cases) {
    // A new document for each case keeps the expected undo count at 1.
    DocumentState document = blankDocument(7, 4);
    c.tool.setOptions(c.options);
    drag(document, c.tool, c.drag, c.constrained);
    EXPECT_EQ(shown(document), c.expected) << c.name;
    EXPECT_EQ(document.history().undoCount(), 1) << c.name;
  }
}

// A shape reaching past each edge paints only the cells on the grid; none wraps round.
TEST(ShapeTools, ClippedAtEveryEdge) {
  struct Case {
    const char* edge;
    Cell from, to;
    Art expected;
  };
  // For "left" the outline spans columns -2 to 1 and rows 1 to 3. Its left side is off the grid,
  // so what shows is the top and bottom edges at columns 0 and 1 and the right side at column 1.
  // The last case encloses the whole grid and so paints nothing.
  const Case cases[] = {
      {"left", {-2, 1}, {1, 3}, {".....", "##...", ".#...", "##..."}},
      {"right", {3, 1}, {6, 3}, {".....", "...##", "...#.", "...##"}},
      {"top", {1, -2}, {3, 1}, {".#.#.", ".###.", ".....", "....."}},
      {"bottom", {1, 2}, {3, 5}, {".....", ".....", ".###.", ".#.#."}},
      {"all round", {-1, -1}, {5, 4}, {".....", ".....", ".....", "....."}},
  };
  RectangleTool rectangle;
  for (const Case& c : cases) {
    DocumentState document = blankDocument(5, 4);
    drag(document, rectangle, {c.from, c.to});
    EXPECT_EQ(shown(document), c.expected) << c.edge;
  }
}

TEST(BrushSizes, AtTheCanvasEdge) {
  struct Case {
    const char* name;
    ToolOptions options;
    Cell cell;
    Art expected;
  };
  // An odd brush is centred on its cell: size 3 at (0, 0) covers -1 to 1, and 2 x 2 cells remain.
  // An even one reaches one cell further right and down: size 4 at column 4 covers 3 to 6, and
  // size 2 at (-1, -1) covers -1 to 0, touching the grid in one cell. The round 3-cell brush is a
  // plus, without the four corners.
  const Case cases[] = {
      {"3 square at the top-left corner",
       withBrush(3),
       {0, 0},
       {"##...", "##...", ".....", "....."}},
      {"3 round at the right edge",
       withBrush(3, BrushShape::Round),
       {4, 1},
       {"....#", "...##", "....#", "....."}},
      {"4 square at the bottom-right corner",
       withBrush(4),
       {4, 3},
       {".....", ".....", "...##", "...##"}},
      {"16 square covers the grid", withBrush(16), {2, 2}, Art(4, "#####")},
      {"2 square off the grid touches its corner",
       withBrush(2),
       {-1, -1},
       {"#....", ".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    DocumentState document = blankDocument(5, 4);
    PencilTool pencil;
    // The options must be set before the stroke begins.
    pencil.setOptions(c.options);
    tap(document, pencil, c.cell);
    EXPECT_EQ(shown(document), c.expected) << c.name;
    EXPECT_EQ(document.history().undoCount(), 1) << c.name;
  }
}

TEST(BrushSizes, EraserClearsItsFootprint) {
  DocumentState document = documentOf({"#####", "#####", "#####"});
  EraserTool eraser;
  eraser.setOptions(withBrush(3, BrushShape::Round));
  // Two plus-shaped footprints side by side clear columns 1 and 2 in the outer rows and columns 0
  // to 3 in the middle one. The ink passed along by the helper leaves no mark.
  drag(document, eraser, {{1, 1}, {2, 1}});
  EXPECT_EQ(shown(document), (Art{"#..##", "....#", "#..##"}));
  EXPECT_EQ(document.history().undoCount(), 1);
}

// What a view redraws after a step of a wide brush or a shape: the cells painted, not the grid.
TEST(BrushSizes, AStepMarksOnlyTheCellsItPaintedAsChanged) {
  struct Case {
    const char* what;
    // A factory rather than a tool, so that cases can hold different tool types and each run
    // starts with a new one.
    std::function<std::unique_ptr<BaseTool>()> tool;
    std::vector<Cell> cells;
    // Right and bottom are exclusive here: a 3-cell brush on (10, 10) paints 9 to 11, so the area
    // ends at 12. This differs from the inclusive bounds of a cell span set.
    CellArea painted;
  };
  const Case cases[] = {
      {"a 3-cell pencil",
       [] {
         auto pencil = std::make_unique<PencilTool>();
         pencil->setOptions(withBrush(3));
         return pencil;
       },
       {{10, 10}},
       CellArea{9, 9, 12, 12}},
      {"a filled rectangle",
       [] {
         auto rectangle = std::make_unique<RectangleTool>();
         ToolOptions filled;
         filled.filled = true;
         rectangle->setOptions(filled);
         return rectangle;
       },
       {{2, 3}, {5, 4}},
       CellArea{2, 3, 6, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentState document = blankDocument(32, 32);
    // Taken before the stroke, as changedSince() reports what changed after the given revision.
    const std::int64_t before = document.currentCel()->revision();
    const std::unique_ptr<BaseTool> tool = c.tool();
    drag(document, *tool, c.cells);
    const CellArea changed = document.currentCel()->changedSince(before);
    // The four edges are compared as one tuple, so a failure shows them together.
    EXPECT_EQ(std::tuple(changed.left, changed.top, changed.right, changed.bottom),
              std::tuple(c.painted.left, c.painted.top, c.painted.right, c.painted.bottom));
  }
}

TEST(PixelPerfect, CornersAreRestoredToWhatTheyHeld) {
  struct Case {
    const char* name;
    Art before;
    std::vector<Cell> drag;
    Art expected;
  };
  // A corner is a cell whose two neighbours in the stroke already touch diagonally. In the L, (0,
  // 0) and (1, 1) do, so (1, 0) gets back its earlier content, which may be another colour and not
  // just empty. The staircase loses (1, 0), (2, 1) and (3, 2) and leaves a clean diagonal. The
  // straight row has no corner, and its two distant cells are joined by a line.
  const Case cases[] = {
      {"an L", {"...", "...", "..."}, {{0, 0}, {1, 0}, {1, 1}}, {"#..", ".#.", "..."}},
      {"an L over a painted cell",
       {".o.", "...", "..."},
       {{0, 0}, {1, 0}, {1, 1}},
       {"#o.", ".#.", "..."}},
      {"a staircase",
       {"....", "....", "....", "...."},
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}},
       {"#...", ".#..", "..#.", "...#"}},
      {"a straight row",
       {"....", "....", "....", "...."},
       {{0, 1}, {3, 1}},
       {"....", "####", "....", "...."}},
  };
  for (const Case& c : cases) {
    DocumentState document = documentOf(c.before);
    PencilTool pencil;
    ToolOptions options;
    options.pixelPerfect = true;
    pencil.setOptions(options);
    drag(document, pencil, c.drag);
    EXPECT_EQ(shown(document), c.expected) << c.name;
    // Undo must return the original drawing even though some cells were painted and put back
    // within the stroke. A corner recorded with the ink as its old value would show up here.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(shown(document), c.before) << c.name << " undone";
  }
}

TEST(PixelPerfect, OffKeepsTheCorners) {
  DocumentState document = blankDocument(3, 3);
  PencilTool pencil;
  // No options are set, so this also fixes pixel-perfect as off by default. It is the same L as
  // above, and here (1, 0) stays painted.
  drag(document, pencil, {{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(shown(document), (Art{"##.", ".#.", "..."}));
}

TEST(Mirror, EveryPaintingToolOnOddAndEvenSizes) {
  struct Case {
    const char* name;
    ToolOptions options;
    Art before;
    std::vector<Cell> drag;
    Art expected;
  };
  // On an even size no cell is its own reflection: with 4 rows, row 1 pairs with row 2. On an odd
  // size the middle one is: column 2 of 5 maps to itself and is simply painted.
  const Case cases[] = {
      {"pencil, vertical axis, odd width",
       mirrored(true, false),
       {".....", "....."},
       {{0, 0}, {1, 1}},
       {"#...#", ".#.#."}},
      {"pencil, vertical axis, even width",
       mirrored(true, false),
       {"......", "......"},
       {{0, 0}, {1, 0}},
       {"##..##", "......"}},
      {"pencil, horizontal axis, odd height",
       mirrored(false, true),
       {"..", "..", ".."},
       {{0, 0}},
       {"#.", "..", "#."}},
      {"pencil, horizontal axis, even height",
       mirrored(false, true),
       {"..", "..", "..", ".."},
       {{1, 1}},
       {"..", ".#", ".#", ".."}},
      {"pencil, both axes",
       mirrored(true, true),
       {"....", "....", "...."},
       {{0, 0}},
       {"#..#", "....", "#..#"}},
      {"pencil on the centre column",
       mirrored(true, false),
       {".....", "....."},
       {{2, 0}},
       {"..#..", "....."}},
  };
  for (const Case& c : cases) {
    DocumentState document = documentOf(c.before);
    PencilTool pencil;
    pencil.setOptions(c.options);
    drag(document, pencil, c.drag);
    EXPECT_EQ(shown(document), c.expected) << c.name;
    // The reflected cells belong to the same stroke, not to an entry of their own.
    EXPECT_EQ(document.history().undoCount(), 1) << c.name;
  }
}

TEST(Mirror, ShapesAndFillsRepeatAcrossTheAxes) {
  DocumentState document = blankDocument(7, 5);
  LineTool line;
  line.setOptions(mirrored(true, true));
  // Columns 0 to 2 reflect to 4 to 6 and row 0 to row 4, which leaves column 3 of the 7 empty.
  drag(document, line, {{0, 0}, {2, 0}});
  EXPECT_EQ(shown(document), (Art{"###.###", ".......", ".......", ".......", "###.###"}));
  EXPECT_EQ(document.history().undoCount(), 1);

  // The bucket fills the area at the cell and at its reflection, as one entry.
  DocumentState walled = documentOf({"..o..", "..o..", "..o.."});
  // The 'o' column splits the grid into two separate areas. A fill from (0, 1) alone would stop at
  // it; the right half is filled from the reflected cell (4, 1).
  BucketFillTool bucket;
  bucket.setOptions(mirrored(true, false));
  tap(walled, bucket, {0, 1});
  EXPECT_EQ(shown(walled), (Art{"##o##", "##o##", "##o##"}));
  EXPECT_EQ(walled.history().undoCount(), 1);
  // One undo must empty both halves and leave the wall.
  ASSERT_TRUE(walled.undo());
  EXPECT_EQ(shown(walled), (Art{"..o..", "..o..", "..o.."}));
}

}  // namespace
}  // namespace mosalint
