#include "app/panels/top_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <vector>

#include "app/widgets/icon_button.h"
#include "app/widgets/scroll_strip.h"
#include "widgets/kit_testing.h"

namespace mosalint {
namespace {

using testing::click;
using testing::settle;
using testing::showActive;
using testing::testTheme;

struct Expected {
  TopBarButton which;
  const char* objectName;
  const char* toolTip;
  const char* icon;
};

const Expected kExpected[] = {
    {TopBarButton::NewCanvas, "topBar.NewCanvas", "New Canvas", "add_photo_alternate"},
    {TopBarButton::SaveProject, "topBar.SaveProject", "Save Project", "save"},
    {TopBarButton::LoadProject, "topBar.LoadProject", "Load Project", "folder_open"},
    {TopBarButton::ImportImage, "topBar.ImportImage", "Import Image", "image"},
    {TopBarButton::ExportPng, "topBar.ExportPng", "Export PNG", "download"},
    {TopBarButton::CheckerboardSettings, "topBar.CheckerboardSettings", "Checkerboard Settings",
     "grid_on"},
    {TopBarButton::About, "topBar.About", "About", "info_outline"},
};

class TopBarTest : public ::testing::Test {
 protected:
  TopBarTest() {
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new TopBar(testTheme(), {[this](TopBarButton b) { m_pressed.push_back(b); }});
    layout->addWidget(m_bar);
    layout->addStretch(1);
  }

  QWidget m_window;
  TopBar* m_bar;
  std::vector<TopBarButton> m_pressed;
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
  std::vector<TopBarButton> all;
  for (const Expected& e : kExpected)
    all.push_back(e.which);
  EXPECT_EQ(m_pressed, all);
}

TEST_F(TopBarTest, DisabledButtonsIgnoreClicks) {
  showActive(m_window, QSize(900, 400));
  TopBarInput input;
  input.enabled.fill(true);
  input.enabled[static_cast<size_t>(TopBarButton::SaveProject)] = false;
  input.enabled[static_cast<size_t>(TopBarButton::About)] = false;
  m_bar->setInput(input);
  for (const Expected& e : kExpected)
    click(m_bar->button(e.which));
  EXPECT_EQ(m_pressed,
            (std::vector<TopBarButton>{TopBarButton::NewCanvas, TopBarButton::LoadProject,
                                       TopBarButton::ImportImage, TopBarButton::ExportPng,
                                       TopBarButton::CheckerboardSettings}));
  EXPECT_FALSE(m_bar->button(TopBarButton::SaveProject)->isEnabled());
  input.enabled.fill(true);
  m_bar->setInput(input);
  click(m_bar->button(TopBarButton::SaveProject));
  EXPECT_EQ(m_pressed.back(), TopBarButton::SaveProject);
}

TEST_F(TopBarTest, NarrowWindowScrollsTheRowSoEveryButtonIsReachable) {
  showActive(m_window, QSize(200, 300));
  ScrollStrip* row = m_bar->row();
  EXPECT_TRUE(row->overflows());
  EXPECT_TRUE(row->fadesAtEnd());
  IconButton* about = m_bar->button(TopBarButton::About);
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
  EXPECT_EQ(m_pressed, std::vector<TopBarButton>{TopBarButton::About});
  // And Tab brings a focused button into view.
  row->horizontalScrollBar()->setValue(0);
  m_bar->button(TopBarButton::CheckerboardSettings)->setFocus(Qt::TabFocusReason);
  testing::typeKey(&m_window, Qt::Key_Tab);
  ASSERT_TRUE(about->hasFocus());
  EXPECT_TRUE(shownInRow(about));
}

}  // namespace
}  // namespace mosalint
