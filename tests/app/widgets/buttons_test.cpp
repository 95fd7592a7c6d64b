/*
 * Checks the kit's buttons in two layers. A parameterized suite runs the same activation,
 * disabling, focus ring and hover checks over the kinds in a table, each built in a window beside
 * another focusable button. Plain tests after it cover what differs by kind: sizes, painted
 * colours, click areas and who owns a selection. The colour tests render a widget into an image
 * and read single pixels, so their x positions depend on the painted geometry.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QSignalSpy>
#include <functional>
#include <memory>

#include "app/widgets/choice_chip.h"
#include "app/widgets/filled_button.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/material_paint.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/small_fab.h"
#include "app/widgets/text_button.h"
#include "app/widgets/tool_chip.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::click;
using testing::clickAt;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

struct ButtonCase {
  const char* name;
  // Builds the button on demand, one for each test run, and hands it to the parent widget, which
  // then owns it.
  std::function<MaterialButton*(QWidget* parent)> make;
};

const ButtonCase kButtons[] = {
    {"IconButton", [](QWidget* p) { return new IconButton(testTheme(), "save", 20, "Save", p); }},
    {"FilledButton", [](QWidget* p) { return new FilledButton(testTheme(), "Delete", {}, p); }},
    {"TextButton", [](QWidget* p) { return new TextButton(testTheme(), "Cancel", "apps", p); }},
    {"ChoiceChip", [](QWidget* p) { return new ChoiceChip(testTheme(), "16×16", false, p); }},
    {"SmallFab", [](QWidget* p) { return new SmallFab(testTheme(), "add", "Add", p); }},
    {"ToolChip",
     [](QWidget* p) {
       return new ToolChip(testTheme(), "edit", "Pencil", ToolChip::Form::Vertical, p);
     }},
};

// A window holding a focusable widget before the button, so Tab can reach it.
class ButtonTest : public ::testing::TestWithParam<ButtonCase> {
 protected:
  ButtonTest() {
    m_before = new IconButton(testTheme(), "edit", 20, "Before", &m_window);
    m_before->move(0, 0);
    // The fixture knows the button through its base class; the dynamic casts further down pick out
    // the kinds that behave differently.
    m_button = GetParam().make(&m_window);
    m_button->move(100, 100);
    showActive(m_window, QSize(400, 300));
    m_clicks = std::make_unique<QSignalSpy>(m_button, &QAbstractButton::clicked);
  }

  // The centre of the part that takes clicks (the floating button's box, not its shadow margin).
  QPointF centre() const {
    // The middle of the whole widget need not be the middle of the part that reacts, so these two
    // kinds supply their own rectangle.
    if (auto* fab = dynamic_cast<SmallFab*>(m_button)) return QRectF(fab->bodyRect()).center();
    if (auto* chip = dynamic_cast<ToolChip*>(m_button)) return QRectF(chip->boxRect()).center();
    return QRectF(m_button->rect()).center();
  }

  QWidget m_window;
  IconButton* m_before;
  MaterialButton* m_button;
  // Held by pointer because a spy needs its button, and the button exists only once the
  // constructor body has made it.
  std::unique_ptr<QSignalSpy> m_clicks;
};

// Enter presses a button only while its ring shows, and never a choice chip (in a form, Enter
// confirms the form).
TEST_P(ButtonTest, ClickSpaceAndEnterActivateOnce) {
  const bool chip = dynamic_cast<ChoiceChip*>(m_button) != nullptr;
  EXPECT_EQ(m_button->isPressedByEnter(), !chip);
  // Keeps one sequence for all kinds: after a click, Space and two Enters, the count is 2 + 2 = 4
  // for a button and 2 + 0 = 2 for a choice chip.
  const int perEnter = chip ? 0 : 1;
  clickAt(m_button, centre());
  EXPECT_EQ(m_clicks->count(), 1);

  m_button->setFocus(Qt::TabFocusReason);
  typeKey(&m_window, Qt::Key_Space);
  EXPECT_EQ(m_clicks->count(), 2);
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_clicks->count(), 2 + perEnter);
  // Key_Enter is the keypad's key and Key_Return the main one; both must work alike.
  typeKey(&m_window, Qt::Key_Enter);
  EXPECT_EQ(m_clicks->count(), 2 + 2 * perEnter);
  // Other keys and modified Enter do nothing.
  typeKey(&m_window, Qt::Key_A);
  typeKey(&m_window, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(m_clicks->count(), 2 + 2 * perEnter);

  // Focused by a click, with no ring, a button leaves Enter to what holds it.
  m_before->setFocus(Qt::TabFocusReason);
  m_button->setFocus(Qt::MouseFocusReason);
  ASSERT_FALSE(m_button->hasVisibleFocus());
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_clicks->count(), 2 + 2 * perEnter);
}

TEST_P(ButtonTest, DisabledIgnoresClicksAndKeys) {
  // Focused before it is disabled, since a disabled widget would refuse the focus. Disabling must
  // then take the focus away, as the last check shows.
  m_button->setFocus(Qt::TabFocusReason);
  m_button->setEnabled(false);
  clickAt(m_button, centre());
  typeKey(&m_window, Qt::Key_Space);
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_clicks->count(), 0);
  EXPECT_FALSE(m_button->hasFocus());
}

TEST_P(ButtonTest, FocusRingOnlyForKeyboardFocus) {
  // Starts from the widget created first, so one Tab reaches the button under test and a second
  // wraps round.
  m_before->setFocus(Qt::OtherFocusReason);
  typeKey(&m_window, Qt::Key_Tab);
  ASSERT_TRUE(m_button->hasFocus());
  EXPECT_TRUE(m_button->hasVisibleFocus());
  EXPECT_DOUBLE_EQ(m_button->stateOpacity(), material::kFocusOpacity);

  typeKey(&m_window, Qt::Key_Tab);  // back round to the first widget
  EXPECT_FALSE(m_button->hasVisibleFocus());
  // A click focuses the button without the ring.
  testing::press(m_button, centre());
  // Sets the mouse reason explicitly, so the check does not depend on the simulated press moving
  // the focus itself.
  m_button->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(m_button->hasFocus());
  EXPECT_FALSE(m_button->hasVisibleFocus());
  testing::release(m_button, centre());
}

TEST_P(ButtonTest, StateLayerFollowsHoverAndPress) {
  EXPECT_DOUBLE_EQ(m_button->stateOpacity(), 0.0);
  // A made-up enter event, so hovering does not depend on where the real pointer is.
  QEnterEvent enter(centre(), m_button->mapToGlobal(centre()), m_button->mapToGlobal(centre()));
  QApplication::sendEvent(m_button, &enter);
  EXPECT_DOUBLE_EQ(m_button->stateOpacity(), material::kHoverOpacity);
  testing::press(m_button, centre());
  // The pointer is still over the button here, so the pressed opacity must replace the hover one,
  // not add to it.
  EXPECT_DOUBLE_EQ(m_button->stateOpacity(), material::kPressedOpacity);
  testing::release(m_button, centre());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(m_button, &leave);
  EXPECT_DOUBLE_EQ(m_button->stateOpacity(), 0.0);
  // A button disabled under the pointer loses its hover look.
  QApplication::sendEvent(m_button, &enter);
  m_button->setEnabled(false);
  // Enabled again with no new enter event: hover must stay off until the pointer really enters.
  m_button->setEnabled(true);
  EXPECT_DOUBLE_EQ(m_button->stateOpacity(), 0.0);
}

// Uses each case's name as the test's suffix, so a failure names the kind of button. The names
// must stay unique and free of spaces or punctuation, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Kit, ButtonTest, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconButtonTest, TooltipIconAndSize) {
  IconButton button(testTheme(), "save", 20, "Save Project");
  EXPECT_EQ(button.toolTip(), "Save Project");
  EXPECT_EQ(button.accessibleName(), "Save Project");
  EXPECT_EQ(button.iconName(), "save");
  EXPECT_EQ(button.size(), QSize(40, 40));
  // The button does not grow by a fixed margin: an icon of 20 gives 40, one of 32 gives 48.
  EXPECT_EQ(IconButton(testTheme(), "play_circle_filled", 32, "Play").size(), QSize(48, 48));
  button.setIconName("pause_circle_filled");
  button.setToolTip("Pause");
  EXPECT_EQ(button.iconName(), "pause_circle_filled");
  EXPECT_EQ(button.accessibleName(), "Pause");
}

// The average colour of a widget's middle row, painted over white.
QColor paintedMiddle(QWidget& widget, int x) {
  // Takes one pixel, at the given x and half the height. The white fill shows through wherever the
  // widget paints nothing, because the render flags leave out the window background.
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image.pixelColor(x, widget.height() / 2);
}

TEST(LabelButtonTest, DisabledFilledButtonFadesToOnSurface) {
  FilledButton button(testTheme(), "Import");
  button.resize(button.sizeHint());
  // x = 6 falls on the fill, to the left of the label, so the pixel is the plain container colour.
  EXPECT_EQ(paintedMiddle(button, 6), testTheme().primary());
  button.setEnabled(false);
  const QColor disabled = paintedMiddle(button, 6);
  const QColor expected =
      material::mix(Qt::white, testTheme().onSurface(), material::kDisabledContainerOpacity);
  // A tolerance of 2 per channel allows for rounding when translucent paint is blended into 8-bit
  // colour.
  EXPECT_NEAR(disabled.red(), expected.red(), 2);
  EXPECT_NEAR(disabled.green(), expected.green(), 2);
  EXPECT_NEAR(disabled.blue(), expected.blue(), 2);
}

// The ring of a focused filled button (the dialogs' default action) is told from its fill: a
// light gap runs between the ring and the primary container.
TEST(LabelButtonTest, TheFocusRingOfAFilledButtonStandsApartFromItsFill) {
  QWidget window;
  auto* before = new TextButton(testTheme(), "Cancel", {}, &window);
  auto* button = new FilledButton(testTheme(), "Save", {}, &window);
  button->move(100, 0);
  button->resize(button->sizeHint());
  showActive(window, QSize(300, 100));
  before->setFocus(Qt::OtherFocusReason);
  typeKey(&window, Qt::Key_Tab);
  ASSERT_TRUE(button->hasVisibleFocus());
  // Walks inward from the left edge: the ring at 0, the light gap at 2, the fill at 8. A change of
  // ring width or gap moves these positions.
  const QColor ring = paintedMiddle(*button, 0);
  const QColor gap = paintedMiddle(*button, 2);
  const QColor fill = paintedMiddle(*button, 8);
  EXPECT_LT(ring.lightness(), fill.lightness() + 40) << "a dark ring";
  EXPECT_GT(gap.lightness(), fill.lightness() + 80) << "a light gap inside it";
  EXPECT_GT(gap.lightness(), ring.lightness() + 80);
}

TEST(LabelButtonTest, IconWidensTheButton) {
  const TextButton plain(testTheme(), "More Apps");
  const TextButton withIcon(testTheme(), "More Apps", "apps");
  EXPECT_EQ(withIcon.sizeHint().width() - plain.sizeHint().width(),
            LabelButton::kIconSize + 8 + 4);  // the icon, its gap, and the end padding for icons
  EXPECT_EQ(plain.sizeHint().height(), 40);
  // A label as short as "OK" would give a narrower button, so the minimum width must hold.
  EXPECT_GE(TextButton(testTheme(), "OK").sizeHint().width(), LabelButton::kMinWidth);
}

TEST(ChoiceChipTest, ClickReportsButLeavesTheSelectionToTheOwner) {
  ChoiceChip chip(testTheme(), "64×64");
  chip.resize(chip.sizeHint());
  QSignalSpy clicks(&chip, &QAbstractButton::clicked);
  // Taken before selecting, since the size hint depends on the selection.
  const int unselectedWidth = chip.sizeHint().width();
  click(&chip);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(chip.isSelected());
  chip.setSelected(true);
  click(&chip);
  EXPECT_TRUE(chip.isSelected());
  // The check mark takes room.
  EXPECT_GT(chip.sizeHint().width(), unselectedWidth);
  EXPECT_EQ(chip.sizeHint().height(), ChoiceChip::kHeight);
}

TEST(SmallFabTest, OnlyTheButtonTakesClicksNotItsShadowMargin) {
  QWidget parent;
  parent.resize(300, 200);
  SmallFab fab(testTheme(), "keyboard_arrow_down", "Hide Frames", &parent);
  QSignalSpy clicks(&fab, &QAbstractButton::clicked);
  // (2, 2) is inside the widget but in the margin around the body, so the click must not count.
  clickAt(&fab, QPointF(2, 2));
  EXPECT_EQ(clicks.count(), 0);
  clickAt(&fab, QRectF(fab.bodyRect()).center());
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(fab.toolTip(), "Hide Frames");
  fab.placeAtBottomRight(8);
  const QRect body = fab.bodyRect().translated(fab.pos());
  // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1: a margin of 8 in
  // a width of 300 gives 291, and the bottom is 191 of 200. The margin is measured from the body,
  // not from the shadow.
  EXPECT_EQ(body.right(), 300 - 8 - 1);
  EXPECT_EQ(body.bottom(), 200 - 8 - 1);
  EXPECT_EQ(body.size(), QSize(40, 40));
}

TEST(SegmentedButtonTest, OneSegmentSelectedAndChangesReported) {
  QWidget window;
  SegmentedButton segments(testTheme(), {"Nearest", "Linear"}, 0, &window);
  showActive(window, QSize(300, 100));
  QSignalSpy changes(&segments, &SegmentedButton::selectionChanged);
  ASSERT_EQ(segments.count(), 2);
  EXPECT_TRUE(segments.segment(0)->isChecked());
  EXPECT_FALSE(segments.segment(1)->isChecked());
  // The labels differ in length, so equal widths must come from the layout and not from the text.
  EXPECT_EQ(segments.segment(0)->width(), segments.segment(1)->width());

  click(segments.segment(1));
  EXPECT_EQ(segments.selectedIndex(), 1);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toInt(), 1);
  EXPECT_FALSE(segments.segment(0)->isChecked());
  EXPECT_TRUE(segments.segment(1)->isChecked());
  // Pressing the chosen segment neither clears it nor reports again.
  click(segments.segment(1));  // already selected
  EXPECT_EQ(changes.count(), 1);

  segments.segment(0)->setFocus(Qt::TabFocusReason);
  typeKey(&window, Qt::Key_Space);
  EXPECT_EQ(segments.selectedIndex(), 0);
  EXPECT_EQ(changes.count(), 2);

  // From code: no report; bad indexes change nothing.
  segments.setSelectedIndex(1);
  // With two segments the valid indexes are 0 and 1, so 5 and -1 are ignored and the selection
  // stays at 1.
  segments.setSelectedIndex(5);
  segments.setSelectedIndex(-1);
  EXPECT_EQ(segments.selectedIndex(), 1);
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(segments.segment(2), nullptr);
}

}  // namespace
}  // namespace mosalint
