// The canvas's new size through the document's one edit path: where the old cells land for
// each anchor and for a crop, in every frame and layer, and that undo and redo bring back the
// very grids they replaced.
#include "core/editor/canvas_resize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor/document_state.h"
#include "core/editor/frame_commands.h"
#include "core/tools/pencil_tool.h"

namespace mosalint {
namespace {

// Width and height differ, so mixing them up changes the results. One is odd and the other even,
// which gives centring both an exact and a rounded half for the same growth.
constexpr int kWidth = 5;
constexpr int kHeight = 4;

// A cell value that tells where it came from: the cel's number, its column and its row.
std::uint32_t mark(int cel, int col, int row) {
  // Cel 2, column 3, row 1 gives 0xFF020301. Each part has 8 bits, so numbers must stay below 256
  // to be told apart. The opaque alpha keeps every mark different from 0, the value of a cell the
  // resize adds.
  return 0xFF000000u | static_cast<std::uint32_t>(cel << 16 | col << 8 | row);
}

// Each call makes a new grid, so no two cels share one and the tests can compare them by address.
std::shared_ptr<PixelData> markedGrid(int cel, int width, int height) {
  auto grid = std::make_shared<PixelData>(width, height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col)
      grid->setPixel(col, row, mark(cel, col, row));
  }
  return grid;
}

// Two frames on two layers, 5 x 4; the second frame's upper cel is empty.
DocumentState twoFramesTwoLayers() {
  // Cels are numbered 1 and 2 in the first frame and 3 in the second. expectMoved() relies on
  // these numbers, so change both together.
  std::vector<AnimationFrame> frames;
  frames.emplace_back("Frame 1",
                      std::vector<std::shared_ptr<PixelData>>{markedGrid(1, kWidth, kHeight),
                                                              markedGrid(2, kWidth, kHeight)});
  frames.emplace_back(
      "Frame 2", std::vector<std::shared_ptr<PixelData>>{markedGrid(3, kWidth, kHeight), nullptr});
  DocumentState document;
  document.replace(Document(
      AnimationData(kWidth, kHeight, 8, std::move(frames), {Layer("Layer 1"), Layer("Layer 2")})));
  return document;
}

// What every cel holds, as (frame, layer) -> cells; an empty cel has no cells.
using Snapshot = std::vector<std::vector<std::vector<std::uint32_t>>>;
// Copies the cells, so later edits to the grids don't reach a snapshot already taken. An empty cel
// gives an empty list, which is different from a blank grid full of zeros.
Snapshot snapshot(const DocumentState& document) {
  Snapshot result;
  for (const AnimationFrame& frame : document.animation().frames()) {
    result.emplace_back();
    for (int layer = 0; layer < frame.celCount(); ++layer) {
      const PixelData* grid = frame.cel(layer);
      result.back().push_back(grid ? grid->pixels() : std::vector<std::uint32_t>{});
    }
  }
  return result;
}

// The addresses of the grids, null for an empty cel, in frame and then layer order. Comparing them
// shows whether a grid is the same object or just an equal copy. The pointers own nothing, so they
// depend on the document or its history keeping the grids alive.
std::vector<const PixelData*> grids(const DocumentState& document) {
  std::vector<const PixelData*> result;
  for (const AnimationFrame& frame : document.animation().frames()) {
    for (int layer = 0; layer < frame.celCount(); ++layer)
      result.push_back(frame.cel(layer));
  }
  return result;
}

// Every cel of the 5 x 4 document moved by offset into width x height.
void expectMoved(const DocumentState& document, int width, int height, Cell offset) {
  const AnimationData& animation = document.animation();
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(animation.width(), width);
  ASSERT_EQ(animation.height(), height);
  // The cel numbers given out by twoFramesTwoLayers(), with 0 for the empty cel.
  const int cels[2][2] = {{1, 2}, {3, 0}};
  for (int frame = 0; frame < 2; ++frame) {
    for (int layer = 0; layer < 2; ++layer) {
      const PixelData* grid = animation.frame(frame).cel(layer);
      if (cels[frame][layer] == 0) {
        EXPECT_EQ(grid, nullptr) << "an empty cel stays empty";
        continue;
      }
      ASSERT_NE(grid, nullptr);
      ASSERT_EQ(grid->width(), width);
      ASSERT_EQ(grid->height(), height);
      for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
          // Works backwards from the new cell to the old one, so added cells are checked as well.
          // With offset (1, 0) the new cell (0, 0) would come from column -1, which is outside, so
          // it must be 0.
          const int oldCol = col - offset.col;
          const int oldRow = row - offset.row;
          const bool inside = oldCol >= 0 && oldRow >= 0 && oldCol < kWidth && oldRow < kHeight;
          ASSERT_EQ(grid->getPixel(col, row),
                    inside ? mark(cels[frame][layer], oldCol, oldRow) : 0u)
              << "frame " << frame << " layer " << layer << " cell " << col << "," << row;
        }
      }
    }
  }
}

TEST(CanvasResize, EachAnchorKeepsTheOldCellsWhereItSays) {
  struct Case {
    CanvasAnchor anchor;
    int width;
    int height;
    Cell offset;  // where the old top-left cell lands
  };
  // From 5 x 4: growing by even (9 x 8) and odd (8 x 7) numbers, shrinking by even (3 x 2) and
  // odd (2 x 1) ones, and growing one way while shrinking the other.
  const Case cases[] = {
      {CanvasAnchor::TopLeft, 8, 7, {0, 0}},      {CanvasAnchor::Top, 8, 7, {1, 0}},
      {CanvasAnchor::TopRight, 8, 7, {3, 0}},     {CanvasAnchor::Left, 9, 8, {0, 2}},
      {CanvasAnchor::Center, 9, 8, {2, 2}},       {CanvasAnchor::Center, 8, 7, {1, 1}},
      {CanvasAnchor::Right, 9, 8, {4, 2}},        {CanvasAnchor::BottomLeft, 3, 2, {0, -2}},
      {CanvasAnchor::Bottom, 2, 1, {-1, -3}},     {CanvasAnchor::BottomRight, 3, 2, {-2, -2}},
      {CanvasAnchor::Center, 3, 2, {-1, -1}},     {CanvasAnchor::Center, 2, 1, {-1, -1}},
      {CanvasAnchor::TopLeft, 1, 1, {0, 0}},      {CanvasAnchor::BottomRight, 1, 1, {-4, -3}},
      {CanvasAnchor::Right, 7, 2, {2, -1}},       {CanvasAnchor::BottomLeft, 4, 9, {0, 5}},
      {CanvasAnchor::Top, 2048, 2048, {1021, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("anchor " + std::to_string(static_cast<int>(c.anchor)) + " to " +
                 std::to_string(c.width) + "x" + std::to_string(c.height));
    DocumentState document = twoFramesTwoLayers();
    // Checks the computed offset by itself first, so a wrong offset can be told from a wrong copy
    // of the cells.
    EXPECT_EQ(anchorOffset(kWidth, kHeight, c.width, c.height, c.anchor), c.offset);
    ASSERT_TRUE(document.apply(resizeCanvas(document.document(), c.width, c.height, c.anchor)));
    EXPECT_EQ(document.history().undoCount(), 1) << "one history entry";
    EXPECT_TRUE(document.hasUnsavedChanges());
    expectMoved(document, c.width, c.height, c.offset);
  }
}

TEST(CanvasResize, ResizingBackWithTheSameAnchorGivesTheOldCells) {
  for (const CanvasAnchor anchor :
       {CanvasAnchor::Center, CanvasAnchor::BottomRight, CanvasAnchor::Top, CanvasAnchor::Left}) {
    // Both sizes grow the canvas, since shrinking would drop cells for good. The growth is odd, 3
    // or 5, which is where centring has to round. Going 5 to 8 and back shifts by 1 and then by
    // -1; rounding down instead would give -2 on the way back and lose a column.
    for (const auto& [width, height] : {std::pair(8, 7), std::pair(10, 9)}) {
      DocumentState document = twoFramesTwoLayers();
      const Snapshot before = snapshot(document);
      ASSERT_TRUE(document.apply(resizeCanvas(document.document(), width, height, anchor)));
      ASSERT_TRUE(document.apply(resizeCanvas(document.document(), kWidth, kHeight, anchor)));
      EXPECT_EQ(snapshot(document), before) << static_cast<int>(anchor) << " " << width;
    }
  }
}

TEST(CanvasResize, UndoAndRedoBringBackTheVeryGridsInEveryFrameAndLayer) {
  DocumentState document = twoFramesTwoLayers();
  const Snapshot before = snapshot(document);
  const std::vector<const PixelData*> oldGrids = grids(document);
  // This size grows the width and cuts a row, so the old cells cannot be rebuilt from the new
  // grids. Undo has to hold on to the ones it replaced.
  ASSERT_TRUE(document.apply(resizeCanvas(document.document(), 7, 3, CanvasAnchor::Center)));
  const Snapshot after = snapshot(document);
  const std::vector<const PixelData*> newGrids = grids(document);
  // The entry keeps the replaced grids: the cells of the three cels that have one, no copy.
  EXPECT_EQ(document.history().memoryBytes(), 3u * kWidth * kHeight * sizeof(std::uint32_t));

  // The second round shows that undo and redo can swap the same two sets of grids again and again,
  // with neither used up nor copied by the first pass.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.animation().width(), kWidth);
    EXPECT_EQ(document.animation().height(), kHeight);
    EXPECT_EQ(snapshot(document), before);
    EXPECT_EQ(grids(document), oldGrids) << "undo puts the same grids back";
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.animation().width(), 7);
    EXPECT_EQ(snapshot(document), after);
    EXPECT_EQ(grids(document), newGrids) << "redo puts the resized grids back";
  }
  EXPECT_EQ(document.history().memoryBytes(), 3u * kWidth * kHeight * sizeof(std::uint32_t))
      << "the figure stays as first counted";
}

TEST(CanvasResize, StrokesOnEitherSideOfTheResizeUndoInTurn) {
  DocumentState document = twoFramesTwoLayers();
  // Layer 0 has a grid in both frames, while the upper cel of the second frame is empty.
  document.selectLayer(0);
  PencilTool pencil;
  // One tap is one stroke and so one history entry, which the undo counts below rely on.
  const auto paint = [&](int col, int row) {
    document.beginStroke(pencil, Cell{col, row});
    document.strokeCell(pencil, CellEvent::Tap, Cell{col, row}, 0xFF00FF00u);
    document.endStroke(pencil);
  };
  const Snapshot original = snapshot(document);
  paint(1, 1);
  const Snapshot painted = snapshot(document);
  ASSERT_TRUE(document.apply(resizeCanvas(document.document(), 9, 9, CanvasAnchor::Center)));
  const Snapshot resized = snapshot(document);
  // The cell (8, 8) exists only on the 9 x 9 canvas, so redoing this stroke works only once the
  // resize has been redone.
  paint(8, 8);
  EXPECT_EQ(document.history().undoCount(), 3);

  // Entries are taken back in reverse order. A stroke entry fits only the grid size it was made
  // on, so the resize between the two strokes has to be undone before the first one.
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(snapshot(document), resized);
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(snapshot(document), painted);
  ASSERT_TRUE(document.undo()) << "the stroke before the resize finds its grid again";
  EXPECT_EQ(snapshot(document), original);
  ASSERT_TRUE(document.redo());
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(snapshot(document), resized);
  ASSERT_TRUE(document.redo());
  // After all three redos, the last stroke is on the enlarged grid again.
  EXPECT_EQ(document.animation().frame(0).cel(0)->getPixel(8, 8), 0xFF00FF00u);
}

TEST(CanvasResize, AFrameAddedAfterTheResizeFollowsUndoAndRedo) {
  DocumentState document;  // one layer: a new frame has a grid
  document.apply(resizeCanvas(document.document(), 20, 10, CanvasAnchor::TopLeft));
  // Adding a frame is no history entry: undo of the resize meets a frame it never saw.
  ASSERT_TRUE(document.apply(std::make_unique<AddFrame>()));
  // The stroke lands on the added frame, which is the current one after AddFrame, as the checks on
  // frame 1 below show.
  PencilTool pencil;
  document.beginStroke(pencil, Cell{3, 2});
  document.strokeCell(pencil, CellEvent::Tap, Cell{3, 2}, 0xFF123456u);
  document.endStroke(pencil);
  // Kept as an address: the redo further down must bring back this very grid, as the stroke's
  // entry belongs to it.
  const PixelData* added = document.animation().frame(1).cel(0);
  ASSERT_NE(added, nullptr);

  ASSERT_TRUE(document.undo());  // the stroke
  ASSERT_TRUE(document.undo());  // the resize
  EXPECT_EQ(document.animation().width(), Document::kInitialWidth);
  // The added frame was made at 20 x 10 and never had a grid of the first size, yet undoing the
  // resize has to leave every frame with one that fits the canvas.
  for (const AnimationFrame& frame : document.animation().frames()) {
    ASSERT_NE(frame.cel(0), nullptr);
    EXPECT_EQ(frame.cel(0)->width(), Document::kInitialWidth) << frame.name();
    EXPECT_EQ(frame.cel(0)->height(), Document::kInitialHeight) << frame.name();
  }
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(document.animation().frame(1).cel(0), added) << "redo gives the frame its grid back";
  ASSERT_TRUE(document.redo()) << "and the stroke finds it";
  EXPECT_EQ(document.animation().frame(1).cel(0)->getPixel(3, 2), 0xFF123456u);
}

TEST(CanvasResize, CropKeepsTheAreaWithItsTopLeftCellFirst) {
  struct Case {
    CellArea area;
    int width;
    int height;
    Cell offset;
  };
  // The offset is the negated top-left corner of the area after clipping. Right and bottom are
  // exclusive, so {1, 1, 4, 3} is 3 x 2 cells moved by (-1, -1). The last area is cut to {0, 0, 2,
  // 4}, which leaves 2 x 4 and no shift.
  const Case cases[] = {
      {{1, 1, 4, 3}, 3, 2, {-1, -1}},
      {{0, 0, 1, 1}, 1, 1, {0, 0}},
      {{4, 3, 5, 4}, 1, 1, {-4, -3}},
      {{2, 0, 5, 4}, 3, 4, {-2, 0}},
      // Cells outside the canvas are dropped from the area.
      {{-3, -2, 2, 9}, 2, 4, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area.left) + "," + std::to_string(c.area.top));
    DocumentState document = twoFramesTwoLayers();
    const Snapshot before = snapshot(document);
    ASSERT_TRUE(document.apply(cropCanvas(document.document(), c.area)));
    expectMoved(document, c.width, c.height, c.offset);
    // The cells outside the crop have to return too, so the whole snapshot is compared.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(snapshot(document), before);
  }
}

TEST(CanvasResize, RefusesWhatWouldNotChangeTheCanvasOrIsOutOfRange) {
  struct Case {
    const char* name;
    // Takes the document as an argument because each case builds its own, after this table exists.
    std::function<std::unique_ptr<Command>(const Document&)> command;
  };
  // The upper limit is 2048: the anchor test resizes to it, and 2049 is refused here. The crop
  // from column 6 begins beyond the last column, 4, so clipping leaves nothing of it.
  const Case cases[] = {
      {"width 0", [](const Document& d) { return resizeCanvas(d, 0, 4, CanvasAnchor::TopLeft); }},
      {"height 0", [](const Document& d) { return resizeCanvas(d, 5, 0, CanvasAnchor::Center); }},
      {"negative", [](const Document& d) { return resizeCanvas(d, -5, 4, CanvasAnchor::Top); }},
      {"width 2049",
       [](const Document& d) { return resizeCanvas(d, 2049, 4, CanvasAnchor::TopLeft); }},
      {"height 2049",
       [](const Document& d) { return resizeCanvas(d, 5, 2049, CanvasAnchor::TopLeft); }},
      {"the same size",
       [](const Document& d) { return resizeCanvas(d, kWidth, kHeight, CanvasAnchor::Center); }},
      {"crop to the whole canvas",
       [](const Document& d) {
         return cropCanvas(d, CellArea{0, 0, kWidth, kHeight});
       }},
      {"crop to an empty area", [](const Document& d) { return cropCanvas(d, CellArea{}); }},
      {"crop outside the canvas",
       [](const Document& d) {
         return cropCanvas(d, CellArea{6, 0, 9, 3});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentState document = twoFramesTwoLayers();
    const Snapshot before = snapshot(document);
    // Together with the checks after apply(), this makes sure a refusal leaves no trace: same
    // cells and width, no new revision, no undo entry, and a document that does not ask to be
    // saved.
    const std::uint64_t revision = document.document().revision();
    EXPECT_FALSE(document.apply(c.command(document.document())));
    EXPECT_EQ(snapshot(document), before);
    EXPECT_EQ(document.animation().width(), kWidth);
    EXPECT_EQ(document.document().revision(), revision);
    EXPECT_EQ(document.history().undoCount(), 0);
    EXPECT_FALSE(document.hasUnsavedChanges());
  }
}

}  // namespace
}  // namespace mosalint
