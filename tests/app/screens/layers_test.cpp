// Layers through the editor, driven by clicks and keys on the real widgets: the layers panel's
// rows, toggles, opacity and buttons; painting on the current layer and the refusals of a locked
// or hidden one; the canvas and the frame tiles showing the composite; the narrow arrangement's
// folding section.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>

#include "app/commands/tool_table.h"
#include "app/dialogs/rename_layer_dialog.h"
#include "app/panels/frame_panel.h"
#include "app/panels/frame_tile.h"
#include "app/panels/layers_panel.h"
#include "app/screens/adaptive_layout.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/slider.h"
#include "app/widgets/text_field.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::settle;

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlack = 0xFF000000u;  // the drawing colour the editor starts with

// The editor at 1280 x 720 showing an 8 x 8 frame painted red on its one layer.
class LayersTest : public testing::EditorHarness {
 protected:
  LayersTest() {
    useDocument(testing::DocumentBuilder(8, 8)
                    .frame(std::vector<std::uint32_t>(64, kRed))
                    .blankFrames(1)
                    .animation());
  }

  LayersPanel* panel() const { return m_screen.layersPanel(); }
  const AnimationData& animation() const { return state().document().animation(); }
  int layerIndex() const { return state().document().layerIndex(); }
  int undoCount() const { return state().document().history().undoCount(); }

  // The colour the canvas is given for a cell: the frame's picture.
  std::uint32_t shownCell(int col, int row) const {
    return m_screen.canvas()->input().pixelData->getPixel(col, row);
  }
  // The first frame tile's picture at a cell (8 x 8 cells: 8 pixels each), once made.
  QRgb tileCell(int col, int row) const {
    settle();
    const QImage thumbnail = m_screen.framePanel()->tile(0)->input().thumbnail;
    EXPECT_FALSE(thumbnail.isNull());
    return thumbnail.isNull() ? 0xDEADBEEFu : thumbnail.pixel(col * 8 + 4, row * 8 + 4);
  }
  void paintCell(int col, int row) {
    const QPointF at = cellInView(col, row);
    testing::press(view(), at);
    testing::release(view(), at);
    settle();
  }
  void clickButton(CommandId command) {
    ASSERT_NE(panel()->button(command), nullptr);
    clickOn(panel()->button(command));
    settle();
  }
  void selectTool(CommandId tool) { QTest::keyClick(&m_screen, toolInfo(tool)->key.front()); }
};

TEST_F(LayersTest, AddALayerPaintOnItHideTheOneBelowAndUndoEachStep) {
  ASSERT_EQ(tileCell(0, 0), kRed);
  clickButton(CommandId::NewLayer);
  ASSERT_EQ(animation().layerCount(), 2);
  EXPECT_EQ(layerIndex(), 1);
  EXPECT_EQ(animation().layer(1).name(), "Layer 2");
  // The rows list the top layer first; the new one is current.
  ASSERT_EQ(panel()->rows().size(), 2u);
  EXPECT_EQ(panel()->rows()[0]->input().name, "Layer 2");
  EXPECT_TRUE(panel()->rows()[0]->input().current);
  EXPECT_EQ(panel()->rows()[1]->input().name, "Layer 1");

  paintCell(2, 3);
  EXPECT_EQ(animation().frame(0).cel(1)->getPixel(2, 3), kBlack);
  EXPECT_EQ(animation().frame(0).cel(0)->getPixel(2, 3), kRed) << "the layer below is untouched";
  EXPECT_EQ(shownCell(2, 3), kBlack);
  EXPECT_EQ(shownCell(0, 0), kRed);
  EXPECT_EQ(tileCell(2, 3), kBlack);

  // Hiding the layer below leaves only the stroke shown, on the canvas and on the tile.
  clickOn(panel()->row(0)->visibilityButton());
  settle();
  EXPECT_FALSE(animation().layer(0).visible());
  EXPECT_FALSE(panel()->row(0)->input().visible);
  EXPECT_EQ(shownCell(0, 0), 0u);
  EXPECT_EQ(shownCell(2, 3), kBlack);
  EXPECT_EQ(qAlpha(tileCell(0, 0)), 0);
  EXPECT_EQ(tileCell(2, 3), kBlack);
  const QImage hidden = view()->grab().toImage();

  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_TRUE(animation().layer(0).visible());
  EXPECT_EQ(shownCell(0, 0), kRed);
  EXPECT_EQ(tileCell(0, 0), kRed);
  EXPECT_NE(view()->grab().toImage(), hidden) << "the viewport is painted again";

  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(shownCell(2, 3), kRed);
  EXPECT_EQ(tileCell(2, 3), kRed);

  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(animation().layerCount(), 1);
  EXPECT_EQ(panel()->rows().size(), 1u);
  EXPECT_EQ(undoCount(), 0);
}

TEST_F(LayersTest, ALockedOrHiddenLayerRefusesPaintWithASnackThatSaysWhy) {
  struct Case {
    const char* what;
    std::function<IconButton*(LayerRow*)> toggle;
    QString snack;
  };
  const Case cases[] = {
      {"locked", [](LayerRow* row) { return row->lockButton(); },
       QStringLiteral("Layer \"Layer 1\" is locked. Unlock it to draw on it.")},
      {"hidden", [](LayerRow* row) { return row->visibilityButton(); },
       QStringLiteral("Layer \"Layer 1\" is hidden. Show it to draw on it.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clickOn(c.toggle(panel()->row(0)));
    settle();
    const int entries = undoCount();
    const std::vector<std::uint32_t> before = animation().frame(0).cel(0)->pixels();
    paintCell(1, 1);
    EXPECT_EQ(snack(), c.snack);
    EXPECT_EQ(animation().frame(0).cel(0)->pixels(), before);
    EXPECT_EQ(undoCount(), entries);
    // Toggled back, the layer takes paint again.
    clickOn(c.toggle(panel()->row(0)));
    settle();
    paintCell(1, 1);
    EXPECT_EQ(animation().frame(0).cel(0)->getPixel(1, 1), kBlack);
    key(Qt::Key_Z, Qt::ControlModifier);
    settle();
  }
}

TEST_F(LayersTest, TheEyedropperPicksWhatTheFrameShows) {
  clickButton(CommandId::NewLayer);
  paintCell(5, 5);
  selectTool(CommandId::SelectEyedropper);
  ASSERT_EQ(state().tools().currentId(), CommandId::SelectEyedropper);
  // The current cel is empty at (3, 3): the red below is what shows there.
  paintCell(3, 3);
  EXPECT_EQ(state().tools().drawingColor(), kRed);
  paintCell(5, 5);
  EXPECT_EQ(state().tools().drawingColor(), kBlack);
  // On the red layer, hidden: its red shows nowhere, so nothing is picked.
  testing::click(panel()->row(0));
  clickOn(panel()->row(0)->visibilityButton());
  settle();
  ASSERT_EQ(layerIndex(), 0);
  paintCell(3, 3);
  EXPECT_EQ(state().tools().drawingColor(), kBlack);
}

TEST_F(LayersTest, TappingARowSelectsItsLayerAndTheButtonsFollowTheStack) {
  clickButton(CommandId::NewLayer);
  clickButton(CommandId::NewLayer);
  ASSERT_EQ(animation().layerCount(), 3);
  EXPECT_FALSE(panel()->button(CommandId::MoveLayerUp)->isEnabled()) << "the top layer";
  // A click on a row's name selects its layer.
  LayerRow* bottom = panel()->row(0);
  testing::click(bottom);
  settle();
  EXPECT_EQ(layerIndex(), 0);
  EXPECT_TRUE(panel()->row(0)->input().current);
  EXPECT_FALSE(panel()->button(CommandId::MoveLayerDown)->isEnabled());
  EXPECT_FALSE(panel()->button(CommandId::MergeLayerDown)->isEnabled());
  EXPECT_TRUE(panel()->button(CommandId::MoveLayerUp)->isEnabled());

  clickButton(CommandId::MoveLayerUp);
  EXPECT_EQ(layerIndex(), 1);
  EXPECT_EQ(animation().layer(1).name(), "Layer 1");
  EXPECT_EQ(panel()->rows()[1]->input().name, "Layer 1");

  clickButton(CommandId::DeleteLayer);
  clickButton(CommandId::DeleteLayer);
  ASSERT_EQ(animation().layerCount(), 1);
  EXPECT_FALSE(panel()->button(CommandId::DeleteLayer)->isEnabled()) << "never the last layer";
  EXPECT_FALSE(panel()->button(CommandId::MergeLayerDown)->isEnabled());
}

TEST_F(LayersTest, CtrlShiftNAddsALayerAndADoubleClickRenamesItWithOneUndoEntry) {
  key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  settle();
  ASSERT_EQ(animation().layerCount(), 2);
  const int entries = undoCount();
  QTest::mouseDClick(panel()->row(1), Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
  settle();
  auto* dialog = openDialog<RenameLayerDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameField()->text(), "Layer 2");
  // The name is selected: typing replaces it, and Enter renames.
  QTest::keyClicks(dialog->nameField()->edit(), "Ink");
  QTest::keyClick(dialog->nameField()->edit(), Qt::Key_Return);
  settle();
  EXPECT_EQ(openDialog<RenameLayerDialog>(), nullptr);
  EXPECT_EQ(animation().layer(1).name(), "Ink");
  EXPECT_EQ(panel()->row(1)->input().name, "Ink");
  EXPECT_EQ(undoCount(), entries + 1);

  // Only blanks rename nothing, and the dialog stays.
  QTest::mouseDClick(panel()->row(1), Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
  settle();
  dialog = openDialog<RenameLayerDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->nameField()->setText("   ");
  clickOn(dialog->renameButton());
  settle();
  EXPECT_NE(openDialog<RenameLayerDialog>(), nullptr);
  key(Qt::Key_Escape);
  settle();
  EXPECT_EQ(animation().layer(1).name(), "Ink");

  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(animation().layer(1).name(), "Layer 2");
}

TEST_F(LayersTest, AnOpacityDragIsOneHistoryEntryAndShowsOnTheCanvas) {
  Slider* slider = panel()->opacitySlider();
  ASSERT_NE(slider, nullptr);
  const int y = slider->height() / 2;
  const int entries = undoCount();
  testing::press(slider, QPointF(slider->width() - 2, y));
  for (int x = slider->width() - 10; x >= slider->width() / 2; x -= 10)
    testing::moveWithButton(slider, QPointF(x, y));
  testing::release(slider, QPointF(slider->width() / 2, y));
  settle();
  EXPECT_EQ(undoCount(), entries + 1);
  const double opacity = animation().layer(0).opacity();
  EXPECT_GT(opacity, 0.3);
  EXPECT_LT(opacity, 0.7);
  EXPECT_EQ(panel()->opacityLabelText(), LayersPanel::opacityText(opacity));
  // The red layer drawn at that opacity over nothing.
  EXPECT_EQ(shownCell(0, 0), FramePicture::of(animation(), 0).cellAt(0, 0));
  EXPECT_EQ(qAlpha(shownCell(0, 0)), static_cast<int>(std::lround(opacity * 255)));

  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(animation().layer(0).opacity(), 1.0);
  EXPECT_EQ(shownCell(0, 0), kRed);
  EXPECT_EQ(panel()->opacityLabelText(), "100%");
}

TEST_F(LayersTest, ExportPngWritesWhatTheFrameShows) {
  clickButton(CommandId::NewLayer);
  paintCell(2, 2);
  testing::click(panel()->row(0));
  settle();
  // The red layer at half opacity under the black stroke.
  m_screen.layers().setOpacity(0.5, false);
  settle();
  QTemporaryDir folder;
  pressButton(CommandId::ExportPng);
  ASSERT_EQ(m_dialogs->pendingCount(), 1);
  m_dialogs->answer(folder.filePath("frame"));
  waitForFiles();
  EXPECT_EQ(snack(), "PNG exported!");
  const QImage png = QImage(folder.filePath("frame.png")).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(png.size(), QSize(8, 8));
  const FramePicture picture = FramePicture::of(animation(), 0);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col)
      EXPECT_EQ(png.pixel(col, row), picture.cellAt(col, row)) << col << "," << row;
  }
  EXPECT_EQ(png.pixel(2, 2), kBlack);
  EXPECT_EQ(png.pixel(0, 0), 0x80FF0000u);
}

TEST_F(LayersTest, TheNarrowArrangementFoldsTheLayersIntoOneLineAboveTheCanvas) {
  m_screen.resize(700, 900);
  settle();
  ASSERT_FALSE(m_screen.adaptiveLayout()->desktop());
  // Folded, as it starts: the toggle, the current layer's name and the buttons on one line.
  ASSERT_NE(panel()->foldButton(), nullptr);
  EXPECT_TRUE(panel()->rows().empty());
  EXPECT_EQ(panel()->width(), 700);
  const int folded = panel()->height();
  const int viewportFolded = view()->height();
  EXPECT_LE(panel()->geometry().bottom(), view()->mapTo(m_screen.body(), QPoint(0, 0)).y());
  ASSERT_NE(panel()->button(CommandId::NewLayer), nullptr);
  EXPECT_TRUE(panel()->button(CommandId::NewLayer)->isVisible());
  clickButton(CommandId::NewLayer);
  EXPECT_EQ(animation().layerCount(), 2);

  clickOn(panel()->foldButton());
  settle();
  ASSERT_EQ(panel()->rows().size(), 2u);
  EXPECT_TRUE(panel()->rows()[0]->isVisible());
  EXPECT_NE(panel()->opacitySlider(), nullptr);
  EXPECT_GT(panel()->height(), folded);
  // The canvas keeps most of its room.
  EXPECT_GT(view()->height(), viewportFolded / 2);
  EXPECT_EQ(view()->height() + panel()->height(), viewportFolded + folded);

  clickOn(panel()->foldButton());
  settle();
  EXPECT_TRUE(panel()->rows().empty());
  EXPECT_EQ(view()->height(), viewportFolded);
}

}  // namespace
}  // namespace mosalint
