/*
 * Plays pointer, wheel and key events on the canvas viewport of a complete editor and checks what
 * they do to the document, its history, the view transform, the info bar and the pixels shown. The
 * base fixture fixes the viewport at 1000 x 800 and turns cell coordinates into points in it, and
 * most expected numbers follow from that size. Undo, tool choice, colour and frame selection are
 * mostly called on the screen's own controllers, while strokes go through real press, move and
 * release events. A derived fixture activates the window and focuses the viewport for keyboard
 * tests. Where a test changes the playback state directly, it must rebuild the screen before the
 * change shows.
 */
#include "app/screens/home_screen.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <vector>

#include "app/panels/frame_panel.h"
#include "app/panels/info_bar.h"
#include "app/panels/layers_panel.h"
#include "app/panels/tool_panel.h"
#include "app/panels/top_bar.h"
#include "app/theme/theme.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "support/canvas_view_checks.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"

namespace mosalint {
namespace {

using testing::hoverAt;
using testing::moveWithButton;
using testing::press;
using testing::release;
using testing::settle;

// Colours are 0xAARRGGBB with full alpha. An unpainted cell is 0, so opaque black still differs
// from an empty cell.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;

// Two blank frames let a test tell which frame a stroke or an undo landed on.
AnimationData twoFrames(int width, int height) {
  return testing::DocumentBuilder(width, height).blankFrames(2).animation();
}

// The editor's size around a canvas viewport of 1000 x 800 in the desktop arrangement.
QSize editorSize() {
  // Sidebar 72, layers column, palette column 120; top bar 48, tool options 40, info bar 28, frame
  // strip 108.
  return QSize(72 + 1000 + LayersPanel::kColumnWidth + 120, 48 + 40 + 800 + 28 + 108);
}

// A shown editor whose canvas viewport is 1000 x 800.
class EditorTest : public testing::EditorHarness {
 protected:
  // If a panel changes its size, this check fails and points at editorSize(), before the numbers
  // derived from 1000 x 800 go wrong in less obvious ways. It is an EXPECT because gtest's ASSERT
  // macros return from the function and cannot be used in a constructor.
  EditorTest() : EditorHarness(editorSize()) { EXPECT_EQ(view()->size(), QSize(1000, 800)); }

  // View pixels per content pixel: a cell covers cellSize * scale() on screen, which for the 16 x
  // 16 fit is 48 * 800 / 768 = 50.
  double scale() const { return state().view().transform().scale(); }
  // The point depends on the current zoom and pan, so take it again after either has changed.
  QPointF cell(int col, int row) const { return cellInView(col, row); }
  QRectF shownGrid() const { return testing::shownGrid(m_screen); }

  // Needs at least one cell, since front() and back() of an empty vector are undefined. The first
  // cell is both the press and the first movement, so a list of one cell still sends a move event.
  void dragThrough(const std::vector<QPoint>& cells) {
    press(view(), cell(cells.front().x(), cells.front().y()));
    for (const QPoint& c : cells)
      moveWithButton(view(), cell(c.x(), c.y()));
    // Released far from the press: no tap.
    release(view(), cell(cells.back().x(), cells.back().y()));
  }

  // Counts the cells of the current grid that are not 0, so it ignores colour and tells nothing
  // about other frames or layers.
  int paintedCount() const {
    int count = 0;
    for (std::uint32_t value : grid().pixels())
      count += value != 0;
    return count;
  }
};

TEST_F(EditorTest, FreshStart) {
  const HomeScreenState& s = state();
  EXPECT_EQ(s.document().animation().width(), 16);
  EXPECT_EQ(s.document().animation().height(), 16);
  ASSERT_EQ(s.document().animation().frameCount(), 1);
  EXPECT_EQ(s.document().animation().frame(0).name(), "Frame 1");
  EXPECT_EQ(s.document().animation().frameRate(), 8);
  EXPECT_EQ(paintedCount(), 0);
  EXPECT_EQ(s.tools().drawingColor(), kBlack);
  EXPECT_EQ(s.document().colors().palette().size(), 10u);
  EXPECT_TRUE(s.document().colors().recent().empty());
  EXPECT_FALSE(s.document().hasUnsavedChanges());
  EXPECT_EQ(s.tools().currentId(), CommandId::SelectPencil);
  EXPECT_EQ(s.tools().current().name(), "Pencil");
  EXPECT_FALSE(s.document().history().canUndo());
  EXPECT_FALSE(s.document().history().canRedo());
  EXPECT_EQ(s.document().history().maxHistory(), 50);
  // The first number is the index of the current frame. The second is 0 here and becomes 1 once a
  // test has loaded a document, as the later tests show.
  EXPECT_EQ(m_screen.canvasIdentity(), "edit_0_0");
}

TEST_F(EditorTest, FitsEachDocumentCentredWithZoomLimitsAroundTheFit) {
  // shown is the rectangle the grid covers in the viewport, in view pixels.
  struct Case {
    int width, height;
    double cellSize, fitScale, minZoom, maxZoom;
    QRectF shown;
  };
  // In the first row 16 cells of 48 make 768, so the fit is 800 / 768 and the grid is shown 800
  // wide, starting at (1000 - 800) / 2 = 100. The minimum zoom is 1.0 or the fit, whichever is
  // smaller. The maximum lets a cell grow to 128 pixels, but stops at 100 for cells of size 1.
  const Case cases[] = {
      {16, 16, 48, 800.0 / 768, 1.0, 128.0 / 48, {100, 0, 800, 800}},
      {64, 32, 15, 800.0 / 960, 800.0 / 960, 128.0 / 15, {100, 200, 800, 400}},
      {2048, 2048, 1, 800.0 / 2048, 800.0 / 2048, 100, {100, 0, 800, 800}},
      // Above the usual maximum: zooming goes out from the fit and back to it.
      {1, 1, 48, 800.0 / 48, 1.0, 800.0 / 48, {100, 0, 800, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    useDocument(AnimationData::empty(c.width, c.height));
    const CanvasMetrics& m = m_screen.canvasMetrics();
    EXPECT_DOUBLE_EQ(m.borderWidth, 1000);
    EXPECT_DOUBLE_EQ(m.cellSize, c.cellSize);
    EXPECT_DOUBLE_EQ(m.fitScale, c.fitScale);
    EXPECT_DOUBLE_EQ(view()->minZoom(), c.minZoom);
    EXPECT_DOUBLE_EQ(view()->maxZoom(), c.maxZoom);
    EXPECT_DOUBLE_EQ(scale(), c.fitScale);
    const QRectF shown = shownGrid();
    // The shown rectangle is computed through the transform, so it is compared with a small
    // tolerance instead of exactly.
    EXPECT_NEAR(shown.x(), c.shown.x(), 1e-6);
    EXPECT_NEAR(shown.y(), c.shown.y(), 1e-6);
    EXPECT_NEAR(shown.width(), c.shown.width(), 1e-6);
    EXPECT_NEAR(shown.height(), c.shown.height(), 1e-6);
  }
}

// The canvas has a border of 1000 around the grid, which the scale enlarges too. With a scale of
// 1.0416667 the grid's left edge lies 1041.6666667 into the scaled canvas; to show it at x = 100
// the offset is 100 - 1041.6666667 = -941.6666667. Vertically the grid starts at 0, so the whole
// border is shifted out.
TEST_F(EditorTest, FitTranslationOfTheSixteenGrid) {
  const QTransform t = state().view().transform().value();
  EXPECT_NEAR(t.dx(), -941.6666667, 1e-6);
  EXPECT_NEAR(t.dy(), -1041.6666667, 1e-6);
  EXPECT_EQ(m_screen.infoBar()->zoomLabelText(), "104%");
}

TEST_F(EditorTest, ResizeChangesCellSizeAndLimitsAndRefitsAViewNoOneMoved) {
  // Read before the resize, so that the last check can show that the checker was drawn exactly
  // once more for the new cell size.
  const int checkerRenders = m_screen.canvas()->checkerRenderCount();
  // The viewport shrinks to 700 x 400, where 400 / 16 gives cells of 25. The grid is then 400 high
  // at scale 1, so the fit is exactly 1.
  m_screen.resize(editorSize() - QSize(300, 400));  // still the desktop arrangement
  settle();
  EXPECT_DOUBLE_EQ(m_screen.canvasMetrics().cellSize, 25);
  EXPECT_DOUBLE_EQ(view()->maxZoom(), 128.0 / 25);
  EXPECT_DOUBLE_EQ(scale(), 400.0 / (16 * 25));
  EXPECT_TRUE(testing::showsTheFit(m_screen));
  EXPECT_EQ(m_screen.canvas()->checkerRenderCount(), checkerRenders + 1);
}

TEST_F(EditorTest, WheelZoomKeepsThePointUnderTheCursor) {
  const QPointF cursor(420, 310);
  // The content point under the cursor is taken before the zoom; mapping the same cursor position
  // afterwards must give the same point.
  const QPointF under = view()->toContent(cursor);
  const double before = scale();
  // 120 is one notch of an ordinary wheel in Qt's units; a positive value zooms in.
  testing::wheel(view(), cursor, 120);
  EXPECT_DOUBLE_EQ(scale(), before * ZoomPanView::kWheelStepFactor);
  EXPECT_NEAR(view()->toContent(cursor).x(), under.x(), 1e-9);
  EXPECT_NEAR(view()->toContent(cursor).y(), under.y(), 1e-9);
  EXPECT_EQ(m_screen.infoBar()->zoomLabelText(), "125%");
}

TEST_F(EditorTest, WheelZoomStaysWithinTheLimits) {
  // More steps than needed, so the zoom runs into the limit and has to stop there: 128 / 48 =
  // 2.67, shown as 267%. The way back likewise ends at 1.0, a little below the fit of 1.04.
  for (int i = 0; i < 20; ++i)
    testing::wheel(view(), QPointF(500, 400), 120);
  EXPECT_DOUBLE_EQ(scale(), 128.0 / 48);
  EXPECT_EQ(m_screen.infoBar()->zoomLabelText(), "267%");
  for (int i = 0; i < 40; ++i)
    testing::wheel(view(), QPointF(500, 400), -120);
  EXPECT_DOUBLE_EQ(scale(), 1.0);
  // Never beyond the canvas's outer edges.
  const QTransform t = state().view().transform().value();
  const QSizeF canvas = m_screen.canvas()->size() * scale();
  // An offset of at most 0 and a far edge at or beyond the viewport's size mean that the canvas,
  // border included, still covers the whole viewport.
  EXPECT_LE(t.dx(), 0);
  EXPECT_LE(t.dy(), 0);
  EXPECT_GE(t.dx() + canvas.width(), 1000);
  EXPECT_GE(t.dy() + canvas.height(), 800);
}

TEST_F(EditorTest, ZoomingAwayFromAFitAboveTheUsualMaximumIsGradualAndComesBack) {
  useDocument(AnimationData::empty(1, 1));
  // One cell of 48 fills the height at 16.67, far above the usual maximum of 128 / 48 = 2.67. The
  // maximum is raised to the fit for such a document.
  const double fit = 800.0 / 48;
  ASSERT_DOUBLE_EQ(scale(), fit);
  testing::wheel(view(), QPointF(500, 400), 120);
  EXPECT_DOUBLE_EQ(scale(), fit) << "the fit is as far in as zooming goes";
  testing::wheel(view(), QPointF(500, 400), -120);
  // One step out divides the fit by a single wheel factor. Clamping to the usual maximum would
  // jump from 16.67 straight down to 2.67.
  EXPECT_DOUBLE_EQ(scale(), fit / ZoomPanView::kWheelStepFactor);
  testing::wheel(view(), QPointF(500, 400), 120);
  EXPECT_DOUBLE_EQ(scale(), fit);
}

TEST_F(EditorTest, PressAndReleaseInPlacePaintsOneCellWithOneUndoEntry) {
  press(view(), cell(3, 7));
  // A cell is 50 pixels wide here, so releasing 5 pixels off its middle is still in the same cell
  // and counts as a tap.
  release(view(), cell(3, 7) + QPointF(5, 0));
  EXPECT_EQ(grid().getPixel(3, 7), kBlack);
  EXPECT_EQ(paintedCount(), 1);
  EXPECT_EQ(state().document().history().undoCount(), 1);
  EXPECT_TRUE(state().document().hasUnsavedChanges());

  m_screen.edit().undo();
  EXPECT_EQ(paintedCount(), 0);
  EXPECT_TRUE(state().document().history().canRedo());
  m_screen.edit().redo();
  EXPECT_EQ(grid().getPixel(3, 7), kBlack);
}

// A stroke's cell events change one frame's cells: the strip keeps its list of frames and
// shows only the current tile anew, however many frames there are.
TEST_F(EditorTest, AStrokeLeavesTheFrameListAsItWas) {
  useDocument(testing::DocumentBuilder(16, 16).blankFrames(39).animation());
  m_screen.frames().onFrameSelected(5);
  settle();
  // A copy, because the panel's input changes with the stroke. Below, after is a reference and
  // reads the input as it is by then.
  const FramePanelInput before = m_screen.framePanel()->input();
  dragThrough({QPoint(2, 2), QPoint(3, 2), QPoint(4, 3)});
  const FramePanelInput& after = m_screen.framePanel()->input();
  EXPECT_EQ(after.frames, before.frames) << "the same list, not a new one";
  EXPECT_EQ(after.framesKey, before.framesKey);
  // The revision has to move although the list and its key stay, or nothing would tell the strip
  // that the current tile is out of date.
  EXPECT_NE(after.currentRevision, before.currentRevision);
  EXPECT_EQ(state().document().animation().frame(5).cel(0)->getPixel(4, 3), kBlack);

  m_screen.frames().addFrame();
  EXPECT_NE(m_screen.framePanel()->input().framesKey, before.framesKey)
      << "a new frame: a new list";
}

// Columns 2 to 11 make ten cells. The history gets one entry for the stroke and not one per cell,
// so a single undo clears the whole row.
TEST_F(EditorTest, DragAcrossTenCellsIsOneUndoEntry) {
  std::vector<QPoint> cells;
  for (int col = 2; col < 12; ++col)
    cells.emplace_back(col, 5);
  dragThrough(cells);
  EXPECT_EQ(paintedCount(), 10);
  for (const QPoint& c : cells)
    EXPECT_EQ(grid().getPixel(c.x(), c.y()), kBlack);
  EXPECT_EQ(state().document().history().undoCount(), 1);
  m_screen.edit().undo();
  EXPECT_EQ(paintedCount(), 0);
}

TEST_F(EditorTest, FastDragJoinsItsCellsWithALine) {
  // The movement jumps eight columns and four rows at once. The line takes one cell in each of the
  // nine columns and passes its midpoint, (5, 3).
  dragThrough({{1, 1}, {9, 5}});
  // The line from (1, 1) to (9, 5): nine cells, one per column.
  EXPECT_EQ(paintedCount(), 9);
  EXPECT_EQ(grid().getPixel(5, 3), kBlack);
  EXPECT_EQ(grid().getPixel(9, 5), kBlack);
  EXPECT_EQ(state().document().history().undoCount(), 1);

  // The eraser joins too.
  m_screen.edit().selectTool(CommandId::SelectEraser);
  // The eraser has to fill in the same nine cells along the way; erasing just the two ends would
  // leave seven.
  dragThrough({{1, 1}, {9, 5}});
  EXPECT_EQ(paintedCount(), 0);
}

TEST_F(EditorTest, AQuickDragWhoseFirstMovementIsFarFromThePressLeavesNoHole) {
  // 600 pixels in two movement events; the first lands twelve cells from the press.
  const QPointF start = cell(1, 5);
  press(view(), start);
  // The press alone is not enough to know the path: the cells between it and this first movement
  // must be filled in as well.
  moveWithButton(view(), start + QPointF(600, 0));
  moveWithButton(view(), start + QPointF(600, 100));
  release(view(), start + QPointF(600, 100));
  // The press is in the middle of column 1, hence 1.5. With 50 pixels to a cell, 600 pixels are 12
  // columns, and floor(13.5) gives column 13 as the last one in row 5.
  const int lastCol = static_cast<int>(std::floor(1.5 + 600 / (48 * scale())));
  for (int col = 1; col <= lastCol; ++col)
    EXPECT_EQ(grid().getPixel(col, 5), kBlack) << "column " << col;
  EXPECT_EQ(state().document().history().undoCount(), 1);
}

TEST_F(EditorTest, SeparateStrokesAreNotJoined) {
  dragThrough({{1, 1}});
  // If the last cell of the first stroke were carried over, the line from (1, 1) to (9, 1) would
  // paint nine cells instead of two.
  dragThrough({{9, 1}});
  EXPECT_EQ(paintedCount(), 2);
  EXPECT_EQ(state().document().history().undoCount(), 2);
}

TEST_F(EditorTest, PanToolPansAndSendsNoCellEvents) {
  m_screen.edit().selectTool(CommandId::SelectPan);
  const QTransform before = state().view().transform().value();
  press(view(), QPointF(500, 400));
  moveWithButton(view(), QPointF(560, 430));
  release(view(), QPointF(560, 430));
  // The translation is in view pixels, so the pointer's movement of (60, 30) is added as it is,
  // without dividing by the scale.
  EXPECT_DOUBLE_EQ(state().view().transform().value().dx(), before.dx() + 60);
  EXPECT_DOUBLE_EQ(state().view().transform().value().dy(), before.dy() + 30);
  EXPECT_EQ(paintedCount(), 0);
  EXPECT_FALSE(state().document().history().canUndo());
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  EXPECT_EQ(m_screen.infoBar()->toolLabelText(), "Pan");
  EXPECT_EQ(m_screen.infoBar()->toolIconName(), "pan_tool");
}

TEST_F(EditorTest, DrawingToolsDoNotPanButZoomStillWorks) {
  const QTransform before = state().view().transform().value();
  dragThrough({{2, 2}, {6, 6}});
  // Compared exactly: a drawing drag must not shift the view at all, or later cells would land
  // away from the pointer.
  EXPECT_EQ(state().view().transform().value(), before);
  testing::wheel(view(), QPointF(500, 400), 120);
  EXPECT_GT(scale(), before.m11());
}

TEST_F(EditorTest, TapOnTheMarginAddsAnUndoEntryWithoutChangingCells) {
  // The grid is shown from x = 100, so x = 50 is on the border to its left.
  press(view(), QPointF(50, 400));
  release(view(), QPointF(50, 400));
  EXPECT_EQ(paintedCount(), 0);
  // The tap still takes a snapshot and marks the document, although no cell changes. One undo
  // after it therefore changes nothing that can be seen.
  EXPECT_EQ(state().document().history().undoCount(), 1);
  EXPECT_TRUE(state().document().hasUnsavedChanges());
}

TEST_F(EditorTest, UndoWithEmptyHistoryChangesNothing) {
  m_screen.edit().undo();
  // An undo that finds no entry must leave the unsaved mark alone, or an untouched document would
  // look edited.
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  EXPECT_EQ(state().document().frameIndex(), 0);
}

TEST_F(EditorTest, NewStrokeAfterUndoEndsRedo) {
  dragThrough({{1, 1}});
  m_screen.edit().undo();
  // Without an entry to redo at this point the final check would pass for no reason, so the test
  // stops here.
  ASSERT_TRUE(state().document().history().canRedo());
  dragThrough({{2, 2}});
  EXPECT_FALSE(state().document().history().canRedo());
}

// Frame 1 is painted first and frame 0 second, then frame 1 is shown again. The newest entry
// belongs to frame 0, so undo has to switch back there instead of touching the frame on screen.
TEST_F(EditorTest, UndoRestoresTheFrameTheEntryCameFromAndShowsIt) {
  useDocument(twoFrames(16, 16));
  m_screen.frames().onFrameSelected(1);
  dragThrough({{4, 4}});
  m_screen.frames().onFrameSelected(0);
  dragThrough({{2, 2}});
  m_screen.frames().onFrameSelected(1);
  EXPECT_EQ(m_screen.canvasIdentity(), "edit_1_1");

  m_screen.edit().undo();
  EXPECT_EQ(state().document().frameIndex(), 0);
  EXPECT_EQ(m_screen.canvasIdentity(), "edit_0_1");
  EXPECT_EQ(state().document().animation().frame(0).cel(0)->getPixel(2, 2), 0u);
  // The stroke on the other frame belongs to an older entry and must survive this undo.
  EXPECT_EQ(state().document().animation().frame(1).cel(0)->getPixel(4, 4), kBlack);

  // Redo starts from the wrong frame on purpose too, and has to return to frame 0 before its
  // result can be seen.
  m_screen.frames().onFrameSelected(1);
  m_screen.edit().redo();
  EXPECT_EQ(state().document().frameIndex(), 0);
  EXPECT_EQ(state().document().animation().frame(0).cel(0)->getPixel(2, 2), kBlack);
  EXPECT_EQ(state().document().animation().frame(1).cel(0)->getPixel(4, 4), kBlack);
}

TEST_F(EditorTest, ShiftDragMovesByTheCellsTravelledWithOneUndoEntry) {
  dragThrough({{0, 0}});
  // Painting the cell to be moved has already made an entry, so the shift is counted from here.
  const int entries = state().document().history().undoCount();
  m_screen.edit().selectTool(CommandId::SelectShift);
  press(view(), cell(5, 5));
  // A movement inside the pressed cell travels no distance. The next two add up to three columns
  // and two rows, (5, 5) to (8, 7), which takes the painted cell from (0, 0) to (3, 2).
  moveWithButton(view(), cell(5, 5));
  moveWithButton(view(), cell(6, 5));
  moveWithButton(view(), cell(8, 7));
  release(view(), cell(8, 7));
  EXPECT_EQ(grid().getPixel(3, 2), kBlack);
  EXPECT_EQ(grid().getPixel(0, 0), 0u);
  EXPECT_EQ(paintedCount(), 1);
  // The drag moves the picture in more than one step but takes one snapshot, so a single undo puts
  // it back at (0, 0).
  EXPECT_EQ(state().document().history().undoCount(), entries + 1);
  m_screen.edit().undo();
  EXPECT_EQ(grid().getPixel(0, 0), kBlack);
  EXPECT_EQ(grid().getPixel(3, 2), 0u);
}

TEST_F(EditorTest, ShiftDragThatStaysInItsCellAddsNoEntry) {
  m_screen.edit().selectTool(CommandId::SelectShift);
  press(view(), cell(5, 5));
  // 20 pixels from the middle of a cell 50 wide stays short of its edge at 25, so no whole cell
  // has been travelled.
  moveWithButton(view(), cell(5, 5) + QPointF(20, 0));
  release(view(), cell(5, 5) + QPointF(20, 0));
  // A tap with the shift tool: no cell changes and no snapshot, but the document is marked.
  press(view(), cell(2, 2));
  release(view(), cell(2, 2));
  EXPECT_FALSE(state().document().history().canUndo());
  EXPECT_TRUE(state().document().hasUnsavedChanges());
}

TEST_F(EditorTest, EyedropperPicksTheColourIntoRecent) {
  m_screen.colors().chooseColor(kRed);
  dragThrough({{1, 1}});
  m_screen.colors().chooseColor(kBlack);
  m_screen.edit().selectTool(CommandId::SelectEyedropper);
  const int entries = state().document().history().undoCount();
  press(view(), cell(1, 1));
  release(view(), cell(1, 1));
  EXPECT_EQ(state().tools().drawingColor(), kRed);
  // The latest colour comes first. Red was chosen earlier and is picked again, yet it is listed
  // once.
  EXPECT_EQ(state().document().colors().recent(), (std::vector<std::uint32_t>{kRed, kBlack}));
  // Picking a colour adds an undo entry like a tap with a drawing tool, although it paints
  // nothing.
  EXPECT_EQ(state().document().history().undoCount(), entries + 1);
}

TEST_F(EditorTest, InfoBarShowsHoverSizeZoomAndTool) {
  InfoBar* bar = m_screen.infoBar();
  EXPECT_EQ(bar->hoverLabelText(), "\u2014");
  hoverAt(view(), cell(3, 7));
  EXPECT_EQ(bar->hoverLabelText(), "(3, 7)");
  // Cell (0, 0) is a real position and must not be shown as the dash that stands for no cell.
  hoverAt(view(), cell(0, 0));
  EXPECT_EQ(bar->hoverLabelText(), "(0, 0)");
  // x = 40 is left of the grid, which starts at 100, so the label goes back to the dash.
  hoverAt(view(), QPointF(40, 40));
  EXPECT_EQ(bar->hoverLabelText(), "\u2014");
  EXPECT_EQ(bar->sizeLabelText(), "16\u00D716");
  EXPECT_EQ(bar->toolLabelText(), "Pencil");
  EXPECT_EQ(bar->toolIconName(), "edit");

  // The pointer does not move here. A new document has to drop the hovered cell, which may not
  // exist in the new size.
  useDocument(AnimationData::empty(2048, 1));
  EXPECT_EQ(bar->sizeLabelText(), "2048\u00D71");
  EXPECT_EQ(bar->hoverLabelText(), "\u2014");
}

// Keys go to the focused viewport inside the body, as a user's would.
class EditorKeysTest : public EditorTest {
 protected:
  // Key events follow the focus, and a widget has it only in an active window, so the window is
  // activated and waited for before the viewport takes the focus.
  EditorKeysTest() {
    QApplication::setActiveWindow(&m_screen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_screen));
    view()->setFocus();
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view(), key, modifiers);
  }
  QString toolName() const {
    const std::string_view name = state().tools().current().name();
    // A string_view need not end in a null character, so its length is passed along with the data.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }
};

TEST_F(EditorKeysTest, LetterKeysSelectToolsByPositionOnlyWithoutModifiers) {
  // The pencil comes last, which leaves it selected for the second loop. There, a key E that
  // ignored its modifier would show up as a change to the eraser.
  const std::pair<Qt::Key, CommandId> keys[] = {
      {Qt::Key_E, CommandId::SelectEraser},     {Qt::Key_B, CommandId::SelectBucketFill},
      {Qt::Key_I, CommandId::SelectEyedropper}, {Qt::Key_H, CommandId::SelectPan},
      {Qt::Key_M, CommandId::SelectShift},      {Qt::Key_P, CommandId::SelectPencil}};
  for (const auto& [letter, tool] : keys) {
    key(letter);
    EXPECT_EQ(state().tools().currentId(), tool);
    EXPECT_EQ(m_screen.infoBar()->toolLabelText(), toolName());
  }
  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
        Qt::KeyboardModifiers(Qt::AltModifier)}) {
    key(Qt::Key_E, modifiers);
    EXPECT_EQ(state().tools().currentId(), CommandId::SelectPencil);
  }
}

TEST_F(EditorKeysTest, UndoAndRedoKeysAndNothingForCtrlShiftZ) {
  key(Qt::Key_Z, Qt::ControlModifier);  // empty history
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  dragThrough({{1, 1}});
  ASSERT_EQ(paintedCount(), 1);
  // If Shift were ignored here, this would count as Ctrl+Z and clear the cell.
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(paintedCount(), 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(paintedCount(), 0);
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(paintedCount(), 1);
}

TEST_F(EditorKeysTest, DuringPlaybackAToolKeyStillChangesTheToolButCellsTakeNoInput) {
  m_screen.state().playback().startPreCaching();
  m_screen.state().playback().startPlaying();
  // The playback state was changed directly, so the screen has to be rebuilt before it shows the
  // playback canvas.
  m_screen.rebuild();
  key(Qt::Key_E);
  EXPECT_EQ(state().tools().currentId(), CommandId::SelectEraser);
  EXPECT_EQ(m_screen.infoBar()->toolLabelText(), "Eraser");
  EXPECT_EQ(m_screen.canvasIdentity(), "playback");
  dragThrough({{1, 1}, {3, 3}});
  // The history is empty before the drag, so a stroke that reached the cells would show up here as
  // an entry.
  EXPECT_FALSE(state().document().history().canUndo());

  m_screen.state().playback().stop();
  m_screen.rebuild();
  key(Qt::Key_P);
  // After stopping and rebuilding, the canvas takes strokes again; the single painted cell also
  // shows that the drag during playback left nothing behind.
  dragThrough({{1, 1}});
  EXPECT_EQ(paintedCount(), 1);
}

TEST_F(EditorTest, ShownPictureHasThePaintedCell) {
  m_screen.colors().chooseColor(kRed);
  dragThrough({{3, 2}});
  // The repaint has to be done before the picture is taken.
  settle();
  const QImage shot = view()->grab().toImage();
  const QPointF centre = cell(3, 2);
  // View coordinates are used as image pixels, which matches as long as the device pixel ratio is
  // 1.
  EXPECT_EQ(shot.pixel(centre.toPoint()), kRed);
  const QPointF empty = cell(4, 2);  // column + row even: the first checker colour
  EXPECT_EQ(shot.pixel(empty.toPoint()), 0xFFE0E0E0);
  // x = 50 is outside the grid, so this pixel shows the border's colour and not a checker square.
  EXPECT_EQ(shot.pixel(50, 400), 0xFFBDBDBD);
}

// Undo and redo move cell buffers between the grid and the history; the picture on screen
// follows them, also once a new stroke has freed the buffer shown before the undo.
TEST_F(EditorTest, ShownPictureFollowsUndoAndRedo) {
  m_screen.colors().chooseColor(kRed);
  // Settles first on each call, so the pixel read belongs to the latest state and not to the
  // picture before the undo or redo.
  const auto shownAt = [this](int col, int row) {
    settle();
    return view()->grab().toImage().pixel(cell(col, row).toPoint());
  };
  const auto imageWrapsTheGrid = [this] {
    const QImage& image = m_screen.canvas()->pixelImage();
    // Reads the image as one run of 32-bit pixels, which works because rows of 32-bit pixels have
    // no padding between them. The comparison is by content, so it proves equal pixels and not a
    // shared address.
    const auto* first = reinterpret_cast<const std::uint32_t*>(image.constBits());
    return std::vector<std::uint32_t>(first, first + grid().cellCount()) == grid().pixels();
  };
  constexpr QRgb kChecker = 0xFFE0E0E0;  // column + row even

  dragThrough({{3, 3}});
  ASSERT_EQ(shownAt(3, 3), kRed);
  m_screen.edit().undo();
  EXPECT_EQ(shownAt(3, 3), kChecker);
  m_screen.edit().redo();
  EXPECT_EQ(shownAt(3, 3), kRed);
  m_screen.edit().undo();
  dragThrough({{5, 5}});
  // The case under test needs the redo entry to be gone; if it were still there, the checks below
  // would prove nothing about its buffer.
  ASSERT_FALSE(state().document().history().canRedo());
  EXPECT_TRUE(imageWrapsTheGrid());
  EXPECT_EQ(shownAt(3, 3), kChecker);
  EXPECT_EQ(shownAt(5, 5), kRed);
}

TEST_F(EditorTest, NewDocumentGivesAFreshCanvas) {
  // Kept only to compare addresses. The old canvas may be gone after the new document, so it must
  // not be used through this pointer.
  const PixelCanvas* before = m_screen.canvas();
  dragThrough({{1, 1}});
  useDocument(AnimationData::empty(32, 8));
  EXPECT_NE(m_screen.canvas(), before);
  // The frame index is 0 as at the start, so the second number alone tells the new document's
  // canvas from the first one, "edit_0_0".
  EXPECT_EQ(m_screen.canvasIdentity(), "edit_0_1");
  EXPECT_FALSE(state().document().history().canUndo());
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  EXPECT_EQ(state().view().hoverCell().value(), std::nullopt);
}

}  // namespace
}  // namespace mosalint
