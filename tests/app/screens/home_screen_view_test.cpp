// The canvas's view while the space around it changes: the window's size, the sidebar and the
// frame strip. A view nobody moved keeps showing the fit; one the user zoomed or panned keeps the
// point at its centre there, its cells as large on screen; the viewport shows nothing but the
// grey margin and the grid. Fit to View brings the fit back, from its key and the More menu.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/panels/info_bar.h"
#include "app/panels/tool_panel.h"
#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/small_fab.h"
#include "support/canvas_view_checks.h"
#include "support/editor_harness.h"

namespace mosalint {
namespace {

using testing::settle;
using testing::showsOnlyTheCanvas;
using testing::showsTheFit;

struct Change {
  std::string what;
  std::function<void()> make;
};

// The editor in its window of 1280 x 720, as it starts.
class EditorViewTest : public testing::EditorHarness {
 protected:
  double scale() const { return state().view().transform().scale(); }
  QPointF centre() const { return QPointF(view()->width() / 2.0, view()->height() / 2.0); }

  // The grid point (in cells) at the viewport's centre, and a cell's size on screen.
  QPointF gridPointAtCentre() const {
    const CanvasMetrics& m = m_screen.canvasMetrics();
    return (view()->toContent(centre()) - QPointF(m.borderWidth, m.borderWidth)) / m.cellSize;
  }
  double cellOnScreen() const { return scale() * m_screen.canvasMetrics().cellSize; }

  // The window at a new size, once the layouts have followed.
  void resizeWindow(QSize size) {
    m_screen.resize(size);
    settle();
  }

  // What a user does to the space around the canvas, through the window and its buttons.
  std::vector<Change> spaceChanges() {
    const auto resize = [this](int width, int height) { resizeWindow(QSize(width, height)); };
    const auto toggleSidebar = [this] {
      testing::clickOn(m_screen.toolPanel()->collapseButton());
      m_screen.toolPanel()->finishAnimations();
      settle();
    };
    const auto toggleStrip = [this] { testing::clickOn(m_screen.framePanelToggle()); };
    return {{"the window made 700 x 900", [=] { resize(700, 900); }},
            {"the window back at 1280 x 720", [=] { resize(1280, 720); }},
            {"the sidebar collapsed", toggleSidebar},
            {"the frame strip hidden", toggleStrip},
            {"the sidebar expanded", toggleSidebar},
            {"the frame strip shown", toggleStrip},
            {"the window made 700 x 420", [=] { resize(700, 420); }},
            {"the window made 1600 x 500", [=] { resize(1600, 500); }}};
  }

  // The user's own moves of the view.
  std::vector<Change> userMoves() {
    return {
        {"zoomed in by the wheel", [this] { testing::wheel(view(), QPointF(300, 200), 2 * 120); }},
        {"zoomed out by the wheel", [this] { testing::wheel(view(), QPointF(300, 200), -120); }},
        {"panned with the pan tool", [this] {
           key(Qt::Key_H);
           testing::press(view(), QPointF(400, 300));
           testing::moveWithButton(view(), QPointF(330, 250));
           testing::release(view(), QPointF(330, 250));
           key(Qt::Key_P);
         }}};
  }
};

TEST_F(EditorViewTest, AViewNobodyMovedShowsTheFitOfEverySpaceItIsGiven) {
  ASSERT_TRUE(showsTheFit(m_screen));
  for (const Change& change : spaceChanges()) {
    SCOPED_TRACE(change.what);
    change.make();
    EXPECT_TRUE(showsTheFit(m_screen));
    EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
    EXPECT_EQ(m_screen.infoBar()->zoomLabelText(),
              InfoBar::zoomText(m_screen.canvasMetrics().fitScale));
  }
}

TEST_F(EditorViewTest, AViewTheUserMovedKeepsItsCentrePointAndCellSizeThroughEveryChange) {
  for (const Change& move : userMoves()) {
    SCOPED_TRACE(move.what);
    useDocument(AnimationData::empty(16, 16));
    resizeWindow(QSize(1280, 720));
    move.make();
    ASSERT_FALSE(showsTheFit(m_screen));
    for (const Change& change : spaceChanges()) {
      SCOPED_TRACE(change.what);
      const QPointF point = gridPointAtCentre();
      const double cell = cellOnScreen();
      change.make();
      EXPECT_NEAR(gridPointAtCentre().x(), point.x(), 1e-9);
      EXPECT_NEAR(gridPointAtCentre().y(), point.y(), 1e-9);
      // As large as before, unless the new zoom limits stop it.
      const double cellSize = m_screen.canvasMetrics().cellSize;
      EXPECT_NEAR(cellOnScreen(),
                  std::clamp(cell, view()->minZoom() * cellSize, view()->maxZoom() * cellSize),
                  1e-9);
      EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
    }
  }
}

TEST_F(EditorViewTest, CellsKeptAsLargeAsBeforeBeyondTheNewLimitsComeBackWithinThem) {
  struct Case {
    const char* what;
    int wheelNotches;
    QSize window;
    double (ZoomPanView::*limit)() const;
  };
  const Case cases[] = {
      // Cells of 33 at 100 %; the larger viewport has cells of 48 and allows no less than 100 %.
      {"zoomed out fully, then a larger window", -10, {1600, 1000}, &ZoomPanView::minZoom},
      // 128 pixels a cell; the viewport 30 high has cells of 1 and allows at most 100 pixels.
      {"zoomed in fully, then a smaller window", 20, {700, 330}, &ZoomPanView::maxZoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useDocument(AnimationData::empty(16, 16));
    resizeWindow(QSize(1280, 720));
    testing::wheel(view(), centre(), c.wheelNotches * 120);
    const QPointF point = gridPointAtCentre();
    resizeWindow(c.window);
    EXPECT_DOUBLE_EQ(scale(), (view()->*c.limit)());
    EXPECT_NEAR(gridPointAtCentre().x(), point.x(), 1e-9);
    EXPECT_NEAR(gridPointAtCentre().y(), point.y(), 1e-9);
    EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
  }
}

TEST_F(EditorViewTest, FitToViewFromItsKeyAndTheMoreMenuShowsTheFitWhichThenFollowsTheSpace) {
  const std::vector<Change> fits = {
      {"Ctrl+0", [this] { key(Qt::Key_0, Qt::ControlModifier); }},
      {"the More menu's first entry", [this] {
         testing::clickOn(m_screen.topBar()->moreButton());
         PopupMenu* menu = m_screen.topBar()->openMenu();
         ASSERT_NE(menu, nullptr);
         ASSERT_EQ(menu->entries().front().label, "Fit to View");
         testing::clickInWindow(&m_screen, menu->mapTo(&m_screen, menu->entryRect(0).center()));
       }}};
  for (const Change& fit : fits) {
    SCOPED_TRACE(fit.what);
    for (const Change& move : userMoves())
      move.make();
    resizeWindow(QSize(1000, 700));
    ASSERT_FALSE(showsTheFit(m_screen));
    fit.make();
    EXPECT_TRUE(showsTheFit(m_screen));
    resizeWindow(QSize(1280, 720));
    EXPECT_TRUE(showsTheFit(m_screen));
    EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
  }
}

TEST_F(EditorViewTest, EveryDocumentIsFittedAgainWhateverTheViewWasBefore) {
  for (const Change& move : userMoves())
    move.make();
  useDocument(AnimationData::empty(40, 12));
  EXPECT_TRUE(showsTheFit(m_screen));
  resizeWindow(QSize(700, 900));
  EXPECT_TRUE(showsTheFit(m_screen));
  EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
}

TEST_F(EditorViewTest, ALongStripIsFittedWithGreyAboveAndBelowAndZoomsGradually) {
  resizeWindow(QSize(700, 900));
  // 2048 x 16 in a viewport of 700 x 599: at the fit even the margin is shorter than the view.
  useDocument(AnimationData::empty(2048, 16));
  ASSERT_TRUE(showsTheFit(m_screen));
  ASSERT_LT(m_screen.canvas()->size().height() * scale(), view()->height());
  EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
  const double fit = scale();
  testing::wheel(view(), centre(), -120);
  EXPECT_DOUBLE_EQ(scale(), fit) << "zooming out does not zoom in";
  testing::wheel(view(), centre(), 120);
  EXPECT_DOUBLE_EQ(scale(), fit * ZoomPanView::kWheelStepFactor);
  EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
}

}  // namespace
}  // namespace mosalint
