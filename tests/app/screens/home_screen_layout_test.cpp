// The editor's face as a user meets it: the arrangement for the window's width, the history
// badges, the collapsible sidebar and the top bar, through real widgets and input events.
#include <gtest/gtest.h>

#include <QTest>

#include "app/panels/frame_panel.h"
#include "app/panels/layers_panel.h"
#include "app/panels/tool_panel.h"
#include "app/panels/top_bar.h"
#include "app/screens/adaptive_layout.h"
#include "app/screens/home_screen.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/count_badge.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/snack_bar.h"
#include "app/widgets/tool_chip.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::click;
using testing::settle;
using testing::testTheme;

// Fixture for tests that need the whole window. The harness it derives from supplies m_screen, and
// the helpers here drive it or read what it shows, so the tests never build panels on their own.
class EditorFaceTest : public testing::EditorHarness {
 protected:
  // Geometry is stale until the layout has run, so settle() follows the resize before a test
  // measures anything. The arrangement tests vary the width and leave the height at its default.
  void resizeTo(int width, int height = 720) {
    m_screen.resize(width, height);
    settle();
  }
  // One tap on a cell in the middle of the grid.
  void stroke() {
    // The viewport is looked up and measured on each call, so the tap lands in the middle after a
    // resize too. Pressing and releasing at the same point makes it a tap, not a drag.
    ZoomPanView* view = m_screen.canvasViewport();
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    testing::press(view, centre);
    testing::release(view, centre);
  }
  // A missing badge and a hidden one both read as an empty string, so a count still held by a
  // hidden badge is not taken for one the user sees.
  static QString badgeText(IconButton* button) {
    const CountBadge* badge = button->badge();
    return badge && badge->isVisible() ? QString::number(badge->count()) : QString();
  }
};

// 800 is the last width of the narrow arrangement and 801 the first of the desktop one. The window
// goes 801, 800, 801, so the switch is checked in both directions on the same screen.
TEST_F(EditorFaceTest, TheArrangementSwitchesBetween800And801) {
  resizeTo(801);
  EXPECT_TRUE(m_screen.adaptiveLayout()->desktop());
  EXPECT_EQ(m_screen.toolPanel()->input().axis, Qt::Vertical);
  EXPECT_EQ(m_screen.toolPanel()->width(), 72);
  EXPECT_NE(m_screen.toolPanel()->collapseButton(), nullptr);
  // Tool sidebar, canvas area, layers column and palette column side by side.
  const QRect viewport(m_screen.canvasViewport()->mapTo(m_screen.body(), QPoint(0, 0)),
                       m_screen.canvasViewport()->size());
  // QRect::right() is left + width - 1: a sidebar 72 wide that starts at 0 ends at 71, so the
  // strict comparison also holds for a viewport that begins right at 72.
  EXPECT_LT(m_screen.toolPanel()->geometry().right(), viewport.left());
  // The viewport takes what the fixed columns leave: 801 less 72 for the tools and 120 for the
  // palette is 609, less the layers column. An extra gap or a changed column width fails here.
  EXPECT_EQ(viewport.width(), 801 - 72 - LayersPanel::kColumnWidth - 120);
  EXPECT_LT(viewport.right(), m_screen.layersPanel()->geometry().left());
  EXPECT_EQ(m_screen.layersPanel()->width(), LayersPanel::kColumnWidth);

  resizeTo(800);
  EXPECT_FALSE(m_screen.adaptiveLayout()->desktop());
  EXPECT_EQ(m_screen.toolPanel()->input().axis, Qt::Horizontal);
  EXPECT_EQ(m_screen.toolPanel()->height(), 68);
  // The strip has no collapse button, so callers must expect null in the narrow arrangement.
  EXPECT_EQ(m_screen.toolPanel()->collapseButton(), nullptr);
  EXPECT_FALSE(m_screen.toolPanel()->input().isCollapsed);
  // Tool strip above the canvas area, across the whole width.
  EXPECT_EQ(m_screen.toolPanel()->width(), 800);
  EXPECT_LE(m_screen.toolPanel()->geometry().bottom(),
            m_screen.canvasViewport()->mapTo(m_screen.body(), QPoint(0, 0)).y());

  resizeTo(801);
  EXPECT_TRUE(m_screen.adaptiveLayout()->desktop());
}

// Follows one stroke through undo and redo, then overfills the history. A count of zero shows no
// badge at all instead of a "0".
TEST_F(EditorFaceTest, HistoryBadgesFollowTheStacks) {
  IconButton* undo = m_screen.toolPanel()->undoButton();
  IconButton* redo = m_screen.toolPanel()->redoButton();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(badgeText(undo), "");
  EXPECT_EQ(badgeText(redo), "");

  stroke();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(badgeText(undo), "1");

  click(undo);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(badgeText(undo), "");
  EXPECT_TRUE(redo->isEnabled());
  EXPECT_EQ(badgeText(redo), "1");

  // The redo brings the undo count back to 1, and 59 more taps make 60 strokes, ten more than the
  // 50 kept. The taps repaint the same cell in the same colour, yet each still counts as an entry.
  click(redo);
  for (int i = 0; i < 59; ++i)
    stroke();
  EXPECT_EQ(badgeText(undo), "50") << "the history bound of a 16 x 16 canvas";
  EXPECT_EQ(badgeText(redo), "");
}

TEST_F(EditorFaceTest, ClickingAChipSelectsItsToolAndTheCanvasKeepsTheKeyboard) {
  m_screen.canvasViewport()->setFocus();
  ToolChip* bucket = m_screen.toolPanel()->chip(CommandId::SelectBucketFill);
  ASSERT_NE(bucket, nullptr);
  EXPECT_EQ(bucket->toolTip(), "Bucket Fill (B)");
  // The click goes to the window at the chip's mapped position, not straight to the chip, so it
  // takes the route of a real click.
  testing::clickInWindow(&m_screen, bucket->mapTo(&m_screen, bucket->rect().center()));
  EXPECT_EQ(m_screen.state().tools().currentId(), CommandId::SelectBucketFill);
  // Nothing gives the focus back after the click, so the change to the eraser shows that tool keys
  // still work at that point.
  testing::typeKey(&m_screen, Qt::Key_E);
  EXPECT_EQ(m_screen.state().tools().currentId(), CommandId::SelectEraser);
}

TEST_F(EditorFaceTest, CollapsingNarrowsTheSidebarTo48AndKeepsTheTooltips) {
  click(m_screen.toolPanel()->collapseButton());
  // The width is animated between 72 and 48; without finishing the animation the test could
  // measure a value in between.
  m_screen.toolPanel()->finishAnimations();
  settle();
  // The flag lives in the view state and not in the panel, which is how it outlasts the narrow
  // arrangement further down.
  EXPECT_TRUE(m_screen.state().view().sidebarCollapsed());
  EXPECT_EQ(m_screen.toolPanel()->width(), 48);
  EXPECT_EQ(m_screen.toolPanel()->collapseButton()->toolTip(), "Expand sidebar");
  EXPECT_EQ(m_screen.toolPanel()->chip(CommandId::SelectPencil)->toolTip(), "Pencil (P)");

  // The mobile strip ignores the flag, and the wide window has it back.
  resizeTo(700);
  EXPECT_FALSE(m_screen.toolPanel()->input().isCollapsed);
  resizeTo(1280);
  m_screen.toolPanel()->finishAnimations();
  EXPECT_TRUE(m_screen.toolPanel()->input().isCollapsed);
  EXPECT_EQ(m_screen.toolPanel()->width(), 48);
}

TEST_F(EditorFaceTest, TopBarButtonsWaitForTheirCommands) {
  TopBar* bar = m_screen.topBar();
  EXPECT_EQ(bar->height(), 48);
  const std::pair<CommandId, CommandId> buttons[] = {
      {CommandId::NewCanvas, CommandId::NewCanvas},
      {CommandId::SaveProject, CommandId::SaveProject},
      {CommandId::LoadProject, CommandId::LoadProject},
      {CommandId::ImportImage, CommandId::ImportImage},
      {CommandId::ExportPng, CommandId::ExportPng},
      {CommandId::CheckerboardSettings, CommandId::CheckerboardSettings},
      {CommandId::About, CommandId::About}};
  // Compares with canRun() instead of a fixed true or false, so the check holds whichever commands
  // the current state allows.
  for (const auto& [button, command] : buttons)
    EXPECT_EQ(bar->button(button)->isEnabled(), m_screen.commands().canRun(command));
}

TEST_F(EditorFaceTest, SnackMessagesSitAtTheBottomAndReplaceEachOther) {
  m_screen.showSnack("First");
  // The second message takes the place of the first at once, with no queue, and its tags stay in
  // the text as typed.
  m_screen.showSnack("Second <b>plain</b>");
  SnackBar* snack = m_screen.snackBar();
  EXPECT_EQ(snack->text(), "Second <b>plain</b>");
  EXPECT_GT(snack->geometry().center().y(), m_screen.height() / 2);
  // Ends the message's time directly, so the test need not wait for it.
  testing::endTimer(snack->timer());
  EXPECT_FALSE(snack->isShowing());
}

// The snack floats at the bottom of the canvas viewport, in either arrangement and with the strip
// shown or hidden: it never covers the frame strip ("Add Frame" included) or the panels.
TEST_F(EditorFaceTest, TheSnackStaysClearOfTheStripAndThePanels) {
  // 700 wide gives the narrow arrangement and 1280 the desktop one.
  const QSize sizes[] = {{700, 900}, {1280, 720}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    resizeTo(size.width(), size.height());
    for (const bool strip : {true, false}) {
      // framePanel() is null while the strip is hidden, so the toggle is clicked only when the
      // state differs from the wanted one. The first size ends with the strip hidden, so the
      // second size begins by showing it again.
      if (strip != (m_screen.framePanel() != nullptr)) {
        click(m_screen.findChild<QAbstractButton*>("framePanelToggle"));
        settle();
      }
      m_screen.showSnack("Project saved!");
      // geometry() is relative to the parent, while the other rectangles are mapped to the screen;
      // the comparison relies on the snack's parent sharing the screen's origin.
      const QRect snack = m_screen.snackBar()->geometry();
      const QRect viewport(m_screen.canvasViewport()->mapTo(&m_screen, QPoint(0, 0)),
                           m_screen.canvasViewport()->size());
      EXPECT_TRUE(viewport.contains(snack)) << strip;
      // Both sides use QRect::bottom(), which is top + height - 1, so the offset cancels and the
      // gap is exactly kMargin.
      EXPECT_EQ(snack.bottom(), viewport.bottom() - SnackBar::kMargin) << strip;
      EXPECT_EQ(snack.center().x(), viewport.center().x()) << strip;
      if (FramePanel* panel = m_screen.framePanel()) {
        EXPECT_FALSE(snack.intersects(QRect(panel->mapTo(&m_screen, QPoint(0, 0)), panel->size())));
      }
      EXPECT_FALSE(snack.intersects(QRect(m_screen.toolPanel()->mapTo(&m_screen, QPoint(0, 0)),
                                          m_screen.toolPanel()->size())));
      // Ends this message so that the next pass starts with none showing.
      testing::endTimer(m_screen.snackBar()->timer());
    }
  }
}

}  // namespace
}  // namespace mosalint
