// What a screen reader gets from the shown editor as a user works it with the mouse and keys: the
// canvas with its size and the cell under the pointer, the chosen tool, the drawing colour, the
// frames, the frame rate, the info bar, the snack and dialogs; and that every control shown has a
// name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "../platform/held_file.h"
#include "app/panels/frame_panel.h"
#include "app/panels/frame_tile.h"
#include "app/panels/info_bar.h"
#include "app/panels/palette_panel.h"
#include "app/panels/tool_panel.h"
#include "app/views/pixel_canvas.h"
#include "app/widgets/busy_layer.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/tool_chip.h"
#include "support/accessible_checks.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"

namespace mosalint {
namespace {

using testing::accessible;
using testing::accessibleName;
using testing::clickOn;
using testing::hoverAt;
using testing::settle;

// The function is static, so the texts are checked without a canvas. Cells count from 0: in a 16
// by 8 grid 15, 7 is the last one, while column 16 and row 8 are each one step too far.
TEST(CanvasAccessibleTextTest, NamesTheSizeAndACellInsideTheGrid) {
  struct Case {
    int width;
    int height;
    std::optional<Cell> cell;
    const char* text;
  };
  const Case cases[] = {
      {16, 16, std::nullopt, "Canvas, 16 \u00D7 16"},
      {16, 16, Cell{3, 4}, "Canvas, 16 \u00D7 16, cell 3, 4"},
      {16, 16, Cell{0, 0}, "Canvas, 16 \u00D7 16, cell 0, 0"},
      {16, 8, Cell{15, 7}, "Canvas, 16 \u00D7 8, cell 15, 7"},
      // Beyond the grid (the margin, or a cell cursor's position out of range): the canvas alone.
      {16, 8, Cell{16, 0}, "Canvas, 16 \u00D7 8"},
      {16, 8, Cell{0, 8}, "Canvas, 16 \u00D7 8"},
      {16, 8, Cell{-1, 2}, "Canvas, 16 \u00D7 8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelCanvas::accessibleText(c.width, c.height, c.cell), c.text);
}

class EditorAccessibilityTest : public testing::EditorHarness {
 protected:
  ToolChip* chip(CommandId tool) const { return m_screen.toolPanel()->chip(tool); }
  // Null when the palette lacks the colour, so tests assert on a swatch before they use it. The
  // value includes the alpha byte: opaque red is 0xFFFF0000.
  ColorSwatch* swatch(std::uint32_t color) const {
    for (ColorSwatch* swatch : m_screen.palettePanel()->paletteSwatches()) {
      if (swatch->color() == color) return swatch;
    }
    return nullptr;
  }
  FrameTile* tile(int index) const { return m_screen.framePanel()->tile(index); }

  // Every accessible object under face that shows, depth first.
  static void visitShown(QAccessibleInterface* face,
                         const std::function<void(QAccessibleInterface*)>& visit) {
    // An invisible object ends the walk for its whole subtree, so what lies inside a hidden panel
    // is never reported. A null child stops here too, so the recursion needs no check of its own.
    if (!face || face->state().invisible) return;
    visit(face);
    for (int i = 0; i < face->childCount(); ++i)
      visitShown(face->child(i), visit);
  }
  // The shown objects a user operates that have no name, as "role of objectName".
  std::vector<std::string> namelessControls() const {
    // Built once and shared by the calls. The roles are only half of the test: an object that
    // takes the focus counts as well, whatever its role.
    static const std::set<QAccessible::Role> operated = {
        QAccessible::Button,       QAccessible::CheckBox, QAccessible::RadioButton,
        QAccessible::Slider,       QAccessible::ListItem, QAccessible::Canvas,
        QAccessible::EditableText, QAccessible::SpinBox,  QAccessible::ComboBox,
        QAccessible::List,         QAccessible::Dialog,   QAccessible::PopupMenu,
        QAccessible::MenuItem};
    std::vector<std::string> nameless;
    // This method is const, which makes m_screen const here, so the cast is needed to hand it
    // over. The walk itself only reads.
    visitShown(accessible(const_cast<HomeScreen*>(&m_screen)), [&](QAccessibleInterface* face) {
      const bool takesFocus = face->state().focusable;
      const bool isControl = operated.count(face->role()) > 0;
      // Static texts and plain containers may go unnamed; what can be operated or focused may not.
      if ((isControl || takesFocus) && face->text(QAccessible::Name).isEmpty()) {
        const QObject* object = face->object();
        // The role appears as its number in QAccessible::Role. An interface may have no QObject
        // behind it, so object is checked before its name and class are read.
        nameless.push_back(std::to_string(face->role()) + " of " +
                           (object ? object->objectName().toStdString() + " (" +
                                         object->metaObject()->className() + ")"
                                   : std::string("an entry")));
      }
    });
    // Tests compare the list with an empty one instead of checking its size, so a failure prints
    // which objects lack a name.
    return nameless;
  }
};

TEST_F(EditorAccessibilityTest, TheCanvasIsACanvasNamedByItsSizeAndTheCellUnderThePointer) {
  // The interface is fetched once and asked again after each move, so the name has to follow the
  // pointer and the document while the object stays the same.
  QAccessibleInterface* canvas = accessible(view());
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->role(), QAccessible::Canvas);
  EXPECT_EQ(canvas->text(QAccessible::Name), "Canvas, 16 \u00D7 16");
  EXPECT_TRUE(canvas->state().focusable);

  hoverAt(view(), cellInView(3, 4));
  EXPECT_EQ(canvas->text(QAccessible::Name), "Canvas, 16 \u00D7 16, cell 3, 4");
  // Column 15, row 0 is a corner cell, and its two numbers differ, so swapped coordinates would
  // show in the name.
  hoverAt(view(), cellInView(15, 0));
  EXPECT_EQ(canvas->text(QAccessible::Name), "Canvas, 16 \u00D7 16, cell 15, 0");
  // Over the margin: no cell.
  hoverAt(view(), QPointF(2, 2));
  EXPECT_EQ(canvas->text(QAccessible::Name), "Canvas, 16 \u00D7 16");

  // Another document: its size, and no cell until the pointer moves again.
  hoverAt(view(), cellInView(1, 1));
  // Cell 1, 1 exists in the 8 by 5 grid too. Its absence from the name therefore shows that the
  // old hover was dropped, not merely that it fell outside the new canvas.
  useDocument(testing::DocumentBuilder(8, 5).frame().animation());
  EXPECT_EQ(canvas->text(QAccessible::Name), "Canvas, 8 \u00D7 5");
}

TEST_F(EditorAccessibilityTest, ToolChipsSayWhichToolIsChosenByClickKeyOrAssistiveTechnology) {
  // The pencil is the tool chosen at the start, so the first change has to take the mark off its
  // chip.
  EXPECT_EQ(accessibleName(chip(CommandId::SelectPencil)), "Pencil, selected");
  EXPECT_EQ(accessibleName(chip(CommandId::SelectEraser)), "Eraser");

  clickOn(chip(CommandId::SelectEraser));
  settle();
  // The choice is told twice, in the name and in the checked state, and the chip left behind has
  // to lose both.
  EXPECT_EQ(accessibleName(chip(CommandId::SelectEraser)), "Eraser, selected");
  EXPECT_TRUE(accessible(chip(CommandId::SelectEraser))->state().checked);
  EXPECT_EQ(accessibleName(chip(CommandId::SelectPencil)), "Pencil");
  EXPECT_FALSE(accessible(chip(CommandId::SelectPencil))->state().checked);

  // This time the choice comes from the keyboard, with the eraser as the tool to be left.
  key(Qt::Key_B);
  EXPECT_EQ(accessibleName(chip(CommandId::SelectBucketFill)), "Bucket Fill, selected");
  EXPECT_EQ(accessibleName(chip(CommandId::SelectEraser)), "Eraser");

  // A screen reader's press chooses the tool as a click does.
  accessible(chip(CommandId::SelectShift))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  settle();
  // The tool itself is checked first, so a chip that only changed its name would not pass.
  EXPECT_EQ(QString::fromUtf8(state().tools().current().name().data()), "Shift");
  EXPECT_EQ(accessibleName(chip(CommandId::SelectShift)), "Shift, selected");
  EXPECT_EQ(accessibleName(chip(CommandId::SelectBucketFill)), "Bucket Fill");
  EXPECT_EQ(m_screen.infoBar()->toolLabelText(), "Shift");
}

TEST_F(EditorAccessibilityTest, TheDrawingColorIsSaidOnItsSwatch) {
  ASSERT_NE(swatch(0xFF000000), nullptr);
  ASSERT_NE(swatch(0xFFFF0000), nullptr);
  // Black is the drawing colour at the start. The name leaves out the alpha byte: 0xFF000000 is
  // said as #000000.
  EXPECT_EQ(accessibleName(swatch(0xFF000000)), "#000000, drawing color");
  EXPECT_EQ(accessibleName(swatch(0xFFFF0000)), "#FF0000");
  clickOn(swatch(0xFFFF0000));
  settle();
  EXPECT_EQ(accessibleName(swatch(0xFFFF0000)), "#FF0000, drawing color");
  // Only one of the two swatches may be called the drawing colour, so black has to lose the words
  // as red gains them.
  EXPECT_EQ(accessibleName(swatch(0xFF000000)), "#000000");
}

TEST_F(EditorAccessibilityTest, FrameTilesAreListItemsWithTheirPlaceAndSelection) {
  FramePanel* strip = m_screen.framePanel();
  ASSERT_NE(strip, nullptr);
  QAccessibleInterface* list = accessible(strip->findChild<QWidget*>("framePanel.tiles"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Frames");
  EXPECT_EQ(accessible(tile(0))->role(), QAccessible::ListItem);
  // Indexes count from 0 but names from 1, so tile 0 is "Frame 1".
  EXPECT_EQ(accessibleName(tile(0)), "Frame 1 of 1, selected");
  EXPECT_TRUE(accessible(tile(0))->state().selected);

  // Each click adds a frame and moves to it: one frame becomes three, and the third is the current
  // one.
  clickOn(strip->addButton());
  clickOn(strip->addButton());
  settle();
  struct Case {
    int index;
    const char* name;
    bool selected;
  };
  // The ASSERT inside leaves the lambda only, so the rest of that list is skipped while the test
  // goes on. Calling tile() anew for each check avoids holding a tile across an edit.
  const auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      ASSERT_NE(tile(c.index), nullptr);
      EXPECT_EQ(accessibleName(tile(c.index)), c.name);
      EXPECT_EQ(accessible(tile(c.index))->state().selectable, true);
      EXPECT_EQ(accessible(tile(c.index))->state().selected, c.selected) << c.name;
    }
  };
  // The total is part of the name, so adding frames has to rename the tiles that were there before
  // as well.
  check({{0, "Frame 1 of 3", false},
         {1, "Frame 2 of 3", false},
         {2, "Frame 3 of 3, selected", true}});
  clickOn(tile(0));
  settle();
  check({{0, "Frame 1 of 3, selected", true},
         {1, "Frame 2 of 3", false},
         {2, "Frame 3 of 3", false}});
  // The arrow key moves on by one from frame 0, the tile clicked just before.
  key(Qt::Key_Right);
  check({{0, "Frame 1 of 3", false}, {1, "Frame 2 of 3, selected", true}});
}

TEST_F(EditorAccessibilityTest, TheFrameRateSliderAndPlayAreNamedForWhatTheyDo) {
  FramePanel* strip = m_screen.framePanel();
  auto* slider = strip->findChild<QWidget*>("framePanel.frameRate");
  ASSERT_NE(slider, nullptr);
  QAccessibleInterface* rate = accessible(slider);
  EXPECT_EQ(rate->role(), QAccessible::Slider);
  EXPECT_EQ(rate->text(QAccessible::Name), "Frame rate");
  // The spoken value carries its unit, while the label beside the slider shows the bare number, as
  // "12" below.
  EXPECT_EQ(rate->text(QAccessible::Value), "8 FPS");
  // Sets the rate as assistive technology does, through the value interface. It has to reach the
  // document and the label, not just move the thumb.
  rate->valueInterface()->setCurrentValue(12);
  settle();
  EXPECT_EQ(state().document().animation().frameRate(), 12);
  EXPECT_EQ(strip->frameRateLabelText(), "12");

  auto* play = strip->findChild<QWidget*>("framePanel.play");
  ASSERT_NE(play, nullptr);
  // Disabled with one frame: still "Play", with the reason as its description.
  EXPECT_EQ(accessibleName(play), "Play");
  EXPECT_EQ(accessible(play)->text(QAccessible::Description), "Add at least 2 frames to play");
  // A second frame makes playback possible: the name stays the same and only the description
  // changes.
  clickOn(strip->addButton());
  settle();
  EXPECT_EQ(accessibleName(play), "Play");
  EXPECT_EQ(accessible(play)->text(QAccessible::Description), "Play");
}

TEST_F(EditorAccessibilityTest, InfoBarTextsAreDescribed) {
  struct Case {
    const char* objectName;
    const char* description;
  };
  const Case cases[] = {{"hoverLabel", "Cell under the pointer"},
                        {"sizeLabel", "Canvas size"},
                        {"zoomLabel", "Zoom"},
                        {"toolLabel", "Current tool"}};
  // The name is compared with the label's own text, so this holds whatever the label shows; what
  // that text means is left to the description.
  for (const Case& c : cases) {
    auto* label = m_screen.infoBar()->findChild<QLabel*>(c.objectName);
    ASSERT_NE(label, nullptr) << c.objectName;
    QAccessibleInterface* face = accessible(label);
    EXPECT_EQ(face->role(), QAccessible::StaticText) << c.objectName;
    EXPECT_EQ(face->text(QAccessible::Name), label->text()) << c.objectName;
    EXPECT_EQ(face->text(QAccessible::Description), c.description) << c.objectName;
  }
  // The label follows the pointer, column first, and its accessible name has to follow with it.
  hoverAt(view(), cellInView(2, 5));
  EXPECT_EQ(accessibleName(m_screen.infoBar()->findChild<QLabel*>("hoverLabel")), "(2, 5)");
}

TEST_F(EditorAccessibilityTest, ASnackIsAnAlertNamedByItsMessage) {
  // A new canvas made with the size the dialog offers is a plain way to bring up a snack.
  pressButton(CommandId::NewCanvas);
  settle();
  clickDialogButton("Create");
  // The snack has to be up before its accessible object is looked at; its role alone would not
  // show that.
  ASSERT_EQ(snack(), "New canvas: 16\u00D716");
  QAccessibleInterface* face = accessible(m_screen.snackBar());
  EXPECT_EQ(face->role(), QAccessible::AlertMessage);
  EXPECT_EQ(face->text(QAccessible::Name), "New canvas: 16\u00D716");
  EXPECT_FALSE(face->state().invisible);
}

TEST_F(EditorAccessibilityTest, EveryShownControlHasANameAlsoWithADialogOpen) {
  // The bare editor comes first, so a name missing later belongs to what was opened on top of it.
  EXPECT_EQ(namelessControls(), std::vector<std::string>{});
  pressButton(CommandId::NewCanvas);
  settle();
  ModalDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // The role and the name belong to the dialog's surface, not to the ModalDialog object around it.
  EXPECT_EQ(accessible(dialog->surface())->role(), QAccessible::Dialog);
  EXPECT_EQ(accessibleName(dialog->surface()), "New Canvas");
  EXPECT_EQ(namelessControls(), std::vector<std::string>{});
  // The dialog is closed and the events are run before the next one opens, so that openDialog()
  // below finds the new one.
  dialog->dismiss();
  settle();
  pressButton(CommandId::CheckerboardSettings);
  settle();
  ASSERT_NE(openDialog(), nullptr);
  EXPECT_EQ(accessibleName(openDialog()->surface()), "Checkerboard Colors");
  EXPECT_EQ(namelessControls(), std::vector<std::string>{});
  openDialog()->dismiss();
  settle();
  // The More menu, its entries included.
  clickOn(m_screen.topBar()->moreButton());
  settle();
  ASSERT_NE(m_screen.topBar()->openMenu(), nullptr);
  QAccessibleInterface* menu = accessible(m_screen.topBar()->openMenu());
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  // Without this, a menu that exposed no entries would pass the next check with nothing in it to
  // look at.
  EXPECT_GT(menu->childCount(), 0);
  EXPECT_EQ(namelessControls(), std::vector<std::string>{});
}

#ifndef _WIN32
TEST_F(EditorAccessibilityTest, WhileAFileIsReadTheKeyboardIsOnAProgressNamedByItsWork) {
  QTemporaryDir folder;
  // Declared after the folder and so destroyed before it: the file is let go while its folder
  // still exists.
  HeldFile held(folder.filePath("slow.json"));
  pressButton(CommandId::LoadProject);
  // The button only asks for a file; the load begins with this answer, the path of the held file.
  m_dialogs->answer(held.path());
  settle();
  // settle() has run and the load is still going, which gives the test time to look at the busy
  // layer.
  ASSERT_TRUE(m_screen.file().isBusy());
  // The layer waits a while before it shows. Ending its timer by hand spares the test that wait.
  testing::endTimer(m_screen.busyLayer()->delayTimer());
  QAccessibleInterface* busy = accessible(m_screen.busyLayer());
  EXPECT_EQ(busy->role(), QAccessible::ProgressBar);
  EXPECT_EQ(busy->text(QAccessible::Name), "Loading\u2026");
  // The focus has to be on the layer for a screen reader to speak its name, and for the Escape
  // below to reach it.
  EXPECT_TRUE(busy->state().focused);
  EXPECT_EQ(namelessControls(), std::vector<std::string>{});
  key(Qt::Key_Escape);  // cancelled: nothing was read
  // The cancelled work has to wind up before the layer is checked, and before the held file and
  // the folder are destroyed at the end of the test.
  waitForFiles();
  EXPECT_FALSE(m_screen.busyLayer()->isVisible());
}
#endif

}  // namespace
}  // namespace mosalint
