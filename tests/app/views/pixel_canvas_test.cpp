#include "app/views/pixel_canvas.h"

#include <gtest/gtest.h>

#include <QNativeGestureEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTest>
#include <QTouchEvent>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/zoom_pan_view.h"
#include "core/editor/undo_redo_manager.h"
#include "support/document_builder.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::hoverAt;
using testing::moveWithButton;
using testing::press;
using testing::release;

constexpr double kCellSize = 10;
constexpr double kBorder = 500;
// The view shows canvas point (450, 450) at its top-left corner.
const QPointF kViewOrigin(450, 450);

std::string text(Cell cell) {
  return std::to_string(cell.col) + "," + std::to_string(cell.row);
}

// Records every report; the press cell of each stroke start goes to pressCells.
std::unique_ptr<PixelCanvas> makeCanvas(
    std::vector<std::string>& events, std::vector<Cell>* pressCells = nullptr,
    std::function<void(std::optional<Cell>)> onCellCursor = nullptr) {
  const auto cell = [&events](const char* what) {
    return [&events, what](Cell cell, bool constrained) {
      events.push_back(std::string(what) + " " + text(cell) + (constrained ? " constrained" : ""));
    };
  };
  return std::make_unique<PixelCanvas>(PixelCanvasActions{
      cell("tap"), cell("drag"),
      [&events, pressCells](Cell press, bool secondary) {
        events.push_back(secondary ? "start secondary" : "start");
        if (pressCells) pressCells->push_back(press);
      },
      [&events] { events.push_back("end"); },
      [&events](std::optional<Cell> hovered) {
        events.push_back("hover " + (hovered ? text(*hovered) : std::string("-1,-1")));
      },
      std::move(onCellCursor)});
}

// A grid owned by the test, shown by a canvas that expects shared ownership.
std::shared_ptr<const PixelData> unowned(const PixelData& grid) {
  return std::shared_ptr<const PixelData>(std::shared_ptr<void>(), &grid);
}

class CanvasInputTest : public ::testing::Test {
 protected:
  CanvasInputTest() : m_grid(8, 8), m_view(m_transform) {
    auto canvas = makeCanvas(m_events, &m_pressCells);
    m_canvas = canvas.get();
    m_view.setContent(std::move(canvas));
    setInputEnabled(true);
    m_view.resize(600, 600);
    m_transform.set(QTransform::fromTranslate(-kViewOrigin.x(), -kViewOrigin.y()));
    m_view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_view));
  }

  void setInputEnabled(bool enabled, std::optional<Cell> cellCursor = std::nullopt) {
    m_canvas->setInput(PixelCanvasInput{unowned(m_grid), kCellSize, kBorder, enabled, QImage(),
                                        QColor::fromRgba(0xFFE0E0E0), QColor(Qt::white),
                                        cellCursor});
    m_view.setPanEnabled(!enabled);
  }

  // A canvas point as a point of the view.
  static QPointF at(double x, double y) { return QPointF(x, y) - kViewOrigin; }
  // The centre of a cell as a point of the view, through the view's present transform.
  QPointF cell(int col, int row) const {
    return m_transform.value().map(
        QPointF(kBorder + (col + 0.5) * kCellSize, kBorder + (row + 0.5) * kCellSize));
  }

  void touch(QEvent::Type type, const QList<QEventPoint>& points) {
    QTouchEvent event(type, m_touchDevice, Qt::NoModifier, points);
    QApplication::sendEvent(&m_view, &event);
  }

  PixelData m_grid;
  TransformController m_transform;
  ZoomPanView m_view;
  std::vector<std::string> m_events;
  std::vector<Cell> m_pressCells;
  PixelCanvas* m_canvas = nullptr;  // owned by the view
  // One device for all tests, as QTest expects; made per test, they were never freed.
  QPointingDevice* m_touchDevice = [] {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
  }();
};

using Events = std::vector<std::string>;

TEST_F(CanvasInputTest, LocalToGridHasNoUpperClampAndMinusOneBefore) {
  struct Case {
    QPointF position;
    Cell cell;
  };
  const Case cases[] = {
      {{500, 500}, {0, 0}},    {{509.9, 500}, {0, 0}}, {{510, 500}, {1, 0}},
      {{499.9, 500}, {-1, 0}}, {{0, 0}, {-1, -1}},     {{2000, 585}, {150, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(m_canvas->localToGrid(c.position)), text(c.cell))
        << c.position.x() << ", " << c.position.y();
  }
}

TEST_F(CanvasInputTest, ReleaseCloserThanTapDistanceIsATapOnTheReleaseCell) {
  press(&m_view, at(505, 505));
  release(&m_view, at(505 + 17.9, 505));
  EXPECT_EQ(m_events, (Events{"start", "tap 2,0", "end"}));

  m_events.clear();
  press(&m_view, at(505, 505));
  release(&m_view, at(505 + 18, 505));
  EXPECT_EQ(m_events, (Events{"start", "end"}));
}

TEST_F(CanvasInputTest, EachMoveReportsOneCellAndItsHover) {
  press(&m_view, cell(1, 3));
  moveWithButton(&m_view, cell(0, 0));
  moveWithButton(&m_view, cell(2, 0));
  moveWithButton(&m_view, cell(5, 0));
  release(&m_view, cell(5, 0));
  EXPECT_EQ(m_events, (Events{"start", "drag 0,0", "hover 0,0", "drag 2,0", "hover 2,0", "drag 5,0",
                              "hover 5,0", "end"}));
  ASSERT_EQ(m_pressCells.size(), 1u);
  EXPECT_EQ(text(m_pressCells[0]), "1,3") << "the stroke starts with the cell under the press";
}

TEST_F(CanvasInputTest, DragOutsideTheGridReportsCellsOutsideButHoversNone) {
  press(&m_view, cell(7, 0));
  moveWithButton(&m_view, cell(9, 0));
  moveWithButton(&m_view, at(10, 505));
  release(&m_view, at(10, 505));
  EXPECT_EQ(m_events,
            (Events{"start", "drag 9,0", "hover -1,-1", "drag -1,0", "hover -1,-1", "end"}));
}

// The right button's stroke is a secondary one (the secondary colour), the left's a primary one.
TEST_F(CanvasInputTest, EveryMouseButtonDrawsAndASecondButtonIsTheSamePointer) {
  press(&m_view, cell(1, 1), Qt::LeftButton);
  release(&m_view, cell(1, 1), Qt::LeftButton);
  EXPECT_EQ(m_events, (Events{"start", "tap 1,1", "end"}));
  m_events.clear();

  press(&m_view, cell(1, 1), Qt::RightButton);
  moveWithButton(&m_view, cell(2, 1), Qt::RightButton);
  // Left joins while right is held: still one pointer, so the stroke goes on.
  testing::sendMouse(&m_view, QEvent::MouseButtonPress, cell(2, 1), Qt::LeftButton,
                     Qt::LeftButton | Qt::RightButton);
  testing::sendMouse(&m_view, QEvent::MouseButtonRelease, cell(2, 1), Qt::RightButton,
                     Qt::LeftButton);
  moveWithButton(&m_view, cell(3, 1), Qt::LeftButton);
  release(&m_view, cell(3, 1));
  EXPECT_EQ(m_events,
            (Events{"start secondary", "drag 2,1", "hover 2,1", "drag 3,1", "hover 3,1", "end"}));
}

TEST_F(CanvasInputTest, SecondFingerStopsDragsAndTheStrokeEndsWithoutTap) {
  QTest::touchEvent(&m_view, m_touchDevice).press(0, cell(1, 1).toPoint());
  QTest::touchEvent(&m_view, m_touchDevice).stationary(0).press(1, cell(6, 6).toPoint());
  QTest::touchEvent(&m_view, m_touchDevice).move(0, cell(2, 1).toPoint()).stationary(1);
  EXPECT_EQ(m_events, (Events{"start"}));

  // One finger lifts; the other keeps moving and drags again.
  QTest::touchEvent(&m_view, m_touchDevice).stationary(0).release(1, cell(6, 6).toPoint());
  QTest::touchEvent(&m_view, m_touchDevice).move(0, cell(3, 1).toPoint());
  // Released where it went down, yet no tap: the stroke was multi-touch.
  QTest::touchEvent(&m_view, m_touchDevice).release(0, cell(1, 1).toPoint());
  EXPECT_EQ(m_events, (Events{"start", "drag 3,1", "hover 3,1", "end"}));

  // The next single-finger stroke taps again.
  m_events.clear();
  QTest::touchEvent(&m_view, m_touchDevice).press(4, cell(1, 1).toPoint());
  QTest::touchEvent(&m_view, m_touchDevice).release(4, cell(1, 1).toPoint());
  EXPECT_EQ(m_events, (Events{"start", "tap 1,1", "end"}));
}

TEST_F(CanvasInputTest, PinchZoomsTheViewWhileDrawingIsOn) {
  const double before = m_transform.scale();
  QTest::touchEvent(&m_view, m_touchDevice).press(0, QPoint(200, 300)).press(1, QPoint(300, 300));
  QTest::touchEvent(&m_view, m_touchDevice).move(0, QPoint(150, 300)).move(1, QPoint(350, 300));
  QTest::touchEvent(&m_view, m_touchDevice)
      .release(0, QPoint(150, 300))
      .release(1, QPoint(350, 300));
  EXPECT_DOUBLE_EQ(m_transform.scale(), before * 2);
  EXPECT_EQ(m_events, (Events{"start", "end"}));
}

TEST_F(CanvasInputTest, PenDrawsAsOnePointer) {
  const auto pen = [&](QEvent::Type type, QPointF position, Qt::MouseButtons buttons) {
    QTabletEvent event(type, QPointingDevice::primaryPointingDevice(), position,
                       m_view.mapToGlobal(position), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                       buttons == Qt::NoButton ? Qt::LeftButton : Qt::NoButton, buttons);
    QApplication::sendEvent(&m_view, &event);
  };
  pen(QEvent::TabletMove, cell(2, 2), Qt::NoButton);
  pen(QEvent::TabletPress, cell(1, 1), Qt::LeftButton);
  pen(QEvent::TabletMove, cell(3, 1), Qt::LeftButton);
  pen(QEvent::TabletRelease, cell(3, 1), Qt::NoButton);
  EXPECT_EQ(m_events, (Events{"hover 2,2", "start", "drag 3,1", "hover 3,1", "end"}));
}

TEST_F(CanvasInputTest, TouchpadPinchZoomsAroundItsCentre) {
  const QPointF centre(300, 200);
  const QPointF under = m_view.toContent(centre);
  QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                            centre, centre, m_view.mapToGlobal(centre), 0.5, QPointF(), 0);
  QApplication::sendEvent(&m_view, &pinch);
  EXPECT_DOUBLE_EQ(m_transform.scale(), 1.5);
  EXPECT_NEAR(m_view.toContent(centre).x(), under.x(), 1e-9);
  EXPECT_TRUE(m_events.empty());
}

TEST_F(CanvasInputTest, OneFingerPansWhileInputIsOff) {
  setInputEnabled(false);
  const QTransform before = m_transform.value();
  QTest::touchEvent(&m_view, m_touchDevice).press(0, QPoint(300, 300));
  QTest::touchEvent(&m_view, m_touchDevice).move(0, QPoint(280, 320));
  QTest::touchEvent(&m_view, m_touchDevice).release(0, QPoint(280, 320));
  EXPECT_DOUBLE_EQ(m_transform.value().dx(), before.dx() - 20);
  EXPECT_DOUBLE_EQ(m_transform.value().dy(), before.dy() + 20);
  // Panning stops where the canvas's outer edge meets the view's edge.
  QTest::touchEvent(&m_view, m_touchDevice).press(0, QPoint(300, 300));
  QTest::touchEvent(&m_view, m_touchDevice).move(0, QPoint(300, 100));
  QTest::touchEvent(&m_view, m_touchDevice).release(0, QPoint(300, 100));
  EXPECT_DOUBLE_EQ(m_transform.value().dy(), 600 - m_canvas->size().height());
  EXPECT_TRUE(m_events.empty());
}

TEST_F(CanvasInputTest, CancelEndsTheStrokeWithoutTap) {
  QTest::touchEvent(&m_view, m_touchDevice).press(0, cell(1, 1).toPoint());
  touch(QEvent::TouchCancel, {});
  EXPECT_EQ(m_events, (Events{"start", "end"}));

  // A cancel with no pointer down still ends the (harmless) stroke.
  m_events.clear();
  m_canvas->pointerCancel(ZoomPanView::kTouchPointerBase + 9);
  EXPECT_EQ(m_events, (Events{"end"}));
}

TEST_F(CanvasInputTest, UnknownPointersAreIgnored) {
  release(&m_view, cell(1, 1));
  m_canvas->pointerMove(ZoomPanView::kPenPointer, at(505, 505));
  m_canvas->pointerUp(ZoomPanView::kPenPointer, at(505, 505));
  EXPECT_TRUE(m_events.empty());
}

TEST_F(CanvasInputTest, HoverReportsCellsInsideAndMinusOneOverTheMargin) {
  hoverAt(&m_view, cell(3, 7));
  hoverAt(&m_view, at(480, 520));
  hoverAt(&m_view, at(505 + 80, 505));  // just right of the grid
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&m_view, &leave);
  EXPECT_EQ(m_events, (Events{"hover 3,7", "hover -1,-1", "hover -1,-1"}));
}

TEST_F(CanvasInputTest, NothingIsSentWhileInputIsOffAndADragPans) {
  setInputEnabled(false);
  const QTransform before = m_transform.value();
  hoverAt(&m_view, cell(1, 1));
  press(&m_view, cell(1, 1));
  moveWithButton(&m_view, cell(4, 4));
  release(&m_view, cell(4, 4));
  QTest::touchEvent(&m_view, m_touchDevice).press(0, cell(1, 1).toPoint());
  QTest::touchEvent(&m_view, m_touchDevice).release(0, cell(1, 1).toPoint());
  EXPECT_TRUE(m_events.empty());
  EXPECT_DOUBLE_EQ(m_transform.value().dx(), before.dx() + 3 * kCellSize);
  EXPECT_DOUBLE_EQ(m_transform.value().dy(), before.dy() + 3 * kCellSize);
}

TEST_F(CanvasInputTest, InputTurnedOffMidStrokeEndsItAndTheNextTapCounts) {
  press(&m_view, cell(1, 1));
  setInputEnabled(false);  // playback starts, or a file is being read
  release(&m_view, cell(1, 1));
  EXPECT_EQ(m_events, (Events{"start", "end"})) << "no tap while input is off";

  setInputEnabled(true);
  m_events.clear();
  press(&m_view, cell(2, 2));
  release(&m_view, cell(2, 2));
  EXPECT_EQ(m_events, (Events{"start", "tap 2,2", "end"})) << "not taken for a second finger";
}

// The canvas painted into an image at scale 1, with the grid area at (kBorder, kBorder).
QImage render(PixelCanvas& canvas) {
  QImage image(canvas.size().toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  canvas.paint(painter, QRectF(QPointF(0, 0), canvas.size()));
  return image;
}

class CanvasPaintTest : public ::testing::Test {
 protected:
  CanvasPaintTest() : m_canvas(makeCanvas(m_events)) {}

  void show(const PixelData& grid, double cellSize, QImage playback = QImage(),
            QColor checker1 = QColor::fromRgba(0xFFE0E0E0)) {
    m_canvas->setInput(PixelCanvasInput{unowned(grid), cellSize, 20, true, std::move(playback),
                                        checker1, QColor(Qt::white), std::nullopt});
  }
  static QRgb at(const QImage& image, double cellSize, int col, int row) {
    return image.pixel(static_cast<int>(20 + (col + 0.5) * cellSize),
                       static_cast<int>(20 + (row + 0.5) * cellSize));
  }

  std::vector<std::string> m_events;
  std::unique_ptr<PixelCanvas> m_canvas;
};

TEST_F(CanvasPaintTest, CellsOverCheckerboardInsideTheMargin) {
  PixelData grid(4, 2);
  grid.setPixel(2, 0, 0xFF0000FF);
  grid.setPixel(3, 1, 0x80FF0000);
  show(grid, 10);
  const QImage image = render(*m_canvas);
  EXPECT_EQ(image.pixel(5, 5), 0xFFBDBDBD);                     // margin
  EXPECT_EQ(at(image, 10, 0, 0), 0xFFE0E0E0);                   // even checker square
  EXPECT_EQ(at(image, 10, 1, 0), 0xFFFFFFFF);                   // odd checker square
  EXPECT_EQ(at(image, 10, 2, 0), 0xFF0000FF);                   // opaque cell
  const QColor blended = QColor::fromRgb(at(image, 10, 3, 1));  // half red over 0xE0E0E0
  EXPECT_NEAR(blended.red(), 240, 2);
  EXPECT_NEAR(blended.green(), 112, 2);
  EXPECT_NEAR(blended.blue(), 112, 2);
}

TEST_F(CanvasPaintTest, GridLinesFromCellSizeThree) {
  EXPECT_DOUBLE_EQ(PixelGridPainter::gridLineWidth(3), 0.3);
  EXPECT_DOUBLE_EQ(PixelGridPainter::gridLineWidth(10), 0.6);
  EXPECT_DOUBLE_EQ(PixelGridPainter::gridLineWidth(48), 1.0);

  // A white 1x1 grid: without lines the pixels on both sides of its left edge (x = 20) keep the
  // margin's and the cell's colours; a line darkens at least one of them.
  PixelData grid(1, 1);
  grid.setPixel(0, 0, 0xFFFFFFFF);
  for (double cellSize : {2.0, 3.0}) {
    show(grid, cellSize);
    const QImage image = render(*m_canvas);
    const bool untouched = image.pixel(19, 21) == 0xFFBDBDBD && image.pixel(20, 21) == 0xFFFFFFFF;
    EXPECT_EQ(untouched, cellSize < 3) << "cell size " << cellSize;
  }
}

TEST_F(CanvasPaintTest, PlaybackImageTakesThePlaceOfTheCells) {
  PixelData grid(2, 2);
  grid.setPixel(0, 0, 0xFF00FF00);
  QImage playback(2, 2, QImage::Format_ARGB32);
  playback.fill(0xFF123456);
  show(grid, 10, playback);
  EXPECT_EQ(at(render(*m_canvas), 10, 0, 0), 0xFF123456);
}

TEST_F(CanvasPaintTest, CellImageIsOnePixelPerCellAndFollowsTheGrid) {
  PixelData grid(3, 2);
  show(grid, 10);
  grid.setPixel(2, 1, 0x80FF0000);
  show(grid, 10);
  ASSERT_EQ(m_canvas->pixelImage().size(), QSize(3, 2));
  EXPECT_EQ(m_canvas->pixelImage().pixel(2, 1), 0x80FF0000u);
  EXPECT_EQ(m_canvas->pixelImage().pixel(0, 0), 0u);
  // It reads the grid's own cells: no copy of the grid is kept.
  EXPECT_EQ(static_cast<const void*>(m_canvas->pixelImage().constBits()),
            static_cast<const void*>(grid.pixels().data()));
}

// Another grid object with the same revision, as when a deleted frame's neighbour moves into its
// place, must not show the old grid's cells.
TEST_F(CanvasPaintTest, CellImageKeyIncludesTheGridObject) {
  PixelData first(2, 2);
  PixelData second(2, 2);
  first.setPixel(0, 0, 0xFFFF0000);
  second.setPixel(0, 0, 0xFF0000FF);
  ASSERT_EQ(first.revision(), second.revision());
  show(first, 10);
  show(second, 10);
  EXPECT_EQ(at(render(*m_canvas), 10, 0, 0), 0xFF0000FF);
}

// The cells the cell image shows, read through its own memory by this (instrumented) test code,
// so that a build with the address sanitizer stops on an image that wraps freed cells.
std::vector<std::uint32_t> wrappedCells(const QImage& image) {
  const auto* first = reinterpret_cast<const std::uint32_t*>(image.constBits());
  return std::vector<std::uint32_t>(first, first + image.width() * image.height());
}

// Undo hands the grid the history entry's buffer and the entry the grid's; the cell image must
// follow the grid's new buffer, and still do so after the entry and its buffer are gone.
TEST_F(CanvasPaintTest, CellImageFollowsTheBufferThatUndoPutsIntoTheGrid) {
  Document document = testing::DocumentBuilder(2, 2).frame({0xFFFF0000}).document();
  PixelData& grid = *document.mutableAnimation().frame(0).cel(0);
  UndoRedoManager history;
  show(grid, 10);
  history.captureBeforeStroke(grid);
  grid.setPixel(0, 0, 0xFF0000FF);
  show(grid, 10);
  ASSERT_EQ(at(render(*m_canvas), 10, 0, 0), 0xFF0000FF);

  ASSERT_NE(history.undo(document), nullptr);
  show(grid, 10);
  EXPECT_EQ(static_cast<const void*>(m_canvas->pixelImage().constBits()),
            static_cast<const void*>(grid.pixels().data()));
  EXPECT_EQ(at(render(*m_canvas), 10, 0, 0), 0xFFFF0000);

  // A new stroke empties the redo stack: the buffer the canvas showed before the undo is freed.
  history.captureBeforeStroke(grid);
  ASSERT_FALSE(history.canRedo());
  EXPECT_EQ(wrappedCells(m_canvas->pixelImage()), grid.pixels());
  EXPECT_EQ(at(render(*m_canvas), 10, 0, 0), 0xFFFF0000);
}

// Between an exchange and the next build the canvas must not paint the memory it wrapped.
TEST_F(CanvasPaintTest, PaintsNoCellsFromABufferTheGridNoLongerOwns) {
  PixelData grid(2, 2);
  grid.setPixel(0, 0, 0xFF0000FF);
  show(grid, 10);
  {
    PixelData entry(2, 2);
    entry.setPixel(0, 0, 0xFFFF0000);
    grid.swapCells(entry);
  }  // the buffer the image wraps is freed here
  EXPECT_EQ(render(*m_canvas).pixel(30, 30), 0xFFBDBDBD);  // only the margin
  show(grid, 10);
  EXPECT_EQ(wrappedCells(m_canvas->pixelImage()), grid.pixels());
  EXPECT_EQ(at(render(*m_canvas), 10, 0, 0), 0xFFFF0000);
}

TEST_F(CanvasPaintTest, CheckerImageIsRemadeOnlyForCellSizeOrColours) {
  PixelData grid(3, 3);
  show(grid, 10);
  ASSERT_EQ(m_canvas->checkerRenderCount(), 1);
  EXPECT_EQ(m_canvas->checkerImage().size(), QSize(3, 3));
  EXPECT_EQ(m_canvas->checkerImage().pixel(0, 0), 0xFFE0E0E0u);
  EXPECT_EQ(m_canvas->checkerImage().pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(m_canvas->checkerImage().pixel(1, 1), 0xFFE0E0E0u);

  grid.setPixel(1, 1, 0xFF000000);
  show(grid, 10);
  EXPECT_EQ(m_canvas->checkerRenderCount(), 1);
  show(grid, 12);
  EXPECT_EQ(m_canvas->checkerRenderCount(), 2);
  show(grid, 12, QImage(), QColor::fromRgba(0xFF336699));
  EXPECT_EQ(m_canvas->checkerRenderCount(), 3);
  EXPECT_EQ(m_canvas->checkerImage().pixel(0, 0), 0xFF336699u);
}

// A canvas that replaces another (another frame shown) takes its checkerboard only while that
// was drawn for the same grid size, cell size and colours, and lays its own onion skin, never
// the one the old canvas showed.
TEST_F(CanvasPaintTest, ACanvasTakesTheImagesOfTheOneItReplacesOnlyWhereTheyStillHold) {
  const PixelData grid(3, 3);
  const PixelData larger(4, 3);
  QImage red(3, 3, QImage::Format_ARGB32_Premultiplied);
  red.fill(0xFFFF0000u);
  QImage blue(3, 3, QImage::Format_ARGB32_Premultiplied);
  blue.fill(0xFF0000FFu);
  struct Case {
    const char* what;
    const PixelData* grid;
    double cellSize;
    QRgb checker1;
    std::vector<OnionSkinImage> onionSkin;
    int checkerRenders;  // by the new canvas
    QRgb cell0;          // what cell (0, 0) shows
    QRgb cell1;          // and cell (1, 0)
  };
  const Case cases[] = {
      {"the same", &grid, 10, 0xFFE0E0E0u, {}, 0, 0xFFE0E0E0u, 0xFFFFFFFFu},
      {"other colours", &grid, 10, 0xFF336699u, {}, 1, 0xFF336699u, 0xFFFFFFFFu},
      {"another cell size", &grid, 12, 0xFFE0E0E0u, {}, 1, 0xFFE0E0E0u, 0xFFFFFFFFu},
      {"another grid size", &larger, 10, 0xFFE0E0E0u, {}, 1, 0xFFE0E0E0u, 0xFFFFFFFFu},
      {"another onion skin",
       &grid,
       10,
       0xFFE0E0E0u,
       {OnionSkinImage{blue, 1.0}},
       0,
       0xFF0000FFu,
       0xFF0000FFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> events;
    auto old = makeCanvas(events);
    PixelCanvasInput before{
        unowned(grid),     10,          20, true, QImage(), QColor::fromRgba(0xFFE0E0E0),
        QColor(Qt::white), std::nullopt};
    before.onionSkin = {OnionSkinImage{red, 1.0}};
    old->setInput(std::move(before));
    ASSERT_EQ(at(render(*old), 10, 0, 0), 0xFFFF0000u);

    auto fresh = makeCanvas(events);
    fresh->takeImagesOf(*old);
    PixelCanvasInput input{
        unowned(*c.grid),  c.cellSize,  20, true, QImage(), QColor::fromRgba(c.checker1),
        QColor(Qt::white), std::nullopt};
    input.onionSkin = c.onionSkin;
    fresh->setInput(std::move(input));
    EXPECT_EQ(fresh->checkerRenderCount(), c.checkerRenders);
    EXPECT_EQ(fresh->checkerImage().size(), QSize(c.grid->width(), c.grid->height()));
    const QImage shown = render(*fresh);
    EXPECT_EQ(at(shown, c.cellSize, 0, 0), c.cell0);
    EXPECT_EQ(at(shown, c.cellSize, 1, 0), c.cell1);
  }
}

// The canvas with its cell cursor on at (3, 3) of its 8 x 8 grid. Each cell it asks the cursor
// to go to is recorded and given back to it, as the editor does.
class CanvasKeysTest : public CanvasInputTest {
 protected:
  CanvasKeysTest() {
    auto canvas = makeCanvas(m_events, &m_pressCells, [this](std::optional<Cell> cell) {
      m_events.push_back("cursor " + (cell ? text(*cell) : std::string("off")));
      showCursor(cell);
    });
    m_canvas = canvas.get();
    m_view.setContent(std::move(canvas));
    showCursor(Cell{3, 3});
  }

  void showCursor(std::optional<Cell> cell, bool inputEnabled = true) {
    setInputEnabled(inputEnabled, cell);
  }

  void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
            bool autoRepeat = false) {
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&m_view, &event);
  }
  void down(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send(QEvent::KeyPress, key, modifiers);
  }
  void up(Qt::Key key) { send(QEvent::KeyRelease, key); }
  void tap(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    down(key, modifiers);
    send(QEvent::KeyRelease, key, modifiers);
  }
};

TEST_F(CanvasKeysTest, SpaceIsAPointerAtTheCursorAndTheArrowsMoveIt) {
  struct Case {
    const char* what;
    std::function<void()> keys;
    Events expected;
  };
  const Case cases[] = {
      {"Space alone is a tap", [this] { tap(Qt::Key_Space); }, {"start", "tap 3,3", "end"}},
      {"Space held while the arrows move the cursor is a drag",
       [this] {
         down(Qt::Key_Space);
         tap(Qt::Key_Right);
         tap(Qt::Key_Down);
         up(Qt::Key_Space);
       },
       {"start", "cursor 4,3", "drag 4,3", "cursor 4,4", "drag 4,4", "end"}},
      {"a drag back to where it began is no tap",
       [this] {
         down(Qt::Key_Space);
         tap(Qt::Key_Right);
         tap(Qt::Key_Left);
         up(Qt::Key_Space);
       },
       {"start", "cursor 4,3", "drag 4,3", "cursor 3,3", "drag 3,3", "end"}},
      {"the arrows alone, Shift's ten stopping at the edge",
       [this] {
         tap(Qt::Key_Right);
         tap(Qt::Key_Left, Qt::ShiftModifier);
         tap(Qt::Key_Up);
         tap(Qt::Key_Down, Qt::ShiftModifier | Qt::KeypadModifier);
       },
       {"cursor 4,3", "cursor 0,3", "cursor 0,2", "cursor 0,7"}},
      {"an arrow against the edge asks nothing",
       [this] {
         tap(Qt::Key_Up, Qt::ShiftModifier);
         tap(Qt::Key_Up);
       },
       {"cursor 3,0"}},
      {"a held Space's repeats are one press",
       [this] {
         down(Qt::Key_Space);
         send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);
         send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
         up(Qt::Key_Space);
       },
       {"start", "tap 3,3", "end"}},
      {"Escape asks for no cursor, which ends Space's stroke",
       [this] {
         down(Qt::Key_Space);
         tap(Qt::Key_Right);
         tap(Qt::Key_Escape);
         up(Qt::Key_Space);
         tap(Qt::Key_Right);
       },
       {"start", "cursor 4,3", "drag 4,3", "cursor off", "end"}},
      {"arrows with Ctrl or Alt are not the cursor's",
       [this] {
         tap(Qt::Key_Right, Qt::ControlModifier);
         tap(Qt::Key_Left, Qt::AltModifier);
         tap(Qt::Key_Space, Qt::ControlModifier);
       },
       {}},
      {"the mouse's stroke goes on without the keyboard",
       [this] {
         press(&m_view, cell(1, 1));
         down(Qt::Key_Space);
         tap(Qt::Key_Right);
         up(Qt::Key_Space);
         release(&m_view, cell(1, 1));
       },
       {"start", "cursor 4,3", "tap 1,1", "end"}},
      {"a mouse press during Space's stroke makes it no tap",
       [this] {
         down(Qt::Key_Space);
         press(&m_view, cell(1, 1));
         up(Qt::Key_Space);
         release(&m_view, cell(1, 1));
       },
       {"start", "end"}},
      {"the keyboard going elsewhere ends Space's stroke",
       [this] {
         down(Qt::Key_Space);
         tap(Qt::Key_Right);
         QFocusEvent lost(QEvent::FocusOut, Qt::TabFocusReason);
         QApplication::sendEvent(&m_view, &lost);
         up(Qt::Key_Space);
       },
       {"start", "cursor 4,3", "drag 4,3", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showCursor(Cell{3, 3});
    m_events.clear();
    c.keys();
    EXPECT_EQ(m_events, c.expected);
  }
}

TEST_F(CanvasKeysTest, WithInputOffTheArrowsStillMoveTheCursorButSpaceDoesNothing) {
  showCursor(Cell{3, 3}, false);
  down(Qt::Key_Space);
  tap(Qt::Key_Right);
  up(Qt::Key_Space);
  EXPECT_EQ(m_events, (Events{"cursor 4,3"}));
}

TEST_F(CanvasKeysTest, KeysAreTheCanvasOwnOnlyWhileTheCursorIsOn) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool taken;
  };
  const Case cases[] = {
      {Qt::Key_Left, Qt::NoModifier, true},    {Qt::Key_Right, Qt::ShiftModifier, true},
      {Qt::Key_Up, Qt::KeypadModifier, true},  {Qt::Key_Down, Qt::ControlModifier, false},
      {Qt::Key_Space, Qt::NoModifier, true},   {Qt::Key_Space, Qt::ShiftModifier, false},
      {Qt::Key_Escape, Qt::NoModifier, true},  {Qt::Key_K, Qt::NoModifier, false},
      {Qt::Key_Return, Qt::NoModifier, false}, {Qt::Key_Plus, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::ShortcutOverride, c.key, c.modifiers);
    SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
    showCursor(Cell{3, 3});
    EXPECT_EQ(m_canvas->takesKey(event), c.taken);
    showCursor(std::nullopt);
    EXPECT_FALSE(m_canvas->takesKey(event));
  }
}

// The preview channel: cells over the frame that are not in it, painted again only in the boxes
// of the old and the new preview; the grid's own cells stay as they are.
TEST_F(CanvasPaintTest, ThePreviewIsPaintedOverTheCellsAndRepaintsOnlyItsBox) {
  PixelData grid(8, 6);
  grid.setPixel(0, 0, 0xFF0000FF);
  show(grid, 10);
  int fullRepaints = 0;
  std::vector<QRectF> areas;
  m_canvas->setRepaintRequest([&] { ++fullRepaints; });
  m_canvas->setAreaRepaintRequest([&](const QRectF& area) { areas.push_back(area); });

  const auto withPreview = [&](std::shared_ptr<const ToolPreview> preview) {
    PixelCanvasInput input{
        unowned(grid),     10,          20, true, QImage(), QColor::fromRgba(0xFFE0E0E0),
        QColor(Qt::white), std::nullopt};
    input.preview = std::move(preview);
    m_canvas->setInput(std::move(input));
  };
  auto first = std::make_shared<ToolPreview>();
  first->cells.add(1, 2, 4);  // row 1, columns 2 to 4
  first->color = 0xFFFF0000;
  withPreview(first);
  EXPECT_EQ(fullRepaints, 0);
  EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(20 + 20, 20 + 10, 30, 10)}));
  const QImage image = render(*m_canvas);
  for (int col : {2, 3, 4})
    EXPECT_EQ(at(image, 10, col, 1), 0xFFFF0000) << col;
  EXPECT_EQ(at(image, 10, 5, 1), 0xFFE0E0E0);
  EXPECT_EQ(at(image, 10, 0, 0), 0xFF0000FF);
  EXPECT_EQ(grid.getPixel(3, 1), 0u);

  // Moved: the old box and the new one.
  areas.clear();
  auto second = std::make_shared<ToolPreview>();
  second->cells.add(Cell{6, 4});
  second->color = 0xFFFF0000;
  withPreview(second);
  EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(40, 30, 30, 10), QRectF(20 + 60, 20 + 40, 10, 10)}));
  // Gone: its box once more, and the cells show as before.
  areas.clear();
  withPreview(nullptr);
  EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(80, 60, 10, 10)}));
  EXPECT_EQ(at(render(*m_canvas), 10, 6, 4), 0xFFE0E0E0);
  EXPECT_EQ(fullRepaints, 0);
}

// Zoomed out, several cells share a screen pixel: the onion skin under the cells still covers
// the grid where its neighbour lies, at every zoom.
TEST_F(CanvasPaintTest, TheOnionSkinLiesWhereItsNeighboursCellsAreAtEveryZoom) {
  constexpr int kSide = 64;
  const PixelData grid(kSide, kSide);
  // A neighbour red on the left half, blue on the right, nothing in the bottom quarter.
  QImage neighbour(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  neighbour.fill(0u);
  for (int row = 0; row < kSide * 3 / 4; ++row)
    for (int col = 0; col < kSide; ++col)
      neighbour.setPixel(col, row, col < kSide / 2 ? 0xFFFF0000u : 0xFF0000FFu);
  struct Case {
    double cellSize;
    double viewScale;  // the zoom of the view the canvas is painted in
  };
  // No grid lines at these sizes.
  for (const Case c : {Case{2, 1}, Case{1, 1}, Case{0.5, 1}, Case{0.25, 1}, Case{0.2, 1},
                       Case{1, 0.25}, Case{2, 0.1}, Case{1, 2}}) {
    SCOPED_TRACE(std::to_string(c.cellSize) + " x " + std::to_string(c.viewScale));
    PixelCanvasInput input{unowned(grid),     c.cellSize,        20,          true, QImage(),
                           QColor(Qt::white), QColor(Qt::white), std::nullopt};
    input.onionSkin = {OnionSkinImage{neighbour, 1.0}};
    m_canvas->setInput(std::move(input));
    QImage image((m_canvas->size() * c.viewScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      painter.scale(c.viewScale, c.viewScale);
      m_canvas->paint(painter, QRectF(QPointF(0, 0), m_canvas->size()));
    }
    const auto atCell = [&](double col, double row) {
      return image.pixel(static_cast<int>((20 + col * c.cellSize) * c.viewScale),
                         static_cast<int>((20 + row * c.cellSize) * c.viewScale));
    };
    EXPECT_EQ(atCell(kSide * 0.2, kSide * 0.3), 0xFFFF0000u);
    EXPECT_EQ(atCell(kSide * 0.8, kSide * 0.3), 0xFF0000FFu);
    EXPECT_EQ(atCell(kSide * 0.2, kSide * 0.6), 0xFFFF0000u);
    EXPECT_EQ(atCell(kSide * 0.8, kSide * 0.6), 0xFF0000FFu);
    EXPECT_EQ(atCell(kSide * 0.2, kSide * 0.9), 0xFFFFFFFFu) << "the checkerboard";
    EXPECT_EQ(atCell(kSide * 0.8, kSide * 0.9), 0xFFFFFFFFu) << "the checkerboard";
    EXPECT_EQ(image.pixel(0, 0), 0xFFBDBDBDu) << "the margin";
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() / 2), 0xFFBDBDBDu) << "the margin";
  }
}

// Zoomed in, the ground under the onion skin is laid for the part of the grid in view: a view
// moved on to cells beyond that part, far or near, shows the neighbour there too.
TEST_F(CanvasPaintTest, ZoomedInTheOnionSkinFollowsTheViewAcrossTheGrid) {
  constexpr int kSide = 64;
  const PixelData grid(kSide, kSide);
  // The neighbour red on its left half, blue on its right one.
  QImage neighbour(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col)
      neighbour.setPixel(col, row, col < kSide / 2 ? 0xFFFF0000u : 0xFF0000FFu);
  PixelCanvasInput input{unowned(grid),     10,          20, true, QImage(), QColor(Qt::white),
                         QColor(Qt::white), std::nullopt};
  input.onionSkin = {OnionSkinImage{neighbour, 1.0}};
  m_canvas->setInput(std::move(input));
  // A view of 8 x 8 cells at two screen pixels a cell, its top-left cell at each of these.
  const Cell corners[] = {{0, 0}, {4, 2}, {40, 40}, {56, 0}, {20, 56}, {0, 0}, {30, 30}};
  for (const Cell corner : corners) {
    SCOPED_TRACE(text(corner));
    QImage view(160, 160, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::black);
    {
      QPainter painter(&view);
      painter.scale(2, 2);
      painter.translate(-(20 + corner.col * 10), -(20 + corner.row * 10));
      m_canvas->paint(painter, QRectF(20 + corner.col * 10, 20 + corner.row * 10, 80, 80));
    }
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        EXPECT_EQ(view.pixel(col * 20 + 10, row * 20 + 10),
                  corner.col + col < kSide / 2 ? 0xFFFF0000u : 0xFF0000FFu)
            << "cell " << corner.col + col << ", " << corner.row + row;
  }
}

TEST_F(CanvasPaintTest, TheMirrorAxesAreDrawnThroughTheCentreForOddAndEvenSizes) {
  for (const QSize size : {QSize(4, 3), QSize(5, 3)}) {
    SCOPED_TRACE(size.width());
    PixelData grid(size.width(), size.height());
    PixelCanvasInput input{unowned(grid),     10,          20, true, QImage(), QColor(Qt::white),
                           QColor(Qt::white), std::nullopt};
    input.mirrorAxes = MirrorAxes{true, false};
    m_canvas->setInput(std::move(input));
    const QImage image = render(*m_canvas);
    // The vertical axis at half the width, the rest white.
    const int axis = 20 + size.width() * 10 / 2;
    EXPECT_NE(image.pixel(axis, 35), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(axis - 3, 35), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(axis + 3, 35), 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace mosalint
