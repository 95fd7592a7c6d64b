// The editor's colours as a user meets them: the palette panel, the colour picker from its add
// button and the checkerboard settings from the top bar, through real widgets and input events.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/dialogs/checker_settings_dialog.h"
#include "app/dialogs/color_picker_dialog.h"
#include "app/panels/palette_panel.h"
#include "app/panels/tool_panel.h"
#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/icon_button.h"
#include "core/editor/setting_commands.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;

using testing::clickInWindow;
using testing::settle;
using testing::testTheme;
using testing::typeKey;

using Colors = std::vector<std::uint32_t>;

// The bytes are alpha, red, green and blue, the order of QRgb, so these compare directly with
// pixels read from a grabbed image. kLight and kWhite are the checkerboard's colours at the start.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kLight = 0xFFE0E0E0;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class EditorColorsTest : public testing::EditorHarness {
 protected:
  const ColorState& colors() const { return m_screen.state().document().colors(); }
  std::uint32_t drawingColor() const { return m_screen.state().tools().drawingColor(); }
  PalettePanel* panel() const { return m_screen.palettePanel(); }
  // Null after a failure has been recorded, so the log names the cause before a caller goes on to
  // use the pointer.
  ColorSwatch* paletteSwatch(std::uint32_t color) const {
    for (ColorSwatch* swatch : panel()->paletteSwatches()) {
      if (swatch->color() == color) return swatch;
    }
    ADD_FAILURE() << "no palette swatch of that colour";
    return nullptr;
  }

  // Window coordinates let the tests compare widgets that have different parents.
  QPoint inWindow(QWidget* widget) const {
    return widget->mapTo(&m_screen, widget->rect().center());
  }
  void clickButton(ModalDialog* dialog, const QString& label) {
    clickOn(testing::buttonLabelled(dialog, label));
  }

  QPoint cell(int col, int row) const { return cellInWindow(col, row); }
  // Reads the colour on screen, not the stored one: on an empty cell this is the checkerboard. The
  // cell's place is found in the window and mapped into the viewport. The grabbed image is indexed
  // by widget coordinates, which match its pixels only at a device pixel ratio of 1.
  QRgb shownAt(int col, int row) const {
    settle();
    const QPoint at = m_screen.canvasViewport()->mapFrom(&m_screen, cell(col, row));
    return m_screen.canvasViewport()->grab().toImage().pixel(at);
  }
  // The current cel is dereferenced without a check, so this may be called only while there is
  // one.
  const PixelData& grid() const { return *m_screen.state().document().currentCel(); }

  ColorPickerDialog* picker() const { return openDialog<ColorPickerDialog>(); }
  CheckerSettingsDialog* checker() const { return openDialog<CheckerSettingsDialog>(); }
  void typeCode(const QString& code) {
    QLineEdit* field = picker()->codeField();
    field->setFocus(Qt::TabFocusReason);
    // The picker opens with a code already in the field, so it is emptied before typing.
    field->clear();
    // A valid code counts as typed; Enter would press "Select".
    QTest::keyClicks(field, code);
    settle();
  }
  void openCheckerFromTheTopBar() {
    // An ASSERT in this helper does not stop the test that called it; a test using checker()
    // afterwards relies on the dialog having opened.
    IconButton* button = m_screen.topBar()->button(CommandId::CheckerboardSettings);
    ASSERT_TRUE(button->isEnabled());
    clickOn(button);
    ASSERT_NE(checker(), nullptr);
  }
};

TEST_F(EditorColorsTest, AtStartTheColumnShowsTheTenColoursWithBlackMarkedAndNoRecent) {
  EXPECT_EQ(panel()->input().axis, Qt::Vertical);
  EXPECT_EQ(panel()->width(), 120);
  // At the window's right edge, beside the canvas.
  EXPECT_EQ(panel()->mapTo(&m_screen, QPoint(panel()->width(), 0)).x(), 1280);
  // Collected in the order the panel lists its swatches, so the comparison covers the order as
  // well as the colours.
  Colors shown;
  for (ColorSwatch* swatch : panel()->paletteSwatches())
    shown.push_back(swatch->color());
  EXPECT_EQ(shown, Colors(kDefaultPalette.begin(), kDefaultPalette.end()));
  EXPECT_TRUE(paletteSwatch(kBlack)->isMarked());
  EXPECT_FALSE(paletteSwatch(kRed)->isMarked());
  // The section has nothing to show until a colour is chosen; a later test finds it shown after
  // one click.
  EXPECT_TRUE(panel()->recentSection()->isHidden());
  EXPECT_TRUE(panel()->addButton()->isVisible());
}

TEST_F(EditorColorsTest, ClickingASwatchThenACellPaintsThatColour) {
  clickOn(paletteSwatch(kRed));
  EXPECT_EQ(drawingColor(), kRed);
  EXPECT_EQ(colors().recent(), Colors{kRed});
  EXPECT_TRUE(paletteSwatch(kRed)->isMarked());
  EXPECT_FALSE(paletteSwatch(kBlack)->isMarked());
  // One click gives one recent swatch, and the same colour is then marked both there and in the
  // palette.
  ASSERT_EQ(panel()->recentSwatches().size(), 1u);
  EXPECT_TRUE(panel()->recentSwatches()[0]->isMarked());
  // Choosing a colour changes no document.
  EXPECT_FALSE(m_screen.state().document().hasUnsavedChanges());
  EXPECT_FALSE(m_screen.state().document().history().canUndo());

  // The click goes through the window at the cell's place, so it reaches whatever widget is really
  // there.
  clickInWindow(&m_screen, cell(4, 6));
  EXPECT_EQ(grid().getPixel(4, 6), kRed);
  // The stored pixel and the painted one are checked apart: the first could be right while the
  // canvas still showed the old picture.
  EXPECT_EQ(shownAt(4, 6), kRed);

  // A recent swatch chooses its colour too, and the canvas kept the keyboard.
  clickOn(paletteSwatch(kBlue));
  // After red and then blue the recent list is blue, red, so index 1 is red. Choosing it brings it
  // to the front and gives red, blue.
  clickOn(panel()->recentSwatches()[1]);
  EXPECT_EQ(drawingColor(), kRed);
  EXPECT_EQ(colors().recent(), (Colors{kRed, kBlue}));
  typeKey(&m_screen, Qt::Key_E);
  EXPECT_EQ(m_screen.state().tools().currentId(), CommandId::SelectEraser);
}

TEST_F(EditorColorsTest, TappingTheCurrentSwatchAgainMovesItToTheFront) {
  clickOn(paletteSwatch(kRed));
  clickOn(paletteSwatch(kBlue));
  // The second tap on blue adds no duplicate: the list stays blue, red.
  clickOn(paletteSwatch(kBlue));
  EXPECT_EQ(colors().recent(), (Colors{kBlue, kRed}));
  // Red is already in the list, so it moves from the second place to the first and the length
  // stays two.
  clickOn(paletteSwatch(kRed));
  EXPECT_EQ(colors().recent(), (Colors{kRed, kBlue}));
}

TEST_F(EditorColorsTest, TheAddButtonPicksAColourForDrawingAndRecentButNotThePalette) {
  clickOn(paletteSwatch(kRed));
  clickOn(panel()->addButton());
  ASSERT_NE(picker(), nullptr);
  // The picker starts from the drawing colour, which is why red is chosen beforehand.
  EXPECT_EQ(picker()->codeField()->text(), "#FF0000");
  typeCode("#3A7BD5");
  clickButton(picker(), "Select");
  // picker() searches again on each call, so null here means that the dialog has closed.
  EXPECT_EQ(picker(), nullptr);
  EXPECT_EQ(drawingColor(), 0xFF3A7BD5);
  EXPECT_EQ(colors().recent(), (Colors{0xFF3A7BD5, kRed}));
  // A picked colour joins the recent list only; the ten palette colours stay as they were.
  EXPECT_EQ(colors().palette(), Colors(kDefaultPalette.begin(), kDefaultPalette.end()));
  EXPECT_TRUE(panel()->recentSwatches()[0]->isMarked());
  EXPECT_FALSE(m_screen.state().document().hasUnsavedChanges());

  // Cancelled or dismissed, the picker changes nothing.
  for (const auto& close :
       std::vector<std::function<void()>>{[this] { clickButton(picker(), "Cancel"); },
                                          [this] { clickInWindow(&m_screen, QPoint(5, 700)); },
                                          [this] { typeKey(&m_screen, Qt::Key_Escape); }}) {
    // Each way of closing gets a newly opened picker. The typed code is a valid one, so a close
    // that took it over would show in the drawing colour and in the recent list.
    clickOn(panel()->addButton());
    ASSERT_NE(picker(), nullptr);
    typeCode("#00FF80");
    close();
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(drawingColor(), 0xFF3A7BD5);
    EXPECT_EQ(colors().recent(), (Colors{0xFF3A7BD5, kRed}));
  }
}

TEST_F(EditorColorsTest, TheNarrowWindowHasTheStripBetweenToolsAndCanvas) {
  // At this width the layout turns the palette from a column into a strip.
  m_screen.resize(700, 900);
  settle();
  ASSERT_EQ(panel()->input().axis, Qt::Horizontal);
  EXPECT_EQ(panel()->width(), 700);
  const int top = panel()->mapTo(&m_screen, QPoint(0, 0)).y();
  EXPECT_GE(top,
            m_screen.toolPanel()->mapTo(&m_screen, QPoint(0, m_screen.toolPanel()->height())).y());
  // With the check before it, this fixes the order from top to bottom: tools, strip, canvas, with
  // no overlap.
  EXPECT_LE(top + panel()->height(), m_screen.canvasViewport()->mapTo(&m_screen, QPoint(0, 0)).y());
  // The first swatch's height in the window is the measure; the others and the add button have to
  // match it, so the strip never breaks into a second row.
  const int row = inWindow(panel()->paletteSwatches().front()).y();
  for (ColorSwatch* swatch : panel()->paletteSwatches())
    EXPECT_EQ(inWindow(swatch).y(), row);
  EXPECT_EQ(inWindow(panel()->addButton()).y(), row);

  clickOn(paletteSwatch(kBlue));
  EXPECT_EQ(drawingColor(), kBlue);
  EXPECT_FALSE(panel()->recentSection()->isHidden());
  // Back at the first size the panel is a column again, and the colour chosen while it was a strip
  // is still listed and marked.
  m_screen.resize(1280, 720);
  settle();
  EXPECT_EQ(panel()->input().axis, Qt::Vertical);
  EXPECT_TRUE(panel()->recentSwatches()[0]->isMarked());
}

TEST_F(EditorColorsTest, CheckerColoursChangeOnTheCanvasWhileTheDialogStaysOpen) {
  // The first colour covers cells whose column and row add up to an even number: 0 + 0 is light, 1
  // + 0 is white, and in the preview 3 + 3 = 6 is light again.
  ASSERT_EQ(shownAt(0, 0), kLight);
  ASSERT_EQ(shownAt(1, 0), kWhite);
  openCheckerFromTheTopBar();
  CheckerSettingsDialog* dialog = checker();
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Checkerboard Colors");
  EXPECT_EQ(dialog->row(CheckerSettingsDialog::Cell::Light)->text(), "Light Cell");
  EXPECT_EQ(dialog->row(CheckerSettingsDialog::Cell::Dark)->text(), "Dark Cell");
  // The preview is 64 pixels wide with 16 to a cell, so four cells a side. Each sample is taken at
  // a cell's centre: column 3 is read at 3 * 16 + 8 = 56. The size is checked with EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  const auto previewAt = [dialog](int col, int row) {
    settle();
    const QImage image = dialog->preview()->grab().toImage();
    EXPECT_EQ(image.size(), QSize(64, 64));
    return image.pixel(col * 16 + 8, row * 16 + 8);
  };
  EXPECT_EQ(previewAt(0, 0), kLight);
  EXPECT_EQ(previewAt(1, 0), kWhite);
  EXPECT_EQ(previewAt(3, 3), kLight);

  // "Light Cell" opens the picker over the dialog, at its colour.
  clickOn(dialog->row(CheckerSettingsDialog::Cell::Light));
  ASSERT_NE(picker(), nullptr);
  EXPECT_EQ(picker()->codeField()->text(), "#E0E0E0");
  // The picker's owner lies inside the settings dialog, so the picker belongs to that dialog and
  // not to the screen behind it.
  EXPECT_TRUE(dialog->isAncestorOf(picker()->owner()));
  typeCode("#203040");
  clickButton(picker(), "Select");
  EXPECT_EQ(picker(), nullptr);
  // The same pointer as before: choosing a colour neither closed the dialog nor replaced it by a
  // new one.
  ASSERT_EQ(checker(), dialog);
  EXPECT_EQ(colors().checkerColor1(), 0xFF203040u);
  EXPECT_EQ(colors().checkerColor2(), kWhite);
  // The canvas changes as soon as the picker is accepted, without waiting for "Done".
  EXPECT_EQ(shownAt(0, 0), 0xFF203040u);
  EXPECT_EQ(shownAt(1, 0), kWhite);
  EXPECT_EQ(previewAt(0, 0), 0xFF203040u);
  EXPECT_EQ(previewAt(1, 0), kWhite);
  // Not a change of the document.
  EXPECT_FALSE(m_screen.state().document().hasUnsavedChanges());
  EXPECT_FALSE(m_screen.state().document().history().canUndo());

  // Cancelling the picker changes nothing.
  clickOn(dialog->row(CheckerSettingsDialog::Cell::Dark));
  // The code is valid, so only "Cancel" keeps red from becoming the dark colour.
  typeCode("#FF0000");
  clickButton(picker(), "Cancel");
  EXPECT_EQ(colors().checkerColor2(), kWhite);
  EXPECT_EQ(previewAt(1, 0), kWhite);

  // Both the same: a plain background.
  clickOn(dialog->row(CheckerSettingsDialog::Cell::Dark));
  typeCode("#203040");
  clickButton(picker(), "Select");
  EXPECT_EQ(shownAt(1, 0), 0xFF203040u);
  EXPECT_EQ(previewAt(1, 0), 0xFF203040u);

  // The colours are in place already, so "Done" only has to close the dialog.
  clickButton(dialog, "Done");
  EXPECT_EQ(checker(), nullptr);
  EXPECT_EQ(colors().checkerColor1(), 0xFF203040u);
  EXPECT_EQ(colors().checkerColor2(), 0xFF203040u);
}

TEST_F(EditorColorsTest, AClickOutsideTheCheckerDialogKeepsItsColours) {
  openCheckerFromTheTopBar();
  clickOn(checker()->row(CheckerSettingsDialog::Cell::Dark));
  typeCode("#112233");
  clickButton(picker(), "Select");
  // The click outside the picker closes only the picker; the next one the dialog.
  clickOn(checker()->row(CheckerSettingsDialog::Cell::Light));
  // The point is near the lower left corner of the 1280 by 720 window, outside both dialogs. The
  // same click is sent twice, and each one closes only the dialog on top.
  clickInWindow(&m_screen, QPoint(5, 700));
  EXPECT_EQ(picker(), nullptr);
  ASSERT_NE(checker(), nullptr);
  clickInWindow(&m_screen, QPoint(5, 700));
  EXPECT_EQ(checker(), nullptr);
  // The picker for the light cell was closed without "Select", so that colour is unchanged, while
  // the dark one accepted earlier stays.
  EXPECT_EQ(colors().checkerColor1(), kLight);
  EXPECT_EQ(colors().checkerColor2(), 0xFF112233u);
  EXPECT_EQ(shownAt(1, 0), 0xFF112233u);
}

TEST_F(EditorColorsTest, ASeeThroughCheckerColourFromAFileBecomesOpaqueOnceEdited) {
  // The alpha byte is 0x80 here, which the six digits of the picker's code field cannot express,
  // so the command is applied to the document directly. That goes past the widgets, and rebuild()
  // brings the screen up to date.
  m_screen.state().document().apply(std::make_unique<SetCheckerColors>(0x80E0E0E0, kWhite));
  m_screen.rebuild();
  openCheckerFromTheTopBar();
  clickOn(checker()->row(CheckerSettingsDialog::Cell::Light));
  EXPECT_EQ(picker()->codeField()->text(), "#E0E0E0");
  // Nothing is typed: accepting the code as shown is enough to turn 0x80E0E0E0 into 0xFFE0E0E0,
  // which is kLight.
  clickButton(picker(), "Select");
  EXPECT_EQ(colors().checkerColor1(), kLight);
}

}  // namespace
}  // namespace mosalint
