// What assistive technology gets from the kit's widgets: roles, names, states, actions and the
// slider's value. (That the changes reach a screen reader as events is checked on the real
// editor over AT-SPI: tests/host/accessibility_walk.py.)
#include <gtest/gtest.h>

#include <QAccessibleWidget>
#include <QSignalSpy>

#include "app/widgets/accessible_role.h"
#include "app/widgets/choice_chip.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/slider.h"
#include "app/widgets/snack_bar.h"
#include "app/widgets/text_button.h"
#include "app/widgets/tool_chip.h"
#include "support/accessible_checks.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::accessible;
using testing::accessibleName;
using testing::endTimer;
using testing::settle;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

// The slider lives in a shown window. Both spies are constructed before the constructor body runs,
// so anything the set-up calls emit is counted in them. A test that counts signals has to clear
// them first.
class SliderAccessibilityTest : public ::testing::Test {
 protected:
  SliderAccessibilityTest() : m_slider(new Slider(testTheme(), &m_window)) {
    m_slider->setRange(1, 30);
    // The range 1 to 30 spans 29, so 29 divisions make one step (30 - 1) / 29 = 1. The minimum
    // step size and the snapping expected below rest on this.
    m_slider->setDivisions(29);
    m_slider->setValue(8);
    // The formatter shapes the spoken text alone: the text for 8 is "8 FPS", while the value
    // interface still gives the number 8.
    m_slider->setLabelFormatter([](double value) { return QString::number(value) + " FPS"; });
    m_slider->setAccessibleName("Frame rate");
    m_slider->setGeometry(20, 20, 300, 40);
    showActive(m_window, QSize(400, 200));
  }

  // Asks for the interface afresh on each call. The result can be null for a widget that offers no
  // value, so the first test asserts on it before using it.
  QAccessibleValueInterface* value() const { return accessible(m_slider)->valueInterface(); }

  // Declared before the slider pointer because the constructor passes its address as the parent.
  // As the parent it also deletes the slider, after the spies, which are declared later and so
  // destroyed earlier.
  QWidget m_window;
  Slider* m_slider;
  QSignalSpy m_changed{m_slider, &Slider::valueChanged};
  QSignalSpy m_ended{m_slider, &Slider::changeEnded};
};

TEST_F(SliderAccessibilityTest, IsASliderWithItsNameValueRangeAndStep) {
  QAccessibleInterface* face = accessible(m_slider);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Slider);
  EXPECT_EQ(face->text(QAccessible::Name), "Frame rate");
  EXPECT_EQ(face->text(QAccessible::Value), "8 FPS");
  // An assertion rather than an expectation, since the lines after it dereference the pointer.
  ASSERT_NE(value(), nullptr);
  EXPECT_EQ(value()->currentValue().toDouble(), 8);
  EXPECT_EQ(value()->minimumValue().toDouble(), 1);
  EXPECT_EQ(value()->maximumValue().toDouble(), 30);
  EXPECT_EQ(value()->minimumStepSize().toDouble(), 1);
  EXPECT_TRUE(face->state().focusable);
}

// The cases share one slider and run in order, so each starts from the value the one before left:
// 8, then 12, 12, 30, 1, 1, 1. Reordering them, or adding one in between, changes what the later
// ones should expect and report.
TEST_F(SliderAccessibilityTest, AValueSetByAssistiveTechnologyIsAFinishedChangeInRangeAndSteps) {
  struct Case {
    QVariant set;
    double expected;  // the value afterwards
    bool reported;    // valueChanged and changeEnded
  };
  const Case cases[] = {
      {12, 12, true},            // a step
      {12.4, 12, false},         // snapped to the same step: nothing moved
      {99, 30, true},            // clamped to the range
      {-5, 1, true},             // and at the other end
      {QString("x"), 1, false},  // not a number
      {QVariant(qQNaN()), 1, false},
  };
  for (const Case& c : cases) {
    // Clearing inside the loop makes the counts below belong to this case alone.
    m_changed.clear();
    m_ended.clear();
    value()->setCurrentValue(c.set);
    EXPECT_EQ(m_slider->value(), c.expected) << c.set.toString().toStdString();
    EXPECT_EQ(m_changed.count(), c.reported ? 1 : 0) << c.set.toString().toStdString();
    // No drag or key release follows a value set this way, so the end of the change has to be
    // reported together with the change itself, once.
    EXPECT_EQ(m_ended.count(), c.reported ? 1 : 0) << c.set.toString().toStdString();
  }
  // A disabled slider takes no value.
  m_slider->setEnabled(false);
  // 20 lies in the range, on a step and away from the current 1, so the disabled state is the one
  // thing that can keep the value where it is.
  value()->setCurrentValue(20);
  EXPECT_EQ(m_slider->value(), 1);
}

TEST_F(SliderAccessibilityTest, TheValueFollowsKeysAndCode) {
  // The keys are typed at the window, not at the slider, so the slider must hold the focus to
  // receive them.
  m_slider->setFocus(Qt::TabFocusReason);
  typeKey(&m_window, Qt::Key_Right);
  // One step up from the fixture's 8. End then goes to the top of the range, 30, and the interface
  // follows without being told by the test.
  EXPECT_EQ(value()->currentValue().toDouble(), 9);
  typeKey(&m_window, Qt::Key_End);
  EXPECT_EQ(value()->currentValue().toDouble(), 30);
  EXPECT_EQ(accessible(m_slider)->text(QAccessible::Value), "30 FPS");
  m_slider->setValue(15);
  EXPECT_EQ(value()->currentValue().toDouble(), 15);
}

// Kit buttons that are one choice among several, whose owner decides the choice.
TEST(KitButtonAccessibilityTest, ACheckableOneIsARadioButtonWhosePressIsAClickLeavingTheChoice) {
  QWidget window;
  auto* tool = new ToolChip(testTheme(), "edit", "Pencil", ToolChip::Form::Vertical, &window);
  auto* chip = new ChoiceChip(testTheme(), "32\u00D732", false, &window);
  chip->move(0, 80);
  // Starts with segment 0 chosen, so that segment 1, used below, begins unchecked like the two
  // chips.
  auto* segments = new SegmentedButton(testTheme(), {"Fit", "Fill"}, 0, &window);
  segments->move(0, 140);
  showActive(window, QSize(300, 240));

  // The chips have no owner here; the segmented button chooses the segment pressed.
  struct Case {
    QAbstractButton* button;
    const char* name;
    // The chips stay false because nothing is connected to their clicks. Segment 1 turns true
    // because its segmented button reacts to the click and moves the choice.
    bool checkedAfterPress;
  };
  const Case cases[] = {
      {tool, "Pencil", false}, {chip, "32\u00D732", false}, {segments->segment(1), "Fill", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same interface is kept through the whole case, so the later checks also prove that it
    // reads the button's present state rather than a copy taken at the start.
    QAccessibleInterface* face = accessible(c.button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::RadioButton);
    EXPECT_EQ(face->text(QAccessible::Name), c.name);
    EXPECT_TRUE(face->state().checkable);
    EXPECT_FALSE(face->state().checked);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A toggle would flip the flag behind the owner's back.
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // A new spy for each button, so the count starts at zero and the disabled check below can
    // still expect 1.
    QSignalSpy clicked(c.button, &QAbstractButton::clicked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(c.button->isChecked(), c.checkedAfterPress) << "the owner decides";
    EXPECT_EQ(face->state().checked, c.checkedAfterPress);
    // Flips whatever the press left: false to true for the chips, true to false for segment 1. A
    // change made from code must show in the reported state as well.
    const bool checkedBefore = c.button->isChecked();
    c.button->setChecked(!checkedBefore);
    EXPECT_EQ(face->state().checked, !checkedBefore);
    c.button->setEnabled(false);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Performs the action although it is no longer listed, since a client may hold on to an old
    // list of names. The count must stay at the 1 click from before.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1) << "a disabled button is not pressed";
  }
}

TEST(KitButtonAccessibilityTest, APlainOneIsAPushButtonNamedByItsTextOrTooltip) {
  QWidget window;
  auto* undo = new IconButton(testTheme(), "undo", 24, "Undo", &window);
  auto* close = new TextButton(testTheme(), "Close", {}, &window);
  close->move(0, 60);
  showActive(window, QSize(200, 120));
  struct Case {
    QAbstractButton* button;
    const char* name;
  };
  for (const Case& c : {Case{undo, "Undo"}, Case{close, "Close"}}) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* face = accessible(c.button);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), c.name);
    // The counterpart of the radio buttons above: with no choice to hold, the button must not be
    // announced as something that can be checked.
    EXPECT_FALSE(face->state().checkable);
    QSignalSpy clicked(c.button, &QAbstractButton::clicked);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
  }
  // A tooltip changed later must rename the button too, not just the one given at construction.
  undo->setToolTip("Undo (Ctrl+Z)");
  EXPECT_EQ(accessibleName(undo), "Undo (Ctrl+Z)") << "an icon is named by its tooltip";
}

TEST(ToolChipAccessibilityTest, TheNameSaysWhetherTheToolIsSelected) {
  QWidget window;
  auto* chip = new ToolChip(testTheme(), "edit", "Pencil", ToolChip::Form::Horizontal, &window);
  showActive(window, QSize(200, 100));
  EXPECT_EQ(accessibleName(chip), "Pencil");
  // Selection is told twice, as a suffix in the name and as the checked state, and the two must
  // change together in both directions.
  chip->setSelected(true);
  EXPECT_EQ(accessibleName(chip), "Pencil, selected");
  EXPECT_TRUE(accessible(chip)->state().checked);
  // Selecting a selected chip must not add the suffix a second time, and skipping the animation
  // must not skip the name.
  chip->setSelected(true, false);  // again, without the animation
  EXPECT_EQ(accessibleName(chip), "Pencil, selected");
  chip->setSelected(false);
  EXPECT_EQ(accessibleName(chip), "Pencil");
  EXPECT_FALSE(accessible(chip)->state().checked);
}

// Colours are written as alpha, red, green, blue. With alpha FF the name leaves it out, so
// 0xFFFF0000 gives "#FF0000"; with alpha 80 it is kept, so 0x80123456 gives "#80123456".
TEST(ColorSwatchAccessibilityTest, TheNameIsTheColourCodeAndWhetherItIsTheDrawingColor) {
  struct Case {
    std::uint32_t color;
    bool marked;
    const char* name;
  };
  const Case cases[] = {
      {0xFFFF0000, false, "#FF0000"},
      {0xFFFF0000, true, "#FF0000, drawing color"},
      {0x80123456, false, "#80123456"},  // not opaque: the alpha too
      {0x80123456, true, "#80123456, drawing color"},
  };
  for (const Case& c : cases) {
    ColorSwatch swatch(testTheme(), 0xFF000000, 24);
    // Marked before the colour is set, so the new colour has to rebuild the whole name and keep
    // the "drawing color" suffix.
    swatch.setMarked(c.marked);
    swatch.setColor(c.color);
    EXPECT_EQ(accessibleName(&swatch), c.name);
    EXPECT_EQ(accessible(&swatch)->role(), QAccessible::Button);
  }
  // Unmarked again, the drawing colour is no longer said.
  ColorSwatch swatch(testTheme(), 0xFF00FF00, 24);
  swatch.setMarked(true);
  swatch.setMarked(false);
  EXPECT_EQ(accessibleName(&swatch), "#00FF00");
}

TEST(AccessibleRoleTest, AWidgetTakesTheRoleAndSelectionItWasGiven) {
  QWidget window;
  auto* tile = new QWidget(&window);
  setAccessibleRole(tile, QAccessible::ListItem);
  tile->setAccessibleName("Frame 1 of 2");
  // A control beside the tile: giving one widget a role must not alter what another widget
  // reports.
  auto* plain = new QWidget(&window);
  showActive(window, QSize(200, 100));

  EXPECT_EQ(accessible(tile)->role(), QAccessible::ListItem);
  EXPECT_EQ(accessible(tile)->text(QAccessible::Name), "Frame 1 of 2");
  EXPECT_FALSE(accessible(tile)->state().selectable) << "not marked selectable yet";
  // The first call makes the tile selectable as well as selected. Before it, a reader would hear
  // nothing about selection at all.
  setAccessibleSelected(tile, true);
  EXPECT_TRUE(accessible(tile)->state().selectable);
  EXPECT_TRUE(accessible(tile)->state().selected);
  setAccessibleSelected(tile, true);  // no change: nothing to tell
  setAccessibleSelected(tile, false);
  EXPECT_FALSE(accessible(tile)->state().selected);
  // Others keep Qt's own.
  EXPECT_EQ(accessible(plain)->role(), QAccessible::Client);
}

TEST(SnackAccessibilityTest, AMessageIsAnAlertNamedByItsTextWhileItShows) {
  QWidget host;
  auto* snack = new SnackBar(testTheme(), &host);
  host.resize(800, 600);
  host.show();
  settle();
  // The role is in place before the first message, so the bar is already known as an alert when it
  // appears.
  EXPECT_EQ(accessible(snack)->role(), QAccessible::AlertMessage);
  snack->showMessage("Project saved!");
  EXPECT_EQ(accessibleName(snack), "Project saved!");
  EXPECT_FALSE(accessible(snack)->state().invisible);
  // A message that replaces the shown one is told too.
  snack->showMessage("Loaded: cat.json");
  EXPECT_EQ(accessibleName(snack), "Loaded: cat.json");
  // Ending the timer stands for the message running out. The name must empty along with the bar
  // hiding, or the old message could still be read.
  endTimer(snack->timer());
  EXPECT_EQ(accessibleName(snack), "");
  EXPECT_TRUE(accessible(snack)->state().invisible);
}

TEST(DialogAccessibilityTest, TheSurfaceIsADialogNamedByItsTitleWithNamedButtons) {
  QWidget window;
  QWidget* screen = testing::addScreen(window);
  showActive(window, QSize(800, 600));
  auto* dialog = new ModalDialog(testTheme(), screen);
  dialog->setTitle("Unsaved Changes");
  dialog->setText("You have unsaved changes.");
  // The buttons need no effect here, so their callbacks are empty; the test looks at roles and
  // names.
  QAbstractButton* cancel = dialog->addButton("Cancel", ModalDialog::ButtonKind::Text, [] {});
  QAbstractButton* save = dialog->addButton("Save", ModalDialog::ButtonKind::Filled, [] {});
  dialog->open();
  settle();
  // Fetched once and used again after the title changes, so the name must follow the title while
  // the dialog is open.
  QAccessibleInterface* surface = accessible(dialog->surface());
  EXPECT_EQ(surface->role(), QAccessible::Dialog);
  EXPECT_EQ(surface->text(QAccessible::Name), "Unsaved Changes");
  for (QAbstractButton* button : {cancel, save}) {
    EXPECT_EQ(accessible(button)->role(), QAccessible::Button);
    EXPECT_EQ(accessibleName(button), button->text());
  }
  dialog->setTitle("Renamed");
  EXPECT_EQ(surface->text(QAccessible::Name), "Renamed");
  dialog->dismiss();
}

}  // namespace
}  // namespace mosalint
