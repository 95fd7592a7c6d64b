/*
 * Checks a bar that shows the drawing options it is given and reports requested changes without
 * applying them. Toggles send a complete ToolOptions value, while the two size buttons send a
 * command id. The fixture records both, and a test plays the owner's part by passing the changed
 * options back through setInput().
 */
#include "app/panels/tool_options_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <vector>

#include "app/widgets/icon_button.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;

// The constructor turns on the four kinds of option and shows the bar, so a test can click at
// once. Tests change m_input and send it again, which leaves the fields they don't touch as they
// were.
class ToolOptionsBarTest : public ::testing::Test {
 protected:
  ToolOptionsBarTest() {
    m_bar = std::make_unique<ToolOptionsBar>(
        testing::testTheme(),
        ToolOptionsBarActions{[this](const ToolOptions& options) { m_changes.push_back(options); },
                              [this](CommandId command) { m_commands.push_back(command); }});
    m_input.shown =
        ToolOptionKinds{.brush = true, .fill = true, .pixelPerfect = true, .mirror = true};
    m_input.smallerBrush = CommandRecord{&commandInfo(CommandId::SmallerBrush), true, false};
    m_input.largerBrush = CommandRecord{&commandInfo(CommandId::LargerBrush), true, false};
    m_bar->setInput(m_input);
    testing::showActive(*m_bar, QSize(600, ToolOptionsBar::kHeight));
  }

  std::unique_ptr<ToolOptionsBar> m_bar;
  ToolOptionsBarInput m_input;
  std::vector<ToolOptions> m_changes;
  std::vector<CommandId> m_commands;
};

// Each toggle reports the whole new value; the bar keeps showing its input until it is given
// another, so it never shows an option the tools do not have.
TEST_F(ToolOptionsBarTest, TogglesReportTheNewOptionsAndShowTheInput) {
  // Pairs a button accessor, held as a member function pointer, with the options its click must
  // report. Each expected value differs from the defaults in one field, so a toggle that disturbed
  // another option would fail.
  struct Case {
    IconButton* (ToolOptionsBar::*button)() const;
    ToolOptions expected;
  };
  ToolOptions round;
  round.brushShape = BrushShape::Round;
  ToolOptions filled;
  filled.filled = true;
  ToolOptions pixelPerfect;
  pixelPerfect.pixelPerfect = true;
  ToolOptions vertical;
  vertical.mirrorVertical = true;
  ToolOptions horizontal;
  horizontal.mirrorHorizontal = true;
  const Case cases[] = {
      {&ToolOptionsBar::roundButton, round},
      {&ToolOptionsBar::filledButton, filled},
      {&ToolOptionsBar::pixelPerfectButton, pixelPerfect},
      {&ToolOptionsBar::mirrorVerticalButton, vertical},
      {&ToolOptionsBar::mirrorHorizontalButton, horizontal},
  };
  for (const Case& c : cases) {
    m_changes.clear();
    IconButton* button = (m_bar.get()->*c.button)();
    SCOPED_TRACE(button->objectName().toStdString());
    clickOn(button);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_TRUE(m_changes.front() == c.expected);
    // The click alone must not check the button. It becomes checked once the reported options come
    // back as input.
    EXPECT_FALSE(button->isChecked());
    ToolOptionsBarInput changed = m_input;
    changed.options = c.expected;
    m_bar->setInput(changed);
    EXPECT_TRUE(button->isChecked());
    // Restores the default options, so the next case reports its own change and not the previous
    // one as well.
    m_bar->setInput(m_input);
  }
  // Choosing what is already chosen reports nothing.
  m_changes.clear();
  // Square and outline are what the default options stand for, so these clicks ask for no change.
  clickOn(m_bar->squareButton());
  clickOn(m_bar->outlineButton());
  EXPECT_TRUE(m_changes.empty());
}

TEST_F(ToolOptionsBarTest, TheSizeButtonsRunTheirCommandsAndNameTheirKeys) {
  m_input.options.brushSize = 7;
  // Disabling one command shows that its state reaches the button: of the two clicks below, the
  // one on the larger button leaves no entry.
  m_input.largerBrush.enabled = false;
  m_bar->setInput(m_input);
  EXPECT_EQ(m_bar->sizeLabel()->text(), "Size 7");
  EXPECT_EQ(m_bar->smallerButton()->toolTip(), "Smaller Brush ([)");
  EXPECT_EQ(m_bar->largerButton()->toolTip(), "Larger Brush (])");
  EXPECT_FALSE(m_bar->largerButton()->isEnabled());
  clickOn(m_bar->smallerButton());
  clickOn(m_bar->largerButton());
  EXPECT_EQ(m_commands, std::vector<CommandId>{CommandId::SmallerBrush});
}

TEST_F(ToolOptionsBarTest, OnlyTheToolsOwnOptionsShow) {
  m_input.shown = ToolOptionKinds{};
  m_bar->setInput(m_input);
  // isVisible() also needs the parents to be shown, which the fixture has seen to; a false here
  // therefore comes from the option kinds.
  for (IconButton* button : {m_bar->smallerButton(), m_bar->roundButton(), m_bar->filledButton(),
                             m_bar->pixelPerfectButton(), m_bar->mirrorVerticalButton()})
    EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
  m_input.shown.mirror = true;
  m_bar->setInput(m_input);
  EXPECT_TRUE(m_bar->mirrorVerticalButton()->isVisible());
  EXPECT_TRUE(m_bar->mirrorHorizontalButton()->isVisible());
  EXPECT_FALSE(m_bar->filledButton()->isVisible());
}

}  // namespace
}  // namespace mosalint
