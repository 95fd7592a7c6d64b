// The canvas's view while the space around it changes: the window's size, the sidebar and the
// frame strip. A view nobody moved keeps showing the fit; one the user zoomed or panned keeps the
// point at its centre there, its cells as large on screen; the viewport shows nothing but the
// grey margin and the grid. Fit to View brings the fit back, from its key and the More menu.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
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

// The factor one wheel notch multiplies the scale by. The zoom keys and the menu's zoom entries
// are held to the same factor, so a key press and a notch must stay equal steps.
constexpr double kStep = ZoomPanView::kWheelStepFactor;

// A named step that a test runs in a loop. The name goes into the failure trace; the function
// holds the fixture's pointer, so a Change must not outlive the test that made it.
struct Change {
  std::string what;
  std::function<void()> make;
};

// The editor in its window of 1280 x 720, as it starts.
class EditorViewTest : public testing::EditorHarness {
 protected:
  double scale() const { return state().view().transform().scale(); }
  // In the viewport's own pixels and worked out at each call, since a resize moves it. Dividing by
  // 2.0 keeps the half pixel of an odd width or height.
  QPointF centre() const { return QPointF(view()->width() / 2.0, view()->height() / 2.0); }

  // The grid point (in cells) at the viewport's centre, and a cell's size on screen.
  QPointF gridPointAtCentre() const {
    // Content coordinates include the border, and both border and cell size may change with the
    // space. Taking the border off and dividing by the cell size gives a position that can be
    // compared across a resize: with a border of 20 and cells of 40, content x 340 is column 8.0.
    const CanvasMetrics& m = m_screen.canvasMetrics();
    return (view()->toContent(centre()) - QPointF(m.borderWidth, m.borderWidth)) / m.cellSize;
  }
  // The scale alone is no measure of what the user sees, because the cell size it multiplies is
  // itself chosen for the space. Cells of 33 at scale 1 look the same as cells of 48 at 0.6875.
  double cellOnScreen() const { return scale() * m_screen.canvasMetrics().cellSize; }

  // The mouse over a point of the viewport, or (none) away from the canvas.
  void pointerTo(std::optional<QPointF> viewPoint) {
    // The harness's function of the same name takes a point of the screen widget, so the
    // viewport's point is mapped first, rounded to whole pixels. The class name in front is needed
    // because this overload hides the inherited one.
    EditorHarness::pointerTo(viewPoint ? view()->mapTo(&m_screen, viewPoint->toPoint())
                                       : awayFromTheCanvas());
  }

  // The window at a new size, once the layouts have followed.
  void resizeWindow(QSize size) {
    m_screen.resize(size);
    settle();
  }

  // What a user does to the space around the canvas, through the window and its buttons.
  // The windows' heights leave the viewports the cases were chosen for beside the 40 of the tool
  // options bar.
  std::vector<Change> spaceChanges() {
    // The steps build on each other and must run in this order: the same toggle collapses the
    // sidebar the first time and expands it the second, and likewise for the strip. The whole list
    // leaves both as it found them, so it can be run again for the next move.
    const auto resize = [this](int width, int height) { resizeWindow(QSize(width, height)); };
    const auto toggleSidebar = [this] {
      testing::clickOn(m_screen.toolPanel()->collapseButton());
      // The panel changes its width by an animation. Ending it at once lets the checks measure the
      // final space and not a width on the way.
      m_screen.toolPanel()->finishAnimations();
      settle();
    };
    const auto toggleStrip = [this] { testing::clickOn(m_screen.framePanelToggle()); };
    // The lambdas are captured by copy because the returned list is used after this function's
    // locals are gone.
    return {{"the window made 700 x 940", [=] { resize(700, 940); }},
            {"the window back at 1280 x 760", [=] { resize(1280, 760); }},
            {"the sidebar collapsed", toggleSidebar},
            {"the frame strip hidden", toggleStrip},
            {"the sidebar expanded", toggleSidebar},
            {"the frame strip shown", toggleStrip},
            {"the window made 700 x 505", [=] { resize(700, 505); }},
            {"the window made 1600 x 560", [=] { resize(1600, 560); }}};
  }

  // The user's own moves of the view.
  std::vector<Change> userMoves() {
    // A notch is 120 wheel units, so the first zooms in by two notches and the second out by one.
    // They turn at (300, 200) and not at the centre, so the point at the centre changes as well as
    // the scale.
    return {
        {"zoomed in by the wheel", [this] { testing::wheel(view(), QPointF(300, 200), 2 * 120); }},
        {"zoomed out by the wheel", [this] { testing::wheel(view(), QPointF(300, 200), -120); }},
        {"panned with the pan tool", [this] {
           // H picks the pan tool and P goes back to the pencil, so later clicks in the same test
           // do not pan. The drag moves the view by 70 to the left and 50 up.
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
    // No zoom command runs here, yet the fit's scale changes with the space. The label has to
    // follow the resize by itself.
    EXPECT_EQ(m_screen.infoBar()->zoomLabelText(),
              InfoBar::zoomText(m_screen.canvasMetrics().fitScale));
  }
}

TEST_F(EditorViewTest, AViewTheUserMovedKeepsItsCentrePointAndCellSizeThroughEveryChange) {
  for (const Change& move : userMoves()) {
    SCOPED_TRACE(move.what);
    // A new document drops the previous move, so each move starts from the fit. The window's size
    // is set again too, as the list of changes ends at 1600 x 560.
    useDocument(AnimationData::empty(16, 16));
    resizeWindow(QSize(1280, 760));
    move.make();
    // Without this guard a move that left the fit in place would have the loop below test the
    // wrong rule.
    ASSERT_FALSE(showsTheFit(m_screen));
    for (const Change& change : spaceChanges()) {
      SCOPED_TRACE(change.what);
      // Taken afresh before each change, not once before the loop. When the limits stop the cell
      // size in one step, the stopped size is what the next step has to keep.
      const QPointF point = gridPointAtCentre();
      const double cell = cellOnScreen();
      change.make();
      EXPECT_NEAR(gridPointAtCentre().x(), point.x(), 1e-9);
      EXPECT_NEAR(gridPointAtCentre().y(), point.y(), 1e-9);
      // As large as before, unless the new zoom limits stop it.
      const double cellSize = m_screen.canvasMetrics().cellSize;
      // The limits are scales, so they are multiplied by the new cell size to compare them with
      // pixels on screen. All three values are read after the change: the limits of the new space
      // count, not those the user zoomed under.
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
    // A pointer to the getter and not its value, because the limit to compare with is the one in
    // force after the resize.
    double (ZoomPanView::*limit)() const;
  };
  // Both cases go past a limit. Keeping 33 pixels with cells of 48 would take a scale of 0.6875,
  // under the minimum of 1, so cells grow to 48. Keeping 128 pixels with cells of 1 would take a
  // scale of 128, over the maximum, so they shrink to 100.
  const Case cases[] = {
      // Cells of 33 at 100 %; the larger viewport has cells of 48 and allows no less than 100 %.
      {"zoomed out fully, then a larger window", -10, {1600, 1040}, &ZoomPanView::minZoom},
      // 128 pixels a cell; the viewport 30 high (under the tool options bar and the folded layers
      // section) has cells of 1 and allows at most 100 pixels.
      {"zoomed in fully, then a smaller window", 20, {700, 415}, &ZoomPanView::maxZoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useDocument(AnimationData::empty(16, 16));
    resizeWindow(QSize(1280, 760));
    // More notches than needed, so the zoom ends at its limit in the first window. Turning the
    // wheel at the centre keeps the centre's grid point out of the zoom.
    testing::wheel(view(), centre(), c.wheelNotches * 120);
    const QPointF point = gridPointAtCentre();
    resizeWindow(c.window);
    // The scale has to be the limit itself, not a value near it. The centre point must hold
    // although the cells change size.
    EXPECT_DOUBLE_EQ(scale(), (view()->*c.limit)());
    EXPECT_NEAR(gridPointAtCentre().x(), point.x(), 1e-9);
    EXPECT_NEAR(gridPointAtCentre().y(), point.y(), 1e-9);
    EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
  }
}

TEST_F(EditorViewTest, FitToViewFromItsKeyAndTheMoreMenuShowsTheFitWhichThenFollowsTheSpace) {
  const std::vector<Change> fits = {{"Ctrl+0", [this] { key(Qt::Key_0, Qt::ControlModifier); }},
                                    {"the More menu's entry", [this] {
                                       testing::clickOn(m_screen.topBar()->moreButton());
                                       // The menu is asked for after the click that opens it, when
                                       // the entry is chosen and not when the list is built.
                                       testing::clickMenuEntry(
                                           m_screen, m_screen.topBar()->openMenu(), "Fit to View");
                                     }}};
  for (const Change& fit : fits) {
    SCOPED_TRACE(fit.what);
    // All three moves in a row: two notches in, one out, then a pan. The view ends one step above
    // where it began and shifted.
    for (const Change& move : userMoves())
      move.make();
    // A resize must not bring the fit back by itself, or the command under test would have nothing
    // to do.
    resizeWindow(QSize(1000, 700));
    ASSERT_FALSE(showsTheFit(m_screen));
    fit.make();
    EXPECT_TRUE(showsTheFit(m_screen));
    // The command does more than set a scale once: the view counts as unmoved again, so the next
    // resize refits it.
    resizeWindow(QSize(1280, 720));
    EXPECT_TRUE(showsTheFit(m_screen));
    EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
  }
}

TEST_F(EditorViewTest, EveryDocumentIsFittedAgainWhateverTheViewWasBefore) {
  for (const Change& move : userMoves())
    move.make();
  // A grid of another shape than the 16 x 16 one, so a view left over from the old document would
  // not pass for the fit.
  useDocument(AnimationData::empty(40, 12));
  EXPECT_TRUE(showsTheFit(m_screen));
  // The new document also forgets that the user had moved the view. Had it not, this resize would
  // keep the centre point and the check below would fail.
  resizeWindow(QSize(700, 900));
  EXPECT_TRUE(showsTheFit(m_screen));
  EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
}

TEST_F(EditorViewTest, ALongStripIsFittedWithGreyAboveAndBelowAndZoomsGradually) {
  resizeWindow(QSize(700, 900));
  // 2048 x 16 in a viewport of 700 x 599: at the fit even the margin is shorter than the view.
  useDocument(AnimationData::empty(2048, 16));
  ASSERT_TRUE(showsTheFit(m_screen));
  // The canvas's height with its margin, at the fit's scale, is less than the viewport's. This
  // confirms that the case really has empty space above and below before the zooms are tried.
  ASSERT_LT(m_screen.canvas()->size().height() * scale(), view()->height());
  EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
  const double fit = scale();
  // The view is already as small as it may get. The scale has to stay exactly the same and must
  // not be raised to some other lower limit.
  testing::wheel(view(), centre(), -120);
  EXPECT_DOUBLE_EQ(scale(), fit) << "zooming out does not zoom in";
  // One notch is one step even here, where a limit that wanted the height filled would make the
  // view jump.
  testing::wheel(view(), centre(), 120);
  EXPECT_DOUBLE_EQ(scale(), fit * ZoomPanView::kWheelStepFactor);
  EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
}

TEST_F(EditorViewTest, MiddleAndSpaceDragsPanWhateverTheToolAndPaintNothing) {
  // A way of holding the canvas for a drag. With space set, the key goes down before the press and
  // comes up after the release, so the whole drag happens under it.
  struct Grip {
    const char* what;
    Qt::MouseButton button;
    bool space;
  };
  const Grip grips[] = {{"the middle button", Qt::MiddleButton, false},
                        {"the left button with Space held", Qt::LeftButton, true}};
  const std::pair<const char*, Qt::Key> tools[] = {{"Pencil", Qt::Key_P},
                                                   {"Bucket Fill", Qt::Key_B},
                                                   {"Eyedropper", Qt::Key_I},
                                                   {"Shift", Qt::Key_M},
                                                   {"Pan", Qt::Key_H}};
  for (const Grip& grip : grips) {
    SCOPED_TRACE(grip.what);
    for (const auto& [tool, letter] : tools) {
      SCOPED_TRACE(tool);
      useDocument(AnimationData::empty(16, 16));
      key(letter);
      const QTransform before = state().view().transform().value();
      if (grip.space) holdSpace();
      testing::press(view(), QPointF(400, 300), grip.button);
      // Two moves, so that the pan is tested as a sum of steps: 70 and then 20 to the left make
      // 90, and 50 and then 10 up make 60. Measuring the second move from the press again would
      // give 160.
      testing::moveWithButton(view(), QPointF(330, 250), grip.button);
      testing::moveWithButton(view(), QPointF(310, 240), grip.button);
      testing::release(view(), QPointF(310, 240), grip.button);
      if (grip.space) liftSpace();
      const QTransform after = state().view().transform().value();
      EXPECT_DOUBLE_EQ(after.dx(), before.dx() - 90);
      EXPECT_DOUBLE_EQ(after.dy(), before.dy() - 60);
      // m11 is the horizontal scale: a drag shifts the view without zooming it.
      EXPECT_DOUBLE_EQ(after.m11(), before.m11());
      // An empty history shows that the tool in hand, the bucket included, got nothing of the
      // drag.
      EXPECT_FALSE(state().document().history().canUndo());
      EXPECT_FALSE(state().document().hasUnsavedChanges());
    }
  }
  // Space let go, the left button draws again.
  key(Qt::Key_P);
  // The last document of the loop is still open with an empty history, so one stroke must give
  // exactly one undo step, however many mouse moves it had.
  const QTransform before = state().view().transform().value();
  testing::press(view(), QPointF(640, 300));
  testing::moveWithButton(view(), QPointF(600, 300));
  testing::release(view(), QPointF(600, 300));
  EXPECT_EQ(state().view().transform().value(), before);
  EXPECT_EQ(state().document().history().undoCount(), 1);
}

TEST_F(EditorViewTest, ZoomKeysZoomAboutThePointerOrTheCentreAndCtrl1ShowsOneHundredPercent) {
  struct ZoomKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double factor;
  };
  // Plus is tried with and without Ctrl, and the equals key too, because on many keyboards plus is
  // the shifted equals key.
  const ZoomKey keys[] = {{"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, kStep},
                          {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, kStep},
                          {"+", Qt::Key_Plus, Qt::NoModifier, kStep},
                          {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 1 / kStep},
                          {"-", Qt::Key_Minus, Qt::NoModifier, 1 / kStep}};
  const std::pair<const char*, std::optional<QPointF>> pointers[] = {
      {"the pointer over the canvas", QPointF(300, 200)},
      {"the pointer away from the canvas", std::nullopt}};
  for (const auto& [where, pointer] : pointers) {
    SCOPED_TRACE(where);
    for (const ZoomKey& zoom : keys) {
      SCOPED_TRACE(zoom.what);
      useDocument(AnimationData::empty(16, 16));
      // Without a pointer over the canvas, the keys zoom about the viewport's centre, so that is
      // the point to watch.
      const QPointF focus = pointer.value_or(centre());
      pointerTo(focus);
      // Two notches in leave room on both sides: the minus keys can take a full step without
      // meeting the lower limit. The pointer leaves the canvas after this, because the wheel needs
      // it there.
      testing::wheel(view(), focus, 2 * 120);
      if (!pointer) pointerTo(std::nullopt);
      const QPointF anchor = view()->toContent(focus);
      const double before = scale();
      key(zoom.key, zoom.modifiers);
      EXPECT_NEAR(scale(), before * zoom.factor, 1e-9);
      EXPECT_NEAR(view()->toContent(focus).x(), anchor.x(), 1e-6);
      EXPECT_NEAR(view()->toContent(focus).y(), anchor.y(), 1e-6);
      // Pressed right after the zoom key, with the same anchor still expected: jumping to 100 %
      // also keeps the point under the pointer in place.
      key(Qt::Key_1, Qt::ControlModifier);
      EXPECT_DOUBLE_EQ(scale(), 1.0);
      EXPECT_EQ(m_screen.infoBar()->zoomLabelText(), "100%");
      EXPECT_NEAR(view()->toContent(focus).x(), anchor.x(), 1e-6);
      EXPECT_NEAR(view()->toContent(focus).y(), anchor.y(), 1e-6);
      EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
    }
  }
}

TEST_F(EditorViewTest, ZoomKeysStopAtTheZoomLimits) {
  // Far more presses than the range needs, so the scale has to end on the upper limit exactly and
  // stay there.
  for (int i = 0; i < 60; ++i)
    key(Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(scale(), view()->maxZoom());
  for (int i = 0; i < 120; ++i)
    key(Qt::Key_Minus);
  // The scale at which the minus key stops is noted and bounded. One more press, this time with
  // Ctrl, must then leave it as it is.
  const double lowest = scale();
  EXPECT_GE(lowest, view()->minZoom());
  EXPECT_LT(lowest, view()->maxZoom());
  key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(scale(), lowest);
  EXPECT_TRUE(showsOnlyTheCanvas(m_screen));
}

TEST_F(EditorViewTest, TheMoreMenuOffersTheZoomsAndTheCellCursorWithTheirKeys) {
  testing::clickOn(m_screen.topBar()->moreButton());
  PopupMenu* menu = m_screen.topBar()->openMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::pair<QString, QString>> shown;
  for (const PopupMenu::Entry& entry : menu->entries())
    shown.emplace_back(entry.label, entry.shortcut);
  // The menu shows shortcuts in the platform's own spelling, so the expected texts are made the
  // same way and not written out.
  const auto keys = [](QKeySequence sequence) {
    return sequence.toString(QKeySequence::NativeText);
  };
  const std::vector<std::pair<QString, QString>> expected = {
      {"Fit to View", keys(QKeySequence(Qt::CTRL | Qt::Key_0))},
      {"Zoom In", keys(QKeySequence(Qt::CTRL | Qt::Key_Equal))},
      {"Zoom Out", keys(QKeySequence(Qt::CTRL | Qt::Key_Minus))},
      {"Zoom to 100%", keys(QKeySequence(Qt::CTRL | Qt::Key_1))},
      {"Keyboard Cell Cursor", "K"}};
  // The view commands are one group of the menu, in this order.
  const auto first = std::find(shown.begin(), shown.end(), expected.front());
  ASSERT_NE(first, shown.end());
  const auto group = static_cast<std::size_t>(first - shown.begin());
  EXPECT_TRUE(menu->entries()[group].startsGroup);
  // The range built below reads five entries from the first one on, so the menu must be long
  // enough before the iterator is moved.
  ASSERT_GE(shown.size(), group + expected.size());
  EXPECT_EQ(std::vector(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
  // Chosen with the mouse, away from the canvas: about the viewport's centre.
  const QPointF anchor = view()->toContent(centre());
  const double before = scale();
  testing::clickMenuEntry(m_screen, menu, "Zoom In");
  EXPECT_NEAR(scale(), before * kStep, 1e-9);
  EXPECT_NEAR(view()->toContent(centre()).x(), anchor.x(), 1e-6);
  EXPECT_NEAR(view()->toContent(centre()).y(), anchor.y(), 1e-6);
}

TEST_F(EditorViewTest, AWheelWithShiftScrollsSidewaysAndWithoutItStillZooms) {
  // Leaves the fit first, so that the view has somewhere to scroll to.
  testing::wheel(view(), centre(), 2 * 120);
  const QTransform before = state().view().transform().value();
  testing::wheel(view(), QPointF(300, 200), 120, Qt::ShiftModifier);
  QTransform after = state().view().transform().value();
  EXPECT_DOUBLE_EQ(after.dx(), before.dx() + ZoomPanView::kWheelScrollStep);
  EXPECT_DOUBLE_EQ(after.dy(), before.dy());
  EXPECT_DOUBLE_EQ(after.m11(), before.m11());
  // Three notches the other way from one step to the right of the start: 1 - 3 = -2 steps,
  // measured from the first transform.
  testing::wheel(view(), QPointF(300, 200), -3 * 120, Qt::ShiftModifier);
  after = state().view().transform().value();
  EXPECT_DOUBLE_EQ(after.dx(), before.dx() - 2 * ZoomPanView::kWheelScrollStep);
  EXPECT_DOUBLE_EQ(after.dy(), before.dy());
  testing::wheel(view(), QPointF(300, 200), 120);
  // Compared with the scale from before the scrolling, which also shows that the scrolling did not
  // add up to a zoom.
  EXPECT_DOUBLE_EQ(scale(), before.m11() * kStep);
}

}  // namespace
}  // namespace mosalint
