#include "app/panels/top_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/widgets/icon_button.h"
#include "app/widgets/scroll_strip.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::click;
using testing::settle;
using testing::showActive;
using testing::testTheme;

struct Expected {
  CommandId which;
  const char* objectName;
  const char* toolTip;
  const char* icon;
};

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
  TopBarTest() {
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The editor's buttons: the file commands, then the two about the editor.
    const TopBarGroups groups = {
        {CommandId::NewCanvas, CommandId::SaveProject, CommandId::LoadProject,
         CommandId::ImportImage, CommandId::ExportPng},
        {CommandId::CheckerboardSettings, CommandId::About}};
    m_bar = new TopBar(testTheme(), groups, {[this](CommandId b) { m_pressed.push_back(b); }});
    layout->addWidget(m_bar);
    layout->addStretch(1);
  }

  QWidget m_window;
  TopBar* m_bar;
  std::vector<CommandId> m_pressed;
};

TEST_F(TopBarTest, SevenButtonsInOrderWithTheirIconsAndTooltips) {
  showActive(m_window, QSize(900, 400));
  EXPECT_EQ(m_bar->height(), 48);
  const QList<IconButton*> found = m_bar->findChildren<IconButton*>();
  ASSERT_EQ(found.size(), 7);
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
  std::vector<CommandId> all;
  for (const Expected& e : kExpected)
    all.push_back(e.which);
  EXPECT_EQ(m_pressed, all);
}

TEST_F(TopBarTest, DisabledButtonsIgnoreClicks) {
  showActive(m_window, QSize(900, 400));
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
  EXPECT_EQ(m_pressed, (std::vector<CommandId>{CommandId::NewCanvas, CommandId::LoadProject,
                                               CommandId::ImportImage, CommandId::ExportPng,
                                               CommandId::CheckerboardSettings}));
  EXPECT_FALSE(m_bar->button(CommandId::SaveProject)->isEnabled());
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
  const auto shownInRow = [&](QWidget* w) {
    const QRect box(w->mapTo(row->viewport(), QPoint(0, 0)), w->size());
    return row->viewport()->rect().contains(box);
  };
  EXPECT_FALSE(shownInRow(about));
  // The plain wheel scrolls sideways.
  testing::wheel(row->viewport(), QPointF(50, 20), -120 * 10);
  EXPECT_EQ(row->horizontalScrollBar()->value(), row->horizontalScrollBar()->maximum());
  EXPECT_TRUE(shownInRow(about));
  click(about);
  EXPECT_EQ(m_pressed, std::vector<CommandId>{CommandId::About});
  // And Tab brings a focused button into view.
  row->horizontalScrollBar()->setValue(0);
  m_bar->button(CommandId::CheckerboardSettings)->setFocus(Qt::TabFocusReason);
  testing::typeKey(&m_window, Qt::Key_Tab);
  ASSERT_TRUE(about->hasFocus());
  EXPECT_TRUE(shownInRow(about));
}

}  // namespace
}  // namespace mosalint
