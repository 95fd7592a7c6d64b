// The drawing tools in the editor, driven by real mouse and key events: shapes dragged with a
// preview and committed as one undo entry, Escape, Shift, the brush size keys, mirrored strokes,
// the two drawing colours and the tool options bar.
#include <gtest/gtest.h>

#include <QLabel>
#include <vector>

#include "app/commands/tool_table.h"
#include "app/panels/palette_panel.h"
#include "app/panels/tool_options_bar.h"
#include "app/panels/tool_panel.h"
#include "app/views/pixel_canvas.h"
#include "app/widgets/color_pair.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/scroll_strip.h"
#include "app/widgets/tool_chip.h"
#include "core/tools/shape_geometry.h"
#include "support/cell_art.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::Art;
using testing::artOf;
using testing::clickOn;
using testing::sendMouse;
using testing::settle;

// Colours are packed with alpha in the top byte, then red, green and blue, so a leading FF means
// opaque.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;

class DrawingToolsTest : public testing::EditorHarness {
 protected:
  // Seven by five cells, both odd, so there is a middle column (3) and a middle row (2). The
  // expected pictures below are therefore five strings of seven characters.
  DrawingToolsTest() { useDocument(testing::DocumentBuilder(7, 5).blankFrames(1).animation()); }

  QPointF at(Cell cell) const { return cellInView(cell.col, cell.row); }
  void pressAt(Cell cell, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A press names its button twice, as the one that changed and as one now held. A move changes
    // none but holds it, and a release changes it and holds none, as Qt reports real events.
    sendMouse(view(), QEvent::MouseButtonPress, at(cell), button, button, modifiers);
  }
  void moveTo(Cell cell, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(view(), QEvent::MouseMove, at(cell), Qt::NoButton, button, modifiers);
  }
  void releaseAt(Cell cell, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(view(), QEvent::MouseButtonRelease, at(cell), button, Qt::NoButton, modifiers);
  }
  // The first move lands on the pressed cell itself, so a list of one cell is a click: press, move
  // and release in the same place. The list must not be empty, since front() and back() are read.
  void dragThrough(const std::vector<Cell>& cells, Qt::MouseButton button = Qt::LeftButton) {
    pressAt(cells.front(), button);
    for (const Cell& cell : cells)
      moveTo(cell, button);
    releaseAt(cells.back(), button);
    settle();
  }

  // Draws the document's grid as text, with # for cells of the given colour and a dot for the
  // rest. A cell inked in another colour therefore also shows as a dot.
  Art shown(std::uint32_t color = kBlack) const { return artOf(grid(), color); }
  PixelCanvas* canvas() const { return m_screen.canvas(); }
  ToolOptionsBar* bar() const { return m_screen.toolOptionsBar(); }
  int undoCount() const { return state().document().history().undoCount(); }
  void resizeWindow(QSize size) {
    m_screen.resize(size);
    settle();
  }
};

TEST_F(DrawingToolsTest, ARectangleDraggedShowsItsPreviewAndIsOneUndoEntryOnRelease) {
  key(Qt::Key_U);
  ASSERT_EQ(state().tools().currentId(), CommandId::SelectRectangle);
  pressAt({1, 1});
  // The corner passes through (3, 2) first, so the preview checked below must be that of the last
  // move, with nothing left over from the smaller rectangle.
  moveTo({3, 2});
  moveTo({5, 3});
  settle();
  // Shown over the frame, not in it.
  ASSERT_NE(canvas()->input().preview, nullptr);
  EXPECT_EQ(artOf(canvas()->input().preview->cells, 7, 5),
            (Art{".......", ".#####.", ".#...#.", ".#####.", "......."}));
  // The frame is still blank and the history empty while the button is held. Only the release
  // below turns the preview into pixels and an undo entry.
  EXPECT_EQ(shown(), Art(5, "......."));
  EXPECT_EQ(undoCount(), 0);

  releaseAt({5, 3});
  settle();
  EXPECT_EQ(canvas()->input().preview, nullptr);
  EXPECT_EQ(shown(), (Art{".......", ".#####.", ".#...#.", ".#####.", "......."}));
  EXPECT_EQ(undoCount(), 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown(), Art(5, "......."));
}

TEST_F(DrawingToolsTest, EscapeDuringTheDragCancelsTheShape) {
  key(Qt::Key_O);
  pressAt({0, 0});
  moveTo({6, 4});
  settle();
  ASSERT_NE(canvas()->input().preview, nullptr);
  key(Qt::Key_Escape);
  EXPECT_EQ(canvas()->input().preview, nullptr);
  // The rest of the drag and the release draw nothing.
  moveTo({5, 4});
  // The button is still down after Escape, so the tool must ignore this release. If it did not,
  // the cancelled shape would be committed here.
  releaseAt({5, 4});
  settle();
  EXPECT_EQ(shown(), Art(5, "......."));
  EXPECT_EQ(undoCount(), 0);
}

TEST_F(DrawingToolsTest, ShiftConstrainsTheLine) {
  key(Qt::Key_L);
  pressAt({0, 1}, Qt::LeftButton, Qt::ShiftModifier);
  // The pointer ends one row lower, at an offset of (6, 1). Shift snaps that to the nearest
  // straight direction, the horizontal, so the line fills row 1 from column 0 to 6.
  moveTo({6, 2}, Qt::LeftButton, Qt::ShiftModifier);
  releaseAt({6, 2}, Qt::LeftButton, Qt::ShiftModifier);
  settle();
  EXPECT_EQ(shown(), (Art{".......", "#######", ".......", ".......", "......."}));
}

TEST_F(DrawingToolsTest, AMirroredPencilStrokeWithTheBrushKeys) {
  clickOn(bar()->mirrorVerticalButton());
  EXPECT_TRUE(state().tools().options().mirrorVertical);
  ASSERT_TRUE(canvas()->input().mirrorAxes.vertical);
  // Two steps up and one down leave the size at 2, which tests both keys and shows that the brush
  // starts at 1.
  key(Qt::Key_BracketRight);
  key(Qt::Key_BracketRight);
  key(Qt::Key_BracketLeft);
  EXPECT_EQ(state().tools().options().brushSize, 2);
  EXPECT_EQ(bar()->sizeLabel()->text(), "Size 2");
  dragThrough({{0, 0}, {0, 2}});
  // The size 2 brush covers columns 0 and 1, and its drag from row 0 to row 2 reaches row 3. The
  // vertical axis maps column c to 6 - c, so columns 6 and 5 are inked too, in the same undo
  // entry.
  EXPECT_EQ(shown(), (Art{"##...##", "##...##", "##...##", "##...##", "......."}));
  EXPECT_EQ(undoCount(), 1);
}

TEST_F(DrawingToolsTest, TheBrushSizeStaysInItsRangeAndItsButtonsSayWhen) {
  // More presses than the range has steps, so the later ones arrive at the maximum and must leave
  // the size there.
  for (int i = 0; i < 20; ++i)
    key(Qt::Key_BracketRight);
  EXPECT_EQ(state().tools().options().brushSize, ToolOptions::kMaxBrushSize);
  EXPECT_FALSE(bar()->largerButton()->isEnabled());
  EXPECT_EQ(bar()->largerButton()->toolTip(), "Larger Brush (])");
  // One click more than the range has: the last one finds the button off.
  for (int i = ToolOptions::kMinBrushSize; i <= ToolOptions::kMaxBrushSize; ++i)
    clickOn(bar()->smallerButton());
  EXPECT_EQ(state().tools().options().brushSize, ToolOptions::kMinBrushSize);
  EXPECT_FALSE(bar()->smallerButton()->isEnabled());
  EXPECT_EQ(bar()->smallerButton()->toolTip(), "Smaller Brush ([)");
}

TEST_F(DrawingToolsTest, TheBrushFootprintFollowsThePointer) {
  key(Qt::Key_BracketRight);
  key(Qt::Key_BracketRight);
  testing::hoverAt(view(), at({3, 2}));
  EXPECT_EQ(canvas()->brushCell(), (Cell{3, 2}));
  // Two presses of the key make the size 3, and the shape is still the square one the tools start
  // with.
  EXPECT_EQ(canvas()->input().brushFootprint, shapes::brushFootprint(3, BrushShape::Square));
  // Filled shapes have no brush.
  key(Qt::Key_U);
  clickOn(bar()->filledButton());
  EXPECT_TRUE(canvas()->input().brushFootprint.isEmpty());
}

TEST_F(DrawingToolsTest, TheRightButtonPaintsTheSecondaryColourAndXSwaps) {
  state().tools().setSecondaryColor(kRed);
  // The colour was set straight in the state, not through a widget, so the screen is rebuilt
  // before its colour pair is checked.
  m_screen.rebuild();
  dragThrough({{1, 1}, {2, 1}}, Qt::RightButton);
  EXPECT_EQ(shown(kRed), (Art{".......", ".##....", ".......", ".......", "......."}));
  ColorPair* pair = m_screen.palettePanel()->colorPair();
  EXPECT_EQ(pair->primary(), kBlack);
  EXPECT_EQ(pair->secondary(), kRed);

  key(Qt::Key_X);
  EXPECT_EQ(state().tools().drawingColor(), kRed);
  EXPECT_EQ(state().tools().secondaryColor(), kBlack);
  EXPECT_EQ(pair->primary(), kRed);
  // A click on the pair swaps the two colours as X does, so the second swap brings black back as
  // the primary.
  clickOn(pair);
  EXPECT_EQ(state().tools().drawingColor(), kBlack);
  // The secondary colour is no part of the document: nothing to save.
  EXPECT_EQ(state().document().colors().palette().size(), 10u);
}

TEST_F(DrawingToolsTest, TheRightButtonOnASwatchAndWithTheEyedropperSetsTheSecondary) {
  // The second swatch of the starting palette, which the checks below expect to be white.
  ColorSwatch* white = m_screen.palettePanel()->paletteSwatches()[1];
  const QPointF centre = QRectF(white->rect()).center();
  testing::press(white, centre, Qt::RightButton);
  testing::release(white, centre, Qt::RightButton);
  settle();
  EXPECT_EQ(state().tools().secondaryColor(), kWhite);
  EXPECT_EQ(state().tools().drawingColor(), kBlack);
  EXPECT_EQ(state().document().colors().recent().front(), kWhite);

  // A cell of red, picked with the right button.
  key(Qt::Key_P);
  dragThrough({{4, 4}});
  // Black goes to (4, 4) and red to (5, 4), then the primary returns to black. The red found below
  // can then have come only from the picked cell.
  state().tools().setDrawingColor(kRed);
  dragThrough({{5, 4}});
  state().tools().setDrawingColor(kBlack);
  key(Qt::Key_I);
  pressAt({5, 4}, Qt::RightButton);
  releaseAt({5, 4}, Qt::RightButton);
  settle();
  EXPECT_EQ(state().tools().secondaryColor(), kRed);
  EXPECT_EQ(state().tools().drawingColor(), kBlack);
  EXPECT_EQ(state().document().colors().recent().front(), kRed);
}

TEST_F(DrawingToolsTest, TheOptionsBarShowsTheCurrentToolsOptions) {
  struct Case {
    Qt::Key key;
    bool brush, fill, pixelPerfect, mirror;
  };
  const Case cases[] = {
      {Qt::Key_P, true, false, true, true},   {Qt::Key_E, true, false, false, true},
      {Qt::Key_B, false, false, false, true}, {Qt::Key_I, false, false, false, false},
      {Qt::Key_L, true, false, false, true},  {Qt::Key_U, true, true, false, true},
      {Qt::Key_O, true, true, false, true},   {Qt::Key_M, false, false, false, false},
  };
  for (const Case& c : cases) {
    key(c.key);
    SCOPED_TRACE(state().tools().current().name().data());
    EXPECT_EQ(bar()->squareButton()->isVisible(), c.brush);
    EXPECT_EQ(bar()->sizeLabel()->isVisible(), c.brush);
    EXPECT_EQ(bar()->filledButton()->isVisible(), c.fill);
    EXPECT_EQ(bar()->pixelPerfectButton()->isVisible(), c.pixelPerfect);
    EXPECT_EQ(bar()->mirrorVerticalButton()->isVisible(), c.mirror);
  }
  // Every control names itself.
  for (IconButton* button :
       {bar()->smallerButton(), bar()->largerButton(), bar()->squareButton(), bar()->roundButton(),
        bar()->outlineButton(), bar()->filledButton(), bar()->pixelPerfectButton(),
        bar()->mirrorVerticalButton(), bar()->mirrorHorizontalButton()})
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
}

TEST_F(DrawingToolsTest, OptionsChosenInTheBarReachTheTools) {
  key(Qt::Key_O);
  clickOn(bar()->filledButton());
  EXPECT_TRUE(state().tools().options().filled);
  EXPECT_TRUE(bar()->filledButton()->isChecked());
  EXPECT_FALSE(bar()->outlineButton()->isChecked());
  dragThrough({{0, 0}, {2, 2}});
  // The shape fills the 3 x 3 box from (0, 0) to (2, 2) without its corners, which leaves a plus
  // of five cells.
  EXPECT_EQ(shown(), (Art{".#.....", "###....", ".#.....", ".......", "......."}));

  key(Qt::Key_P);
  clickOn(bar()->pixelPerfectButton());
  clickOn(bar()->roundButton());
  EXPECT_TRUE(state().tools().options().pixelPerfect);
  EXPECT_EQ(state().tools().options().brushShape, BrushShape::Round);
  // The button is a toggle: a second click turns the option off again.
  clickOn(bar()->pixelPerfectButton());
  EXPECT_FALSE(state().tools().options().pixelPerfect);
}

// All eleven tools in both arrangements: every chip's name whole, and every chip reachable in its
// strip.
TEST_F(DrawingToolsTest, EveryToolIsReachableWithItsWholeName) {
  for (const QSize size : {QSize(1280, 720), QSize(700, 900)}) {
    SCOPED_TRACE(size.width());
    resizeWindow(size);
    const std::vector<ToolChip*>& chips = m_screen.toolPanel()->chips();
    ASSERT_EQ(chips.size(), toolTable().size());
    for (ToolChip* chip : chips) {
      EXPECT_EQ(chip->shownName(), chip->text()) << chip->text().toStdString();
      // The scroll area is three parents above the chip. If the panel's nesting changes, the cast
      // gives null and the assertion below stops the test before the pointer is used.
      auto* strip =
          qobject_cast<QScrollArea*>(chip->parentWidget()->parentWidget()->parentWidget());
      ASSERT_NE(strip, nullptr);
      // With margins of 0 the strip scrolls just far enough to show the chip. The chip's rectangle
      // is then compared in viewport coordinates and must lie wholly inside.
      strip->ensureWidgetVisible(chip, 0, 0);
      settle();
      const QRect inStrip(chip->mapTo(strip->viewport(), QPoint(0, 0)), chip->size());
      EXPECT_TRUE(strip->viewport()->rect().contains(inStrip)) << chip->text().toStdString();
    }
  }
}

// A window too short for every tool scrolls the tools, but undo and redo stay in sight.
TEST_F(DrawingToolsTest, UndoAndRedoStayInSightWhenTheLastToolIsChosenByItsKey) {
  // The desktop sidebar too short for every tool, and the narrow strip too narrow for them.
  for (const QSize window : {QSize(1280, 600), QSize(700, 900)}) {
    SCOPED_TRACE(window.width());
    resizeWindow(window);
    // Starting from another tool makes W a real change of tool, so the panel has to bring the last
    // chip into view.
    key(Qt::Key_P);
    key(Qt::Key_W);
    ASSERT_EQ(state().tools().currentId(), CommandId::SelectMagicWand);
    ToolPanel* panel = m_screen.toolPanel();
    for (QWidget* button :
         {static_cast<QWidget*>(panel->undoButton()), static_cast<QWidget*>(panel->redoButton())}) {
      const QRect shown(button->mapTo(panel, QPoint(0, 0)), button->size());
      EXPECT_TRUE(panel->rect().contains(shown)) << button->objectName().toStdString();
      // The rectangle test above compares positions alone. This one also fails when the button is
      // hidden or clipped away by a parent.
      EXPECT_FALSE(button->visibleRegion().isEmpty()) << button->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace mosalint
