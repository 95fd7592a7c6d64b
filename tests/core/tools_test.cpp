/*
 * Checks the editing tools on small grids, first by calling onCellTap and onCellDrag directly,
 * then through a helper that sends a press, cell events and a release in that order. The grid's
 * revision serves as a count of writes, which tells a repaint or a skipped write apart from cells
 * that merely look the same. The stroke tests cover what depends on earlier events: the line
 * joined from the press cell, the separation between strokes and the moment a snapshot is asked
 * for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tools/bucket_fill_tool.h"
#include "core/tools/eraser_tool.h"
#include "core/tools/eyedropper_tool.h"
#include "core/tools/pan_tool.h"
#include "core/tools/pencil_tool.h"
#include "core/tools/shift_tool.h"

namespace mosalint {
namespace {

TEST(Tools, NamesIconsAndKeys) {
  EyedropperTool eyedropper;
  ShiftTool shift;
  PencilTool pencil;
  EraserTool eraser;
  BucketFillTool bucket;
  PanTool pan;
  struct Expected {
    // A reference to the base class, so the tools above must outlive the table and the names are
    // read through the common interface.
    const BaseTool& tool;
    std::string name, icon, key;
  };
  for (const Expected& e :
       {Expected{pencil, "Pencil", "edit", "P"},
        Expected{eraser, "Eraser", "cleaning_services", "E"},
        Expected{bucket, "Bucket Fill", "format_color_fill", "B"},
        Expected{eyedropper, "Eyedropper", "colorize", "I"}, Expected{pan, "Pan", "pan_tool", "H"},
        Expected{shift, "Shift", "open_with", "M"}}) {
    EXPECT_EQ(e.tool.name(), e.name);
    EXPECT_EQ(e.tool.icon(), e.icon);
    EXPECT_EQ(e.tool.shortcutKey(), e.key);
  }
}

TEST(PencilTool, PaintsOnTapAndDrag) {
  PencilTool pencil;
  PixelData grid(4, 4);
  pencil.onCellTap(grid, 1, 2, 0xFFFF0000u);
  pencil.onCellDrag(grid, 3, 3, 0xFF00FF00u);
  EXPECT_EQ(grid.getPixel(1, 2), 0xFFFF0000u);
  EXPECT_EQ(grid.getPixel(3, 3), 0xFF00FF00u);
  EXPECT_EQ(grid.revision(), 2);
}

TEST(PencilTool, ColourZeroPaintsNothingButTransparentColourIsStored) {
  PencilTool pencil;
  PixelData grid(2, 2);
  pencil.onCellTap(grid, 0, 0, 0);
  pencil.onCellDrag(grid, 0, 0, 0);
  EXPECT_EQ(grid.revision(), 0);
  // Only the whole value 0 means no paint. This colour has a zero alpha byte but is not 0, so it
  // is written.
  pencil.onCellTap(grid, 0, 0, 0x00FF0000u);
  EXPECT_EQ(grid.getPixel(0, 0), 0x00FF0000u);
}

TEST(PencilTool, OutsideTheGridChangesNothing) {
  PencilTool pencil;
  PixelData grid(2, 2);
  // One column left of the grid, one column right of it and one row below it.
  for (auto [col, row] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, 2}}) {
    pencil.onCellTap(grid, col, row, 0xFF000000u);
  }
  EXPECT_EQ(grid.revision(), 0);
}

TEST(EraserTool, ClearsAndAlwaysAdvancesRevision) {
  EraserTool eraser;
  PixelData grid(3, 1);
  // Filling through pixels() does not advance the revision, so the 3 expected below counts just
  // the three eraser calls.
  grid.pixels().assign(3, 0xFF000000u);
  eraser.onCellTap(grid, 0, 0, 0xFFFF0000u);
  eraser.onCellDrag(grid, 2, 0, 0xFFFF0000u);
  eraser.onCellTap(grid, 0, 0, 0xFFFF0000u);  // already empty
  EXPECT_EQ(grid.pixels(), (std::vector<std::uint32_t>{0, 0xFF000000u, 0}));
  EXPECT_EQ(grid.revision(), 3);
}

TEST(EyedropperTool, ReportsNonEmptyCellsOnTapOnly) {
  EyedropperTool eyedropper;
  PixelData grid(2, 1);
  grid.setPixel(1, 0, 0x80FF0000u);
  // Taken after setPixel, which advances the revision itself; picking must leave it at this value.
  const std::int64_t revision = grid.revision();
  EXPECT_EQ(eyedropper.onCellTap(grid, 0, 0, 0xFF000000u).pickedColor, std::nullopt);   // empty
  EXPECT_EQ(eyedropper.onCellTap(grid, -1, 0, 0xFF000000u).pickedColor, std::nullopt);  // outside
  // This is the painted cell, so it is the drag and not an empty cell that makes the result empty.
  EXPECT_EQ(eyedropper.onCellDrag(grid, 1, 0, 0xFF000000u).pickedColor, std::nullopt);  // drag
  const StrokeEffect picked = eyedropper.onCellTap(grid, 1, 0, 0xFF000000u);
  EXPECT_EQ(picked.pickedColor, 0x80FF0000u);
  EXPECT_FALSE(picked.painted);
  EXPECT_EQ(grid.revision(), revision);
}

TEST(Tools, DragWithTapOnlyToolsChangesNothing) {
  PixelData grid(3, 3);
  BucketFillTool bucket;
  PanTool pan;
  EyedropperTool eyedropper;
  // The list type is spelled out because pointers to three different classes do not let the
  // compiler deduce one element type.
  for (BaseTool* tool : std::initializer_list<BaseTool*>{&bucket, &pan, &eyedropper}) {
    const StrokeEffect effect = tool->onCellDrag(grid, 1, 1, 0xFFFF0000u);
    EXPECT_FALSE(effect.painted || effect.pickedColor) << tool->name();
  }
  pan.onCellTap(grid, 1, 1, 0xFFFF0000u);
  EXPECT_EQ(grid.revision(), 0);
  EXPECT_EQ(grid.getPixel(1, 1), 0u);
}

// One stroke as the edit path drives it: recorded for undo at most once, when a tool asks.
struct Stroke {
  BaseTool& tool;
  PixelData& grid;
  std::uint32_t color = 0xFF000000u;
  int recorded = 0;
  // Stays -1 until a tool asks for a snapshot; the grid's own revision starts at 0, so the two
  // cannot be confused.
  std::int64_t revisionAtRecord = -1;
  bool pending = false;
  // Only the first call after begin counts. The lambda holds this, so a copied Stroke would go on
  // updating the counters of the one it was copied from.
  std::function<void()> recordUndo = [this] {
    if (!pending) return;
    pending = false;
    ++recorded;
    revisionAtRecord = grid.revision();
  };

  void begin(Cell press) {
    pending = true;
    tool.beginStroke(press);
  }
  StrokeEffect event(CellEvent kind, Cell cell) {
    return tool.strokeCell(StrokeStep{grid, color, recordUndo}, kind, cell);
  }
  void end() { tool.endStroke(); }
  /// A whole stroke of one event: pressed at cell, the event there, released.
  void at(CellEvent kind, Cell cell) {
    begin(cell);
    event(kind, cell);
    end();
  }
};

// Lists the non-zero cells row by row, left to right, so expected lists must be in that order.
std::vector<Cell> paintedCells(const PixelData& grid) {
  std::vector<Cell> cells;
  for (int row = 0; row < grid.height(); ++row)
    for (int col = 0; col < grid.width(); ++col)
      if (grid.getPixel(col, row) != 0) cells.push_back(Cell{col, row});
  return cells;
}

TEST(FreehandTool, FirstDragCellIsJoinedFromThePressCell) {
  // A quick drag whose first movement event lands far from the press leaves no hole.
  PixelData grid(8, 3);
  PencilTool pencil;
  Stroke stroke{pencil, grid};
  stroke.begin(Cell{0, 1});
  EXPECT_TRUE(stroke.event(CellEvent::Drag, Cell{5, 1}).painted);
  // The first drag filled columns 0 to 5 from the press; this one continues from 5 and adds 6 and
  // 7.
  stroke.event(CellEvent::Drag, Cell{7, 1});
  stroke.end();
  std::vector<Cell> expected;
  for (int col = 0; col < 8; ++col)
    expected.push_back(Cell{col, 1});
  EXPECT_EQ(paintedCells(grid), expected);
  EXPECT_EQ(stroke.recorded, 1);
  EXPECT_EQ(stroke.revisionAtRecord, 0) << "recorded before the first cell changed";
}

TEST(FreehandTool, EachDragCellIsPaintedOnceAndRepeatsInACellPaintAgain) {
  PixelData grid(4, 4);
  EraserTool eraser;
  grid.pixels().assign(16, 0xFF00FF00u);
  Stroke stroke{eraser, grid};
  stroke.begin(Cell{0, 0});
  stroke.event(CellEvent::Drag, Cell{0, 0});
  stroke.event(CellEvent::Drag, Cell{3, 3});  // the diagonal between them too
  // One write for the first event, then three for (1,1), (2,2) and (3,3). The line leaves out its
  // starting cell, which would otherwise be written twice and make 5.
  EXPECT_EQ(grid.revision(), 4);
  stroke.event(CellEvent::Drag, Cell{3, 3});
  EXPECT_EQ(grid.revision(), 5);
  stroke.end();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(grid.getPixel(i, i), 0u);
  // A neighbour of the diagonal keeps its colour, so the joined line is one cell wide.
  EXPECT_EQ(grid.getPixel(1, 0), 0xFF00FF00u);
}

TEST(FreehandTool, APressAndReleaseInPlaceIsOneTap) {
  PixelData grid(4, 4);
  PencilTool pencil;
  Stroke stroke{pencil, grid};
  stroke.at(CellEvent::Tap, Cell{1, 1});
  EXPECT_EQ(paintedCells(grid), (std::vector<Cell>{{1, 1}}));
  EXPECT_EQ(grid.revision(), 1);
  EXPECT_EQ(stroke.recorded, 1);
}

TEST(FreehandTool, ANewStrokeIsNotJoinedToThePreviousOne) {
  PixelData grid(6, 1);
  PencilTool pencil;
  Stroke stroke{pencil, grid};
  stroke.at(CellEvent::Drag, Cell{0, 0});
  // The same tool is used again; if it still remembered column 0, columns 1 to 4 would be filled
  // as well.
  stroke.at(CellEvent::Drag, Cell{5, 0});
  EXPECT_EQ(paintedCells(grid), (std::vector<Cell>{{0, 0}, {5, 0}}));
}

TEST(BaseTool, EveryStrokeIsRecordedAtItsFirstCellEventWhateverTheToolDoes) {
  PixelData grid(3, 3);
  EyedropperTool eyedropper;
  BucketFillTool bucket;
  for (BaseTool* tool : std::initializer_list<BaseTool*>{&eyedropper, &bucket}) {
    Stroke stroke{*tool, grid};
    // Neither tool has a cell to act on here, yet the snapshot is requested, so the request does
    // not depend on a change being made.
    stroke.at(CellEvent::Tap, Cell{-1, -1});  // outside the grid
    EXPECT_EQ(stroke.recorded, 1) << tool->name();
  }
}

}  // namespace
}  // namespace mosalint
