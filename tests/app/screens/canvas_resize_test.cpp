// "Resize Canvas" through the editor, driven by the More menu, keys and clicks on the real
// widgets: the dialog opens with the canvas's size, its choice resizes every frame as one
// history entry, and the canvas, the info bar, the layers panel and the frame tiles follow the
// new size, as they do after undo and redo by their keys.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/dialogs/resize_canvas_dialog.h"
#include "app/panels/frame_panel.h"
#include "app/panels/frame_tile.h"
#include "app/panels/info_bar.h"
#include "app/panels/layers_panel.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/text_field.h"
#include "support/canvas_view_checks.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"

namespace mosalint {
namespace {

using testing::settle;

constexpr std::uint32_t kInk = 0xFF2040C0u;

class CanvasResizeTest : public testing::EditorHarness {
 protected:
  const AnimationData& animation() const { return state().document().animation(); }
  int undoCount() const { return state().document().history().undoCount(); }

  // Two 6 x 4 frames, each with one inked cell: (0, 0) and (5, 3).
  void useTwoFrames() {
    useDocument(testing::DocumentBuilder(6, 4)
                    .frame()
                    .cell(0, 0, 0, kInk)
                    .frame()
                    .cell(1, 5, 3, kInk)
                    .animation());
  }

  ResizeCanvasDialog* chooseResizeCanvas(bool expectEnabled = true) {
    const bool chosen = chooseFromMoreMenu(QStringLiteral("Resize Canvas"));
    EXPECT_EQ(chosen, expectEnabled);
    return chosen ? openDialog<ResizeCanvasDialog>() : nullptr;
  }

  // Replaces a field's text by keys, as a user does.
  void typeInto(TextField* field, const QString& text) {
    field->edit()->setFocus();
    field->edit()->selectAll();
    QTest::keyClick(field->edit(), Qt::Key_Delete);
    QTest::keyClicks(field->edit(), text);
    settle();
  }

  // Every part that shows the canvas's size shows width x height.
  void expectShownSize(int width, int height) {
    settle();
    EXPECT_EQ(animation().width(), width);
    EXPECT_EQ(animation().height(), height);
    EXPECT_EQ(m_screen.infoBar()->sizeLabelText(), sizeText(width, height));
    EXPECT_EQ(m_screen.layersPanel()->input().gridWidth, width);
    EXPECT_EQ(m_screen.layersPanel()->input().gridHeight, height);
    for (int index = 0; index < animation().frameCount(); ++index) {
      const FrameTile* tile = m_screen.framePanel()->tile(index);
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->input().gridWidth, width) << "tile " << index;
      EXPECT_EQ(tile->input().gridHeight, height) << "tile " << index;
    }
    EXPECT_TRUE(testing::showsTheFit(m_screen));
  }
};

TEST_F(CanvasResizeTest, TheDialogsChoiceResizesEveryFrameAsOneHistoryEntry) {
  useTwoFrames();
  const int entries = undoCount();
  ResizeCanvasDialog* dialog = chooseResizeCanvas();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->widthField()->text(), "6");
  EXPECT_EQ(dialog->heightField()->text(), "4");
  typeInto(dialog->widthField(), "10");
  typeInto(dialog->heightField(), "9");
  // The anchor by keys: from the width field on to the chosen (centre) button, then the arrows.
  for (int tab = 0; tab < 6 && !dialog->anchorButton(CanvasAnchor::Center)->hasFocus(); ++tab)
    key(Qt::Key_Tab);
  ASSERT_TRUE(dialog->anchorButton(CanvasAnchor::Center)->hasFocus());
  key(Qt::Key_Down);
  key(Qt::Key_Right);
  EXPECT_EQ(dialog->anchor(), CanvasAnchor::BottomRight);
  key(Qt::Key_Return);
  EXPECT_EQ(openDialog<ResizeCanvasDialog>(), nullptr);

  EXPECT_EQ(undoCount(), entries + 1);
  expectShownSize(10, 9);
  // Anchored at the bottom right: the old cells moved by (4, 5).
  EXPECT_EQ(animation().frame(0).cel(0)->getPixel(4, 5), kInk);
  EXPECT_EQ(animation().frame(1).cel(0)->getPixel(9, 8), kInk);
  EXPECT_EQ(animation().frame(0).cel(0)->getPixel(0, 0), 0u);
  EXPECT_TRUE(state().document().hasUnsavedChanges());
}

TEST_F(CanvasResizeTest, UndoAndRedoByTheirKeysBringTheSizeBackAndTheViewFollows) {
  useTwoFrames();
  ResizeCanvasDialog* dialog = chooseResizeCanvas();
  ASSERT_NE(dialog, nullptr);
  typeInto(dialog->widthField(), "3");
  typeInto(dialog->heightField(), "2");
  testing::clickOn(dialog->anchorButton(CanvasAnchor::TopLeft));
  testing::clickOn(dialog->resizeButton());
  settle();
  expectShownSize(3, 2);
  EXPECT_EQ(animation().frame(0).cel(0)->getPixel(0, 0), kInk);

  // Zoomed out before the undo: the view fits the old size again all the same.
  key(Qt::Key_Minus, Qt::ControlModifier);
  ASSERT_FALSE(testing::showsTheFit(m_screen));
  key(Qt::Key_Z, Qt::ControlModifier);
  expectShownSize(6, 4);
  EXPECT_EQ(animation().frame(1).cel(0)->getPixel(5, 3), kInk) << "the cropped cell is back";
  key(Qt::Key_Y, Qt::ControlModifier);
  expectShownSize(3, 2);
  EXPECT_EQ(animation().frame(1).cel(0)->getPixel(2, 1), 0u);
}

TEST_F(CanvasResizeTest, TheKeyboardCellCursorStaysOnTheShrunkCanvas) {
  useTwoFrames();
  key(Qt::Key_K);  // the cell cursor, at the centre cell (3, 2)
  ASSERT_TRUE(state().view().cellCursor().value().has_value());
  for (int step = 0; step < 5; ++step)
    key(Qt::Key_Right);
  m_screen.canvasCommands().resize(CanvasResizeChoice{2, 2, CanvasAnchor::TopLeft});
  settle();
  EXPECT_EQ(state().view().cellCursor().value(), std::optional<Cell>(Cell{1, 1}));
}

// The crop the selection's command calls: the area's cells, shown fitted, one history entry that
// Ctrl+Z takes back.
TEST_F(CanvasResizeTest, CropKeepsTheAreaAndCtrlZTakesItBack) {
  useTwoFrames();
  const int entries = undoCount();
  m_screen.canvasCommands().crop(CellArea{4, 2, 6, 4});
  expectShownSize(2, 2);
  EXPECT_EQ(undoCount(), entries + 1);
  EXPECT_EQ(animation().frame(1).cel(0)->getPixel(1, 1), kInk);
  m_screen.canvasCommands().crop(CellArea{0, 0, 2, 2});  // the whole canvas: nothing to crop
  EXPECT_EQ(undoCount(), entries + 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  expectShownSize(6, 4);
  EXPECT_EQ(animation().frame(0).cel(0)->getPixel(0, 0), kInk);
}

TEST_F(CanvasResizeTest, RefusedWhileTheFramesPlay) {
  useTwoFrames();
  key(Qt::Key_Return);  // play
  ASSERT_TRUE(state().playback().isActive());
  EXPECT_EQ(chooseResizeCanvas(false), nullptr);
  EXPECT_EQ(animation().width(), 6);
}

}  // namespace
}  // namespace mosalint
