/*
 * Puts a TopBar in a plain window and drives it with clicks, wheel turns and keys. What the bar
 * does comes back through one callback, which appends the pressed command to a list that the tests
 * compare with the expected sequence. A table of buttons gives both the order to look for and the
 * order to click in, so it has to agree with the groups the first fixture hands to the bar. The
 * second fixture replaces that bar with one that has a More menu and keeps the same window and
 * list. The window must be shown and active before input is sent to it.
 */
#include "app/panels/top_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/widgets/icon_button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/scroll_strip.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::click;
using testing::settle;
using testing::showActive;
using testing::testTheme;

// One button as the bar must present it. The object name has to lead to the same widget as the
// command does.
struct Expected {
  CommandId which;
  const char* objectName;
  const char* toolTip;
  const char* icon;
};

// The rows run left to right across both groups of the fixture's bar. The first test checks
// positions in this order, and the literal result in the disabled-buttons test also relies on
// clicks being sent in it.
const Expected kExpected[] = {
    {CommandId::NewCanvas, "topBar.NewCanvas", "New Canvas", "add_photo_alternate"},
    {CommandId::SaveProject, "topBar.SaveProject", "Save Project", "save"},
    {CommandId::LoadProject, "topBar.LoadProject", "Load Project", "folder_open"},
    {CommandId::ImportImage, "topBar.ImportImage", "Import Image", "image"},
    {CommandId::ExportPng, "topBar.ExportPng", "Export PNG", "download"},
    {CommandId::CheckerboardSettings, "topBar.CheckerboardSettings", "Checkerboard Settings",
     "grid_on"},
    {CommandId::About, "topBar.About", "About", "info_outline"},
};

class TopBarTest : public ::testing::Test {
 protected:
  // Builds the window but does not show it, so that a test can choose a wide or a narrow size
  // first.
  TopBarTest() {
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The editor's buttons: the file commands, then the two about the editor.
    const TopBarGroups groups = {
        {CommandId::NewCanvas, CommandId::SaveProject, CommandId::LoadProject,
         CommandId::ImportImage, CommandId::ExportPng},
        {CommandId::CheckerboardSettings, CommandId::About}};
    // The empty third argument means no commands for a More menu, so this bar has just its seven
    // buttons.
    m_bar = new TopBar(testTheme(), groups, {}, {[this](CommandId b) { m_pressed.push_back(b); }});
    // The layout makes the window the bar's parent, so the window deletes the bar and the fixture
    // needs no destructor.
    layout->addWidget(m_bar);
    layout->addStretch(1);
  }

  QWidget m_window;
  TopBar* m_bar;
  // Presses in order, repeats included. Nothing clears the list during a test, so later
  // expectations still see the earlier presses.
  std::vector<CommandId> m_pressed;
};

TEST_F(TopBarTest, SevenButtonsInOrderWithTheirIconsAndTooltips) {
  showActive(m_window, QSize(900, 400));
  EXPECT_EQ(m_bar->height(), 48);
  // The search goes through nested children too, so an extra icon button anywhere in the bar would
  // raise the count above seven.
  const QList<IconButton*> found = m_bar->findChildren<IconButton*>();
  ASSERT_EQ(found.size(), 7);
  // Starting at -1 lets a first button at x = 0 pass the strict comparison.
  int previousRight = -1;
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.toolTip);
    IconButton* button = m_bar->button(e.which);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(m_bar->findChild<IconButton*>(e.objectName), button);
    EXPECT_EQ(button->toolTip(), e.toolTip);
    EXPECT_EQ(button->iconName(), e.icon);
    EXPECT_EQ(button->iconPixelSize(), 20);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isVisible());
    // Left to right in this order, inside the bar's height.
    EXPECT_GT(button->x(), previousRight);
    // QRect::right() is x + width - 1, so buttons that touch still pass: one at x = 4 and 40 wide
    // ends at 43, and the next may start at 44.
    previousRight = button->geometry().right();
    EXPECT_LE(button->height(), 48);
  }
  auto* title = m_bar->findChild<QLabel*>("topBar.title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Mosalint");
}

TEST_F(TopBarTest, AClickReportsItsButton) {
  showActive(m_window, QSize(900, 400));
  for (const Expected& e : kExpected)
    click(m_bar->button(e.which));
  // One press per row in click order, so a missing, doubled or swapped report makes the lists
  // differ.
  std::vector<CommandId> all;
  for (const Expected& e : kExpected)
    all.push_back(e.which);
  EXPECT_EQ(m_pressed, all);
}

TEST_F(TopBarTest, DisabledButtonsIgnoreClicks) {
  showActive(m_window, QSize(900, 400));
  // Makes a full input of seven records, disabled just for the commands listed. A record keeps a
  // pointer to the command's info, so that info has to outlive the input.
  const auto inputWithout = [](std::vector<CommandId> disabled) {
    TopBarInput input;
    for (const Expected& e : kExpected) {
      const bool enabled = std::find(disabled.begin(), disabled.end(), e.which) == disabled.end();
      input.buttons.push_back(CommandRecord{&commandInfo(e.which), enabled, false});
    }
    return input;
  };
  m_bar->setInput(inputWithout({CommandId::SaveProject, CommandId::About}));
  for (const Expected& e : kExpected)
    click(m_bar->button(e.which));
  // Seven clicks went out and two hit disabled buttons, which leaves five presses in row order.
  EXPECT_EQ(m_pressed, (std::vector<CommandId>{CommandId::NewCanvas, CommandId::LoadProject,
                                               CommandId::ImportImage, CommandId::ExportPng,
                                               CommandId::CheckerboardSettings}));
  EXPECT_FALSE(m_bar->button(CommandId::SaveProject)->isEnabled());
  // With an empty list the search finds nothing, so all seven records are enabled and the new
  // input has to undo the earlier disabling.
  m_bar->setInput(inputWithout({}));
  click(m_bar->button(CommandId::SaveProject));
  EXPECT_EQ(m_pressed.back(), CommandId::SaveProject);
}

TEST_F(TopBarTest, NarrowWindowScrollsTheRowSoEveryButtonIsReachable) {
  showActive(m_window, QSize(200, 300));
  ScrollStrip* row = m_bar->row();
  EXPECT_TRUE(row->overflows());
  EXPECT_TRUE(row->fadesAtEnd());
  IconButton* about = m_bar->button(CommandId::About);
  // Maps the widget into the viewport's coordinates and asks for the whole rectangle to lie
  // inside, so a button cut off at the edge counts as not shown.
  const auto shownInRow = [&](QWidget* w) {
    const QRect box(w->mapTo(row->viewport(), QPoint(0, 0)), w->size());
    return row->viewport()->rect().contains(box);
  };
  EXPECT_FALSE(shownInRow(about));
  // The plain wheel scrolls sideways.
  testing::wheel(row->viewport(), QPointF(50, 20), -120 * 10);
  // Ten wheel notches are meant to go past the hidden part of the row, so the scroll bar has to
  // stop exactly at its maximum.
  EXPECT_EQ(row->horizontalScrollBar()->value(), row->horizontalScrollBar()->maximum());
  EXPECT_TRUE(shownInRow(about));
  click(about);
  EXPECT_EQ(m_pressed, std::vector<CommandId>{CommandId::About});
  // And Tab brings a focused button into view.
  row->horizontalScrollBar()->setValue(0);
  // This is the button just before About, so a single Tab must move on to About.
  m_bar->button(CommandId::CheckerboardSettings)->setFocus(Qt::TabFocusReason);
  testing::typeKey(&m_window, Qt::Key_Tab);
  // Without the focus on About, its being in view would say nothing about Tab, so the test stops
  // here.
  ASSERT_TRUE(about->hasFocus());
  EXPECT_TRUE(shownInRow(about));
}

// The bar with a More menu of three commands, as the editor makes it.
class TopBarMoreTest : public TopBarTest {
 protected:
  // The base constructor has already put in a bar without More. Deleting it also takes it out of
  // the layout, which leaves the stretch at index 0, so inserting the new bar at 0 places it above
  // the stretch. kMore is ready by now because members are initialized before the constructor's
  // body runs.
  TopBarMoreTest() {
    delete m_bar;
    const TopBarGroups groups = {{CommandId::NewCanvas, CommandId::SaveProject},
                                 {CommandId::CheckerboardSettings, CommandId::About}};
    m_bar =
        new TopBar(testTheme(), groups, kMore, {[this](CommandId b) { m_pressed.push_back(b); }});
    static_cast<QVBoxLayout*>(m_window.layout())->insertWidget(0, m_bar);
    showActive(m_window, QSize(900, 400));
  }

  // Returns null when the click opened no menu, so callers assert on the result before they use
  // it.
  PopupMenu* openByClick() {
    click(m_bar->moreButton());
    return m_bar->openMenu();
  }

  // Two groups, which moreCommands() gives back as one flat list of three in the same order.
  const TopBarGroups kMore = {{CommandId::FitToView, CommandId::ToggleSidebar},
                              {CommandId::SelectPencil}};
};

TEST_F(TopBarMoreTest, MoreIsTheLastButtonAndMakesNoCommandOfItsOwn) {
  // A temporary bar with one command and nothing for More: its single icon button is About. It is
  // gone at the end of this statement.
  EXPECT_EQ(TopBar(testTheme(), {{CommandId::About}}, {}, {}).findChildren<IconButton*>().size(),
            1u)
      << "no More without commands for it";
  IconButton* more = m_bar->moreButton();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(m_bar->findChild<IconButton*>("topBar.More"), more);
  EXPECT_EQ(more->toolTip(), "More");
  EXPECT_EQ(more->iconName(), "more_vert");
  EXPECT_EQ(more->iconPixelSize(), 20);
  EXPECT_GT(more->x(), m_bar->button(CommandId::About)->geometry().right());
  EXPECT_EQ(m_bar->moreCommands(),
            (std::vector<CommandId>{CommandId::FitToView, CommandId::ToggleSidebar,
                                    CommandId::SelectPencil}));
  ASSERT_NE(openByClick(), nullptr);
  // Opening the menu must not reach the callback, since More stands for no command.
  EXPECT_TRUE(m_pressed.empty());
}

TEST_F(TopBarMoreTest, TheMenuShowsEachCommandsRecordInOrder) {
  TopBarInput input;
  for (CommandId command : {CommandId::NewCanvas, CommandId::SaveProject,
                            CommandId::CheckerboardSettings, CommandId::About})
    input.buttons.push_back(CommandRecord{&commandInfo(command), true, false});
  // The records differ in their two flags so that a mix-up shows: they must come back as the
  // fourth and fifth fields of the matching entries below.
  input.more = {CommandRecord{&commandInfo(CommandId::FitToView), true, false},
                CommandRecord{&commandInfo(CommandId::ToggleSidebar), false, false},
                CommandRecord{&commandInfo(CommandId::SelectPencil), true, true}};
  m_bar->setInput(input);
  PopupMenu* menu = openByClick();
  ASSERT_NE(menu, nullptr);
  const std::vector<PopupMenu::Entry> expected = {
      {"Fit to View", "Ctrl+0", "fit_screen", true, false, true},
      {"Collapse sidebar", "", "chevron_left", false, false, false},
      {"Pencil", "P", "edit", true, true, true}};
  EXPECT_EQ(menu->entries(), expected);
  // The menu hangs from the button's right edge.
  const QRect more(m_bar->moreButton()->mapTo(&m_window, QPoint(0, 0)),
                   m_bar->moreButton()->size());
  // More's rectangle was mapped to the window above, so the two right edges can be compared
  // directly.
  EXPECT_EQ(menu->surfaceRect().right(), more.right());
  EXPECT_GT(menu->surfaceRect().top(), more.bottom());

  // A click on the disabled entry does nothing; one on an enabled entry presses its command.
  testing::clickInWindow(&m_window, menu->entryRect(1).center());
  // The menu must also stay open after this click, because the next one uses the same menu.
  EXPECT_TRUE(m_pressed.empty());
  testing::clickInWindow(&m_window, menu->entryRect(2).center());
  EXPECT_EQ(m_pressed, std::vector<CommandId>{CommandId::SelectPencil});
  EXPECT_EQ(m_bar->openMenu(), nullptr);
}

TEST_F(TopBarMoreTest, TheKeyboardReachesTheMenuAndItsCommands) {
  // About is the last button before More, so one Tab is enough to get there.
  m_bar->button(CommandId::About)->setFocus(Qt::TabFocusReason);
  testing::typeKey(&m_window, Qt::Key_Tab);
  ASSERT_TRUE(m_bar->moreButton()->hasFocus());
  testing::typeKey(&m_window, Qt::Key_Space);
  PopupMenu* menu = m_bar->openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->currentIndex(), 0) << "from the keyboard, the first entry is current";
  testing::typeKey(&m_window, Qt::Key_Down);
  testing::typeKey(&m_window, Qt::Key_Return);
  // The menu opened on entry 0 and Down moved to entry 1, which is ToggleSidebar.
  EXPECT_EQ(m_pressed, std::vector<CommandId>{CommandId::ToggleSidebar});
  EXPECT_TRUE(m_bar->moreButton()->hasFocus()) << "the keyboard is back on More";
  EXPECT_TRUE(m_bar->moreButton()->hasVisibleFocus());
  // Escape closes it again without a command.
  testing::typeKey(&m_window, Qt::Key_Return);
  ASSERT_NE(m_bar->openMenu(), nullptr);
  testing::typeKey(&m_window, Qt::Key_Escape);
  EXPECT_EQ(m_bar->openMenu(), nullptr);
  // The one press is still ToggleSidebar from before; Escape added none.
  EXPECT_EQ(m_pressed.size(), 1u);
}

}  // namespace
}  // namespace mosalint
