// Drawing with the keyboard alone: K puts a cell cursor on the canvas, the arrows move it, Space
// taps the current tool there and, held while the arrows move, drags it; K or Escape takes the
// cursor away, and the arrows then select frames again. Every key goes through the window, as a
// user's does.
#include <gtest/gtest.h>

#include <QTest>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/commands/command_info.h"
#include "app/commands/tool_table.h"
#include "app/panels/info_bar.h"
#include "app/panels/top_bar.h"
#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/small_fab.h"
#include "core/model/default_colors.h"
#include "support/canvas_view_checks.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"

namespace mosalint {
namespace {

using testing::settle;

constexpr std::uint32_t kRed = 0xFFFF0000;

class KeyboardDrawingTest : public testing::EditorHarness {
 protected:
  KeyboardDrawingTest() { view()->setFocus(); }

  std::optional<Cell> cursor() const { return state().view().cellCursor().value(); }

  void tapSpace() {
    holdSpace();
    liftSpace();
  }
  void arrow(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i)
      this->key(key, modifiers);
  }

  // The grid as rows of '#' (the drawing colour), 'r' (red), '.' (clear) and '?' (another).
  std::vector<std::string> picture() const {
    std::vector<std::string> rows;
    for (int row = 0; row < grid().height(); ++row) {
      std::string line;
      for (int col = 0; col < grid().width(); ++col) {
        const std::uint32_t value = grid().getPixel(col, row);
        line += value == kDefaultDrawingColor ? '#' : value == kRed ? 'r' : value == 0 ? '.' : '?';
      }
      rows.push_back(line);
    }
    return rows;
  }
  int undoCount() const { return state().document().history().undoCount(); }
};

TEST_F(KeyboardDrawingTest, AShapeDrawnWithOnlyKeysMatchesCellByCellWithOneUndoEntryPerPress) {
  useDocument(AnimationData::empty(8, 8));
  key(Qt::Key_K);
  ASSERT_EQ(cursor(), (Cell{4, 4})) << "the pointer is not over the canvas: its centre";

  // The pencil's outline of a square, in one press of Space.
  arrow(Qt::Key_Left, 3);
  arrow(Qt::Key_Up, 3);
  holdSpace();
  arrow(Qt::Key_Right, 3);
  arrow(Qt::Key_Down, 3);
  arrow(Qt::Key_Left, 3);
  arrow(Qt::Key_Up, 2);
  liftSpace();
  EXPECT_EQ(undoCount(), 1);
  // The bucket's tap inside fills it.
  key(Qt::Key_B);
  arrow(Qt::Key_Right);
  tapSpace();
  EXPECT_EQ(cursor(), (Cell{2, 2}));
  // The eraser dragged across its second row.
  key(Qt::Key_E);
  arrow(Qt::Key_Left);
  holdSpace();
  arrow(Qt::Key_Right, 3);
  liftSpace();
  // The pencil's tap in the far corner, reached by steps of ten that stop at the edges.
  key(Qt::Key_P);
  arrow(Qt::Key_Right, 1, Qt::ShiftModifier);
  arrow(Qt::Key_Down, 1, Qt::ShiftModifier);
  tapSpace();

  const std::vector<std::string> drawn = {
      "........",  //
      ".####...",  //
      "........",  //
      ".####...",  //
      ".####...",  //
      "........",  //
      "........",  //
      ".......#",
  };
  EXPECT_EQ(picture(), drawn);
  EXPECT_EQ(cursor(), (Cell{7, 7}));
  EXPECT_EQ(m_screen.infoBar()->hoverLabelText(), "(7, 7)");
  EXPECT_EQ(undoCount(), 4);

  // Each press of Space went back in one step.
  key(Qt::Key_Z, Qt::ControlModifier);
  key(Qt::Key_Z, Qt::ControlModifier);
  const std::vector<std::string> filled = {
      "........",  //
      ".####...",  //
      ".####...",  //
      ".####...",  //
      ".####...",  //
      "........",  //
      "........",  //
      "........",
  };
  EXPECT_EQ(picture(), filled);
}

TEST_F(KeyboardDrawingTest, TheCursorStartsUnderThePointerOrAtTheCentreOfTheGrid) {
  struct Case {
    const char* where;
    std::function<QPoint()> pointer;  // none: the pointer never came
    Cell expected;
  };
  const Case cases[] = {
      {"over cell (2, 5)", [this] { return cellInWindow(2, 5); }, Cell{2, 5}},
      {"over the margin beside the grid",
       [this] { return view()->mapTo(&m_screen, QPoint(3, view()->height() / 2)); }, Cell{5, 3}},
      {"over the top bar", [this] { return awayFromTheCanvas(); }, Cell{5, 3}},
      {"over cell (9, 0), then over the top bar",
       [this] {
         pointerTo(cellInWindow(9, 0));
         return awayFromTheCanvas();
       },
       Cell{5, 3}},
      {"over cell (9, 0)", [this] { return cellInWindow(9, 0); }, Cell{9, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    useDocument(AnimationData::empty(10, 6));
    pointerTo(c.pointer());
    key(Qt::Key_K);
    EXPECT_EQ(cursor(), c.expected);
    EXPECT_EQ(m_screen.canvas()->cellCursor(), c.expected);
    EXPECT_EQ(m_screen.infoBar()->hoverLabelText(), InfoBar::hoverText(c.expected));
    EXPECT_EQ(m_screen.infoBar()->hoverIconName(), "keyboard");
    key(Qt::Key_K);
    EXPECT_EQ(cursor(), std::nullopt);
  }
}

TEST_F(KeyboardDrawingTest, ArrowsMoveTheCursorOneOrTenCellsAndStopAtTheGridsEdges) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int times;
    Cell expected;
  };
  // From the centre (8, 5) of a grid of 16 x 10.
  const Case cases[] = {
      {Qt::Key_Left, Qt::NoModifier, 1, {7, 5}},      {Qt::Key_Right, Qt::NoModifier, 2, {10, 5}},
      {Qt::Key_Up, Qt::NoModifier, 1, {8, 4}},        {Qt::Key_Down, Qt::NoModifier, 3, {8, 8}},
      {Qt::Key_Down, Qt::NoModifier, 9, {8, 9}},      {Qt::Key_Left, Qt::ShiftModifier, 1, {0, 5}},
      {Qt::Key_Right, Qt::ShiftModifier, 1, {15, 5}}, {Qt::Key_Up, Qt::ShiftModifier, 1, {8, 0}},
      {Qt::Key_Down, Qt::ShiftModifier, 1, {8, 9}},
  };
  useDocument(testing::DocumentBuilder(16, 10).blankFrames(3).animation());
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() + " x" +
                 std::to_string(c.times));
    key(Qt::Key_K);
    ASSERT_EQ(cursor(), (Cell{8, 5}));
    arrow(c.key, c.times, c.modifiers);
    EXPECT_EQ(cursor(), c.expected);
    EXPECT_EQ(m_screen.infoBar()->hoverLabelText(), InfoBar::hoverText(c.expected));
    EXPECT_EQ(state().document().frameIndex(), 0) << "the arrows moved the cursor, not the frame";
    EXPECT_EQ(undoCount(), 0);
    key(Qt::Key_K);
  }
}

TEST_F(KeyboardDrawingTest, KAndEscapeTurnTheCursorOffAndTheArrowsSelectFramesAgain) {
  const std::pair<const char*, Qt::Key> offKeys[] = {{"K", Qt::Key_K}, {"Escape", Qt::Key_Escape}};
  for (const auto& [name, offKey] : offKeys) {
    SCOPED_TRACE(name);
    useDocument(testing::DocumentBuilder(8, 8).blankFrames(3).animation());
    key(Qt::Key_Right);
    ASSERT_EQ(state().document().frameIndex(), 1) << "with no cursor the arrows select frames";
    key(Qt::Key_K);
    key(Qt::Key_Right);
    EXPECT_EQ(state().document().frameIndex(), 1);
    EXPECT_EQ(cursor(), (Cell{5, 4}));

    // Turned off while Space is held, the stroke ends with what it drew and no tap.
    holdSpace();
    key(Qt::Key_Left);
    key(offKey);
    EXPECT_EQ(cursor(), std::nullopt);
    EXPECT_EQ(m_screen.canvas()->cellCursor(), std::nullopt);
    liftSpace();
    EXPECT_EQ(undoCount(), 1);
    EXPECT_NE(grid().getPixel(4, 4), 0u);
    EXPECT_NE(grid().getPixel(5, 4), 0u);
    EXPECT_EQ(m_screen.infoBar()->hoverIconName(), "my_location");
    EXPECT_EQ(m_screen.infoBar()->hoverLabelText(), "\u2014");

    key(Qt::Key_Right);
    EXPECT_EQ(state().document().frameIndex(), 2);
    key(Qt::Key_Left);
    EXPECT_EQ(state().document().frameIndex(), 1);
    EXPECT_TRUE(view()->hasFocus());
  }
}

TEST_F(KeyboardDrawingTest, SpaceAloneIsATapAndSpaceWithArrowsIsADragOfTheCurrentTool) {
  struct Case {
    const char* what;
    Qt::Key tool;
    int steps;  // arrows to the right with Space held
    std::vector<std::string> expected;
  };
  // On a grid whose top row is red from column 2 on, from its top left cell (the eraser from
  // the first red one).
  const Case cases[] = {
      {"two pencil taps", Qt::Key_P, 0, {"##rrrrr", "......."}},
      {"a pencil drag", Qt::Key_P, 3, {"####rrr", "......."}},
      {"a bucket tap fills", Qt::Key_B, 0, {"##rrrrr", "#######"}},
      {"a bucket drag fills nothing", Qt::Key_B, 3, {"..rrrrr", "......."}},
      {"an eraser drag", Qt::Key_E, 3, {"......r", "......."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::DocumentBuilder document(7, 2);
    document.frame();
    for (int col = 2; col < 7; ++col)
      document.cell(0, col, 0, kRed);
    useDocument(document.animation());
    key(c.tool);
    key(Qt::Key_K);
    arrow(Qt::Key_Left, 3);
    arrow(Qt::Key_Up);
    ASSERT_EQ(cursor(), (Cell{0, 0}));
    if (c.tool == Qt::Key_E) arrow(Qt::Key_Right, 2);
    holdSpace();
    arrow(Qt::Key_Right, c.steps);
    liftSpace();
    if (c.tool == Qt::Key_P && c.steps == 0) {
      // A second tap beside the first: a tap paints one cell.
      arrow(Qt::Key_Right);
      tapSpace();
    }
    EXPECT_EQ(picture(), c.expected);
  }
}

TEST_F(KeyboardDrawingTest, KGivesTheCanvasTheKeyboardAndTabLeavesAndComesBack) {
  useDocument(testing::DocumentBuilder(8, 8).blankFrames(3).animation());
  // The keyboard on the frame strip's toggle, past the tool options that follow the canvas.
  const auto tabTo = [this](QWidget* target, Qt::Key tab, Qt::KeyboardModifiers modifiers) {
    for (int step = 0; step < 20 && QApplication::focusWidget() != target; ++step)
      key(tab, modifiers);
  };
  tabTo(m_screen.framePanelToggle(), Qt::Key_Tab, Qt::NoModifier);
  ASSERT_EQ(QApplication::focusWidget(), m_screen.framePanelToggle());
  key(Qt::Key_K);
  EXPECT_TRUE(view()->hasFocus());
  EXPECT_EQ(cursor(), (Cell{4, 4}));

  // Away from the canvas the cursor stays where it is and the arrows are the focused control's.
  tabTo(m_screen.framePanelToggle(), Qt::Key_Tab, Qt::NoModifier);
  ASSERT_FALSE(view()->hasFocus());
  key(Qt::Key_Right);
  EXPECT_EQ(cursor(), (Cell{4, 4}));
  // Shift+Tab goes back the way it came, and the arrows move the cursor again.
  tabTo(view(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(view()->hasFocus());
  key(Qt::Key_Right);
  EXPECT_EQ(cursor(), (Cell{5, 4}));
  EXPECT_EQ(state().document().frameIndex(), 0);

  // K from elsewhere gives the canvas the keyboard back with the cursor on; K there turns it off.
  key(Qt::Key_Tab);
  ASSERT_FALSE(view()->hasFocus());
  key(Qt::Key_K);
  EXPECT_TRUE(view()->hasFocus());
  EXPECT_EQ(cursor(), (Cell{5, 4}));
  key(Qt::Key_K);
  EXPECT_EQ(cursor(), std::nullopt);
  EXPECT_TRUE(view()->hasFocus());
}

TEST_F(KeyboardDrawingTest, TheViewFollowsTheCursorOutOfSight) {
  useDocument(AnimationData::empty(64, 64));
  testing::wheel(view(), QPointF(view()->width() / 2.0, view()->height() / 2.0), 20 * 120);
  key(Qt::Key_K);
  const QRectF inside = QRectF(view()->rect());
  const auto shownBox = [this] {
    return state().view().transform().value().mapRect(m_screen.canvas()->cellBox(*cursor()));
  };
  ASSERT_TRUE(inside.contains(shownBox()));
  for (const Qt::Key direction : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
    SCOPED_TRACE(QKeySequence(direction).toString().toStdString());
    for (int i = 0; i < 4; ++i) {
      arrow(direction, 1, Qt::ShiftModifier);
      EXPECT_TRUE(inside.contains(shownBox())) << testing::describe(shownBox()).toStdString() << " "
                                               << cursor()->col << ", " << cursor()->row;
    }
  }
}

TEST_F(KeyboardDrawingTest, WithThePointerAwayTheZoomKeysZoomAboutTheCursor) {
  useDocument(AnimationData::empty(16, 16));
  key(Qt::Key_K);
  arrow(Qt::Key_Right, 5);
  arrow(Qt::Key_Up, 6);
  pointerTo(awayFromTheCanvas());
  const auto cursorShownAt = [this] {
    return state().view().transform().value().map(m_screen.canvas()->cellBox(*cursor()).center());
  };
  const QPointF before = cursorShownAt();
  const double scale = state().view().transform().scale();
  key(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(state().view().transform().scale(), scale * ZoomPanView::kWheelStepFactor);
  EXPECT_NEAR(cursorShownAt().x(), before.x(), 1e-6);
  EXPECT_NEAR(cursorShownAt().y(), before.y(), 1e-6);
}

TEST_F(KeyboardDrawingTest, TheCursorIsAnOutlineAroundItsCell) {
  constexpr std::uint32_t kGreen = 0xFF00FF00;
  testing::DocumentBuilder document(6, 6);
  document.frame();
  document.cell(0, 2, 3, kGreen);
  useDocument(document.animation());
  pointerTo(cellInWindow(2, 3));
  const QRectF box =
      state().view().transform().value().mapRect(m_screen.canvas()->cellBox(Cell{2, 3}));
  const QPoint centre = box.center().toPoint();
  // The pixels across the cell's left edge, in the middle of its height.
  const auto acrossTheEdge = [&] {
    const QImage shot = view()->grab().toImage();
    std::set<QRgb> colours;
    for (int x = qFloor(box.left()) - 2; x <= qCeil(box.left()) + 2; ++x)
      colours.insert(shot.pixel(x, centre.y()));
    return std::pair(colours, shot.pixel(centre));
  };
  const auto [before, centreBefore] = acrossTheEdge();
  ASSERT_EQ(centreBefore, kGreen);
  EXPECT_FALSE(before.contains(0xFFFFFFFF) || before.contains(0xFF000000));
  key(Qt::Key_K);
  const auto [with, centreWith] = acrossTheEdge();
  EXPECT_TRUE(with.contains(0xFFFFFFFF)) << "the outline's white line";
  EXPECT_TRUE(with.contains(0xFF000000)) << "the outline's black line";
  EXPECT_EQ(centreWith, kGreen) << "the cell itself shows through";
  key(Qt::Key_Escape);
  EXPECT_EQ(acrossTheEdge().first, before);
}

// What a screen reader is told of the cursor. The canvas's name carries its cell; the event that
// tells an assistive tool the name changed reaches one only through a platform bridge, which the
// off-screen platform has not.
TEST_F(KeyboardDrawingTest, TheCanvasTellsEachMoveOfTheCursor) {
  useDocument(AnimationData::empty(8, 8));
  std::vector<std::optional<Cell>> told;
  std::vector<std::optional<Cell>> read;
  PixelCanvas* canvas = m_screen.canvas();
  QObject::connect(canvas, &PixelCanvas::cellCursorMoved,
                   [&told, &read, canvas](std::optional<Cell> cell) {
                     told.push_back(cell);
                     read.push_back(canvas->cellCursor());
                   });
  key(Qt::Key_K);
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  key(Qt::Key_Up, Qt::ShiftModifier);
  key(Qt::Key_Up);  // at the top already: no move
  key(Qt::Key_Escape);
  const std::vector<std::optional<Cell>> moves = {Cell{4, 4}, Cell{5, 4}, Cell{5, 5}, Cell{5, 0},
                                                  std::nullopt};
  EXPECT_EQ(told, moves);
  EXPECT_EQ(read, moves) << "the getter answers the new cell when the signal comes";
}

// From the canvas, Tab goes round every control once, the top bar's included, and comes back to
// it; Shift+Tab goes the same way backwards.
TEST_F(KeyboardDrawingTest, TabGoesRoundEveryControlFromTheCanvasAndShiftTabGoesBack) {
  const auto round = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    view()->setFocus();
    std::vector<std::string> visited;
    for (int i = 0; i < 200; ++i) {
      this->key(key, modifiers);
      QWidget* focused = QApplication::focusWidget();
      if (focused == view()) break;
      visited.push_back(focused ? focused->objectName().toStdString() : "nothing");
    }
    return visited;
  };
  const std::vector<std::string> forwards = round(Qt::Key_Tab, Qt::NoModifier);
  std::vector<std::string> backwards = round(Qt::Key_Backtab, Qt::ShiftModifier);
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(backwards, forwards);

  std::vector<std::string> expected;
  for (const CommandId command : m_screen.topBar()->commands())
    expected.push_back("topBar." + commandInfo(command).name.toStdString());
  expected.push_back("topBar.More");
  for (const ToolInfo& tool : toolTable())
    expected.push_back("toolPanel.tool." + std::string(tool.name));
  for (const char* name : {"toolPanel.collapse", "palettePanel.add", "framePanelToggle",
                           "framePanel.frameRate", "framePanel.add"})
    expected.push_back(name);
  for (const std::string& name : expected)
    EXPECT_EQ(std::count(forwards.begin(), forwards.end(), name), 1) << name;
  // The top bar's buttons in the order they are shown.
  std::vector<std::string> topBar;
  std::copy_if(forwards.begin(), forwards.end(), std::back_inserter(topBar),
               [](const std::string& name) { return name.starts_with("topBar."); });
  EXPECT_EQ(topBar,
            std::vector<std::string>(expected.begin(),
                                     expected.begin() + m_screen.topBar()->commands().size() + 1));
}

}  // namespace
}  // namespace mosalint
