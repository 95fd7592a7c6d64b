/*
 * Checks a tool panel in its two forms, a collapsible sidebar and a strip across the top. The
 * panel gets its whole state as one ToolPanelInput and reports clicks through four callbacks,
 * which the fixture records. A test builds an input, passes it to show() once, then edits it and
 * uses apply(), which also ends animations so that final sizes can be read. Clicks change nothing
 * on screen until a new input says so.
 */
#include "app/panels/tool_panel.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QScrollBar>
#include <map>
#include <vector>

#include "app/widgets/count_badge.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/material_paint.h"
#include "app/widgets/scroll_strip.h"
#include "app/widgets/tool_chip.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::click;
using testing::clickAt;
using testing::PaintCounter;
using testing::settle;
using testing::showActive;
using testing::testTheme;

// The editor's six tools as the panel gets them, the pencil current.
std::vector<CommandRecord> editorTools() {
  std::vector<CommandRecord> tools;
  // The order of this list is the order of the chips on screen, and the tests use its indexes to
  // match chips with tools. The records hold the address of the shared command info, not a copy.
  for (CommandId id :
       {CommandId::SelectPencil, CommandId::SelectEraser, CommandId::SelectBucketFill,
        CommandId::SelectEyedropper, CommandId::SelectPan, CommandId::SelectShift})
    tools.push_back(CommandRecord{&commandInfo(id), true, id == CommandId::SelectPencil});
  return tools;
}

// Makes the tool current as the editor's records say it.
void select(ToolPanelInput& input, CommandId current) {
  // Sets the flag on every record, so the former tool is cleared in the same pass. An id that is
  // not in the list leaves no tool current.
  for (CommandRecord& tool : input.tools)
    tool.checked = tool.id() == current;
}

// The history fields and isCollapsed keep their defaults. The test of the starting state relies on
// this for its disabled undo and redo buttons.
ToolPanelInput desktopInput() {
  ToolPanelInput input;
  input.tools = editorTools();
  input.axis = Qt::Vertical;
  input.collapsible = true;
  return input;
}

// Leaves collapsible at its default; the test of the strip sets it on purpose to show that the
// axis overrules it.
ToolPanelInput mobileInput() {
  ToolPanelInput input;
  input.tools = editorTools();
  input.axis = Qt::Horizontal;
  return input;
}

// The panel at the left of a shown window, as the desktop arrangement places it.
class ToolPanelTest : public ::testing::Test {
 protected:
  // The window owns the layout and, after addWidget(), the panel as well. The stretch takes the
  // spare width, so the panel keeps its own width at the left and tests can read it directly. The
  // callbacks are given by position: select, undo, redo, toggle.
  ToolPanelTest() {
    auto* layout = new QHBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new ToolPanel(
        testTheme(), {[this](CommandId id) { m_selected.push_back(id); }, [this] { ++m_undos; },
                      [this] { ++m_redos; }, [this] { ++m_toggles; }});
    layout->addWidget(m_panel);
    layout->addStretch(1);
  }

  // The input goes in before the window is shown, so the first layout already has the chips and
  // buttons to place.
  void show(const ToolPanelInput& input, QSize size = QSize(800, 600)) {
    m_panel->setInput(input);
    showActive(m_window, size);
  }

  // Ends running animations before the sizes are read. Tests that look at the state in between
  // call setInput() on the panel themselves.
  void apply(const ToolPanelInput& input) {
    m_panel->setInput(input);
    m_panel->finishAnimations();
    settle();
  }

  // The chip's box centre, where a click lands on it.
  static QPointF boxCentre(ToolChip* chip) { return QRectF(chip->boxRect()).center(); }

  QWidget m_window;
  // Owned by m_window; the fixture must not delete it.
  ToolPanel* m_panel;
  std::vector<CommandId> m_selected;
  int m_undos = 0;
  int m_redos = 0;
  int m_toggles = 0;
};

TEST_F(ToolPanelTest, AtStartBothHistoryButtonsAreDisabledWithoutBadges) {
  show(desktopInput());
  for (IconButton* button : {m_panel->undoButton(), m_panel->redoButton()}) {
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->badgeCount(), 0);
    // Either form is accepted for a count of zero: no badge made yet, or one that is hidden.
    EXPECT_TRUE(button->badge() == nullptr || !button->badge()->isVisible());
  }
  EXPECT_EQ(m_panel->undoButton()->toolTip(), "Undo");
  EXPECT_EQ(m_panel->redoButton()->toolTip(), "Redo");
  EXPECT_EQ(m_panel->undoButton()->iconName(), "undo");
  EXPECT_EQ(m_panel->redoButton()->iconName(), "redo");
  EXPECT_EQ(m_panel->undoButton()->iconPixelSize(), 20);
}

TEST_F(ToolPanelTest, BadgesShowTheHistoryDepths) {
  ToolPanelInput input = desktopInput();
  show(input);
  struct Step {
    const char* what;
    bool canUndo, canRedo;
    int undoCount, redoCount;
  };
  // The steps run on one panel in sequence, so badges must also disappear when a count returns to
  // zero, as undo does in the second step. The panel is handed the numbers and does no counting;
  // the 50 for sixty strokes is the limit as its owner would report it.
  const Step steps[] = {
      {"one stroke", true, false, 1, 0}, {"undo", false, true, 0, 1},
      {"redo", true, false, 1, 0},       {"sixty strokes, bounded history", true, false, 50, 0},
      {"two undos", true, true, 48, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    input.canUndo = s.canUndo;
    input.canRedo = s.canRedo;
    input.undoCount = s.undoCount;
    input.redoCount = s.redoCount;
    apply(input);
    for (auto [button, enabled, count] :
         {std::tuple{m_panel->undoButton(), s.canUndo, s.undoCount},
          std::tuple{m_panel->redoButton(), s.canRedo, s.redoCount}}) {
      EXPECT_EQ(button->isEnabled(), enabled);
      CountBadge* badge = button->badge();
      if (count == 0) {
        EXPECT_TRUE(badge == nullptr || !badge->isVisible());
      } else {
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->text(), QString::number(count));
        // Over the button's top-right corner.
        EXPECT_TRUE(badge->geometry().contains(button->geometry().topRight()));
      }
    }
  }
}

TEST_F(ToolPanelTest, DisabledHistoryButtonsIgnoreClicks) {
  ToolPanelInput input = desktopInput();
  show(input);
  click(m_panel->undoButton());
  click(m_panel->redoButton());
  EXPECT_EQ(m_undos, 0);
  EXPECT_EQ(m_redos, 0);
  // Enabling undo alone shows that the two buttons are independent: the redo click right after it
  // must still be ignored.
  input.canUndo = true;
  input.undoCount = 1;
  apply(input);
  click(m_panel->undoButton());
  click(m_panel->redoButton());
  EXPECT_EQ(m_undos, 1);
  EXPECT_EQ(m_redos, 0);
  input.canRedo = true;
  input.redoCount = 1;
  apply(input);
  click(m_panel->redoButton());
  EXPECT_EQ(m_redos, 1);
}

// The colour of the button's left border, painted over white.
QColor leftBorder(IconButton* button) {
  // The white image stands in for what lies behind the button. Rendering without the window
  // background flag keeps Qt from filling it first, so a see-through border mixes with white.
  // Column 0 at half height is on the left border and clear of the corners.
  QImage image(button->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image.pixelColor(0, button->height() / 2);
}

// Allows each channel to differ by 3, since blending and rounding seldom hit a computed colour
// exactly. Alpha is not compared.
void expectNear(const QColor& actual, const QColor& expected) {
  EXPECT_NEAR(actual.red(), expected.red(), 3);
  EXPECT_NEAR(actual.green(), expected.green(), 3);
  EXPECT_NEAR(actual.blue(), expected.blue(), 3);
}

TEST_F(ToolPanelTest, DisabledHistoryButtonsFadeToThirtyPercentWithAFainterBorder) {
  ToolPanelInput input = desktopInput();
  input.canUndo = true;
  input.undoCount = 1;
  show(input);
  // The enabled button is expected in the full outline colour. The disabled one has a different,
  // fainter colour to begin with, shown at 30 percent: over white, a channel of 205 would come out
  // as 255 - 0.3 x 50 = 240.
  expectNear(leftBorder(m_panel->undoButton()), testTheme().outline());
  expectNear(leftBorder(m_panel->redoButton()),
             material::mix(Qt::white, testTheme().outlineVariant(), 0.30));
}

TEST_F(ToolPanelTest, ChipsShowTheirToolsAndReportClicks) {
  ToolPanelInput input = desktopInput();
  select(input, CommandId::SelectEraser);
  show(input);
  const std::vector<CommandRecord> tools = editorTools();
  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(m_panel->chips().size(), tools.size());
  const std::map<CommandId, QString> toolTips = {{CommandId::SelectPencil, "Pencil (P)"},
                                                 {CommandId::SelectEraser, "Eraser (E)"},
                                                 {CommandId::SelectBucketFill, "Bucket Fill (B)"},
                                                 {CommandId::SelectEyedropper, "Eyedropper (I)"},
                                                 {CommandId::SelectPan, "Pan (H)"},
                                                 {CommandId::SelectShift, "Shift (M)"}};
  // Starts below zero so that a first chip at y = 0 passes the strict comparison.
  int previousTop = -1;
  for (size_t i = 0; i < tools.size(); ++i) {
    ToolChip* chip = m_panel->chips()[i];
    // Access by position and by id must lead to the same widget.
    EXPECT_EQ(chip, m_panel->chip(tools[i].id()));
    EXPECT_EQ(chip->toolTip(), toolTips.at(tools[i].id()));
    EXPECT_EQ(chip->iconName(), tools[i].info->icon.toStdString());
    EXPECT_EQ(chip->isSelected(), tools[i].id() == CommandId::SelectEraser);
    // In panel order, top to bottom.
    EXPECT_GT(chip->y(), previousTop);
    previousTop = chip->y();
  }
  clickAt(m_panel->chip(CommandId::SelectBucketFill),
          boxCentre(m_panel->chip(CommandId::SelectBucketFill)));
  EXPECT_EQ(m_selected, std::vector<CommandId>{CommandId::SelectBucketFill});
  // The panel shows its input, not its own idea of the selection.
  EXPECT_TRUE(m_panel->chip(CommandId::SelectEraser)->isSelected());
  EXPECT_FALSE(m_panel->chip(CommandId::SelectBucketFill)->isSelected());
  // The owner's side of the exchange: the click reported bucket fill, and the selection moves when
  // the input names it.
  select(input, CommandId::SelectBucketFill);
  apply(input);
  EXPECT_FALSE(m_panel->chip(CommandId::SelectEraser)->isSelected());
  EXPECT_TRUE(m_panel->chip(CommandId::SelectBucketFill)->isSelected());
}

TEST_F(ToolPanelTest, SidebarCollapsesToIconsKeepingTooltips) {
  ToolPanelInput input = desktopInput();
  show(input);
  EXPECT_EQ(m_panel->width(), 72);
  IconButton* collapse = m_panel->collapseButton();
  ASSERT_NE(collapse, nullptr);
  EXPECT_EQ(collapse->toolTip(), "Collapse sidebar");
  EXPECT_EQ(collapse->iconName(), "chevron_left");
  for (ToolChip* chip : m_panel->chips()) {
    EXPECT_EQ(chip->boxRect().size(), QSize(56, 48));
    EXPECT_FALSE(chip->shownName().isEmpty());
  }
  EXPECT_EQ(m_panel->chip(CommandId::SelectPan)->shownName(), "Pan");

  click(collapse);
  EXPECT_EQ(m_toggles, 1);
  EXPECT_EQ(m_panel->width(), 72);  // the editor decides; the panel waits for its input

  input.isCollapsed = true;
  // Sent without apply(), because the button's tool tip and icon must switch at once, while the
  // width is still to be animated.
  m_panel->setInput(input);
  EXPECT_EQ(m_panel->collapseButton()->toolTip(), "Expand sidebar");
  EXPECT_EQ(m_panel->collapseButton()->iconName(), "chevron_right");
  // The change is animated; at its end the sidebar is 48 wide with icon-only chips.
  m_panel->finishAnimations();
  settle();
  EXPECT_EQ(m_panel->width(), 48);
  for (ToolChip* chip : m_panel->chips()) {
    EXPECT_EQ(chip->boxRect().size(), QSize(36, 36));
    // A collapsed chip shows no name, which makes the tool tip checked below the place where the
    // name can still be read.
    EXPECT_TRUE(chip->shownName().isEmpty());
    EXPECT_LE(chip->geometry().right(), 48);
  }
  EXPECT_EQ(m_panel->chip(CommandId::SelectBucketFill)->toolTip(), "Bucket Fill (B)");
  // The badge sticks out past the button by kOverhang. In a 48-pixel panel the last pixel is 47,
  // so button and overhang together must end there or the badge would be cut.
  EXPECT_LE(m_panel->undoButton()->geometry().right() + CountBadge::kOverhang, 47);

  input.isCollapsed = false;
  apply(input);
  EXPECT_EQ(m_panel->width(), 72);
  EXPECT_EQ(m_panel->collapseButton()->toolTip(), "Collapse sidebar");
}

TEST_F(ToolPanelTest, CollapseIsAnimatedOverAFewFrames) {
  ToolPanelInput input = desktopInput();
  show(input);
  input.isCollapsed = true;
  m_panel->setInput(input);
  // Nothing has jumped yet: the width moves with the animation's frames.
  EXPECT_EQ(m_panel->width(), 72);
  // No events have run since setInput(), so no animation frame can have come yet: the amount is
  // still 0.0, fully expanded. It reaches 1.0 when the animation is ended.
  EXPECT_EQ(m_panel->chip(CommandId::SelectPencil)->collapseAmount(), 0.0);
  m_panel->finishAnimations();
  EXPECT_EQ(m_panel->chip(CommandId::SelectPencil)->collapseAmount(), 1.0);
}

TEST_F(ToolPanelTest, WithoutTheToggleThereIsNoCollapseButton) {
  ToolPanelInput input = desktopInput();
  input.collapsible = false;
  show(input);
  EXPECT_EQ(m_panel->collapseButton(), nullptr);
  // Looks for the widget by its object name too, so a button that was made but is not given out by
  // the accessor would be found.
  EXPECT_TRUE(m_panel->findChildren<IconButton*>("toolPanel.collapse").isEmpty());
}

TEST_F(ToolPanelTest, HorizontalStripHasNoCollapseButtonAndShowsNames) {
  ToolPanelInput input = mobileInput();
  input.collapsible = true;  // ignored across the top
  input.isCollapsed = true;  // likewise
  show(input);
  EXPECT_EQ(m_panel->collapseButton(), nullptr);
  EXPECT_TRUE(m_panel->findChildren<QWidget*>("toolPanel.collapse").isEmpty());
  EXPECT_EQ(m_panel->height(), 68);
  // Starts below zero for the same reason as in the sidebar test: the first chip may stand at x =
  // 0.
  int previousLeft = -1;
  for (ToolChip* chip : m_panel->chips()) {
    SCOPED_TRACE(chip->text().toStdString());
    // At least 56 wide, and as wide as the whole name needs: none is cut ("Eyedropper").
    EXPECT_GE(chip->boxRect().width(), 56);
    EXPECT_EQ(chip->form(), ToolChip::Form::Horizontal);
    EXPECT_EQ(chip->shownName(), chip->text());
    // In the other weight too (bold when selected), in the same box.
    const QSize box = chip->boxRect().size();
    // Bold text is wider than normal text, so the box must have room for both weights. Otherwise
    // choosing a tool would cut its name or shift the chips after it. The second flip puts the
    // selection back.
    chip->setSelected(!chip->isSelected(), false);
    EXPECT_EQ(chip->shownName(), chip->text());
    EXPECT_EQ(chip->boxRect().size(), box);
    chip->setSelected(!chip->isSelected(), false);
    EXPECT_GT(chip->x(), previousLeft);
    previousLeft = chip->x();
  }
  // A short name gets the minimum width, which shows that the chips are sized one by one and not
  // to the longest name.
  EXPECT_EQ(m_panel->chip(CommandId::SelectPencil)->boxRect().width(), 56);
  // Undo, redo, then the chips, left to right.
  EXPECT_LT(m_panel->undoButton()->x(), m_panel->redoButton()->x());
  // The chips may sit inside the scrolling part while the history buttons do not, so x() values
  // would refer to different parents. Mapping both to the panel makes them comparable.
  const auto leftInPanel = [this](QWidget* widget) { return widget->mapTo(m_panel, QPoint()).x(); };
  EXPECT_LT(leftInPanel(m_panel->redoButton()), leftInPanel(m_panel->chips().front()));
  EXPECT_EQ(m_panel->chip(CommandId::SelectPencil)->shownName(), "Pencil");
}

TEST_F(ToolPanelTest, LongNamesAreCutWithAnEllipsis) {
  ToolPanelInput input = desktopInput();
  // Static because the record keeps a pointer to it, which must stay valid as long as the panel
  // may read it. It reuses the id of the shift tool, so a look-up by id would not single it out;
  // the test takes the last chip instead.
  static const CommandInfo longName{
      CommandId::SelectShift, "Shift", "Wrap-around Shift", "open_with", {QKeySequence(Qt::Key_M)}};
  input.tools.push_back(CommandRecord{&longName, true, false});
  show(input);
  const QString shown = m_panel->chips().back()->shownName();
  // U+2026 is the single ellipsis character, not three dots. The tool tip still gives the whole
  // name with its key.
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_EQ(m_panel->chips().back()->toolTip(), "Wrap-around Shift (M)");
}

TEST_F(ToolPanelTest, NarrowStripScrollsSideways) {
  // Six chips of at least 56 pixels need 336 or more, so a width of 220 is certain to overflow.
  show(mobileInput(), QSize(220, 300));
  ASSERT_EQ(m_panel->width(), 220);
  auto* strip = m_panel->findChild<ScrollStrip*>();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->overflows());
  EXPECT_TRUE(strip->fadesAtEnd());
  EXPECT_FALSE(strip->fadesAtStart());
  // A value of 120 is one notch of a usual wheel. After it there are chips hidden on the left, so
  // the fade at the start must appear.
  testing::wheel(strip->viewport(), QPointF(50, 30), -120);
  EXPECT_GT(strip->horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(strip->fadesAtStart());
  // Tab brings the last chip into view.
  ToolChip* last = m_panel->chips().back();
  // Scrolls back to the start, so that the last chip is out of view again and the wheel step
  // cannot be what shows it.
  strip->horizontalScrollBar()->setValue(0);
  m_panel->chips()[m_panel->chips().size() - 2]->setFocus(Qt::TabFocusReason);
  testing::typeKey(&m_window, Qt::Key_Tab);
  ASSERT_TRUE(last->hasFocus());
  // The rectangle is in the viewport's coordinates, and contains() needs the whole chip inside it;
  // a chip half in view is not enough.
  const QRect shown = QRect(last->mapTo(strip->viewport(), QPoint(0, 0)), last->size());
  EXPECT_TRUE(strip->viewport()->rect().contains(shown));
}

TEST_F(ToolPanelTest, UnchangedInputTouchesNothingAndACountOnlyItsBadge) {
  ToolPanelInput input = desktopInput();
  // Both counts are above zero so that both badges exist; the paint counters below are attached to
  // them.
  input.canUndo = true;
  input.undoCount = 3;
  input.canRedo = true;
  input.redoCount = 2;
  show(input);
  // A copy, so that the later comparison shows the panel has kept its chip widgets and did not
  // build new ones.
  const std::vector<ToolChip*> chips = m_panel->chips();
  IconButton* undo = m_panel->undoButton();
  IconButton* redo = m_panel->redoButton();
  // The counters are held through pointers, so they stay at one address while the vector grows.
  std::vector<std::unique_ptr<PaintCounter>> chipPaints;
  for (ToolChip* chip : chips)
    chipPaints.push_back(std::make_unique<PaintCounter>(chip));
  PaintCounter undoBadgePaints(undo->badge());
  PaintCounter redoBadgePaints(redo->badge());
  PaintCounter redoPaints(redo);
  PaintCounter panelPaints(m_panel);

  // A pencil stroke's rebuilds: the same input again and again.
  for (int i = 0; i < 5; ++i)
    m_panel->setInput(input);
  settle();
  for (const auto& paints : chipPaints)
    EXPECT_EQ(paints->count(), 0);
  EXPECT_EQ(undoBadgePaints.count(), 0);
  EXPECT_EQ(redoPaints.count(), 0);
  EXPECT_EQ(panelPaints.count(), 0);

  // Changes one number. The undo badge has to be painted again, while the chips, the redo button
  // and its badge must stay untouched. Counters run on from the first part, so zero here covers
  // both parts.
  input.undoCount = 4;
  m_panel->setInput(input);
  settle();
  EXPECT_EQ(m_panel->chips(), chips);
  EXPECT_EQ(m_panel->undoButton(), undo);
  EXPECT_EQ(undo->badge()->text(), "4");
  EXPECT_GE(undoBadgePaints.count(), 1);
  for (const auto& paints : chipPaints)
    EXPECT_EQ(paints->count(), 0);
  EXPECT_EQ(redoBadgePaints.count(), 0);
  EXPECT_EQ(redoPaints.count(), 0);
}

TEST_F(ToolPanelTest, ChangingTheAxisRebuildsTheOtherForm) {
  show(desktopInput());
  const std::vector<ToolChip*> before = m_panel->chips();
  ToolPanelInput input = mobileInput();
  select(input, CommandId::SelectPan);
  input.canUndo = true;
  input.undoCount = 7;
  // Axis, selection and history change in a single input. The rebuilt form must take over the
  // other values too, not just the new direction.
  apply(input);
  EXPECT_EQ(m_panel->collapseButton(), nullptr);
  ASSERT_EQ(m_panel->chips().size(), 6u);
  EXPECT_EQ(m_panel->chips().front()->form(), ToolChip::Form::Horizontal);
  EXPECT_TRUE(m_panel->chip(CommandId::SelectPan)->isSelected());
  EXPECT_EQ(m_panel->undoButton()->badge()->text(), "7");
  EXPECT_TRUE(m_panel->undoButton()->isEnabled());
  // Back to the sidebar, collapsed as the editor remembers it.
  input = desktopInput();
  input.isCollapsed = true;
  apply(input);
  EXPECT_EQ(m_panel->width(), 48);
  // The sidebar comes back collapsed straight from the input, without the collapse button having
  // been clicked.
  EXPECT_TRUE(m_panel->chip(CommandId::SelectPencil)->isCollapsed());
  EXPECT_EQ(m_panel->collapseButton()->toolTip(), "Expand sidebar");
}

TEST_F(ToolPanelTest, ShortWindowScrollsTheSidebar) {
  // Six chip boxes of 48 pixels need 288, so a window 240 high cannot hold the column, even before
  // the history buttons are counted.
  show(desktopInput(), QSize(800, 240));
  auto* strip = m_panel->findChild<ScrollStrip*>();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->overflows());
  testing::wheel(strip->viewport(), QPointF(30, 100), -120);
  EXPECT_GT(strip->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace mosalint
