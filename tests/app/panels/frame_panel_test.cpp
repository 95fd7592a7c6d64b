#include "app/panels/frame_panel.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/panels/frame_tile.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/material_button.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/slider.h"
#include "app/widgets/virtual_strip.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::click;
using testing::clickInWindow;
using testing::endTimer;
using testing::PaintCounter;
using testing::runDeferredDeletes;
using testing::settle;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The strip at the bottom of a shown window, its actions recorded.
class FramePanelTest : public ::testing::Test {
 protected:
  FramePanelTest() {
    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    m_panel = new FramePanel(testTheme(), actions());
    layout->addWidget(m_panel);
  }

  FramePanelActions actions() {
    return FramePanelActions{[this](int index) { m_selected.push_back(index); },
                             [this] { ++m_adds; },
                             [this](int index) { m_duplicated.push_back(index); },
                             [this](int index) { m_deleted.push_back(index); },
                             [this](int rate) { m_rates.push_back(rate); },
                             [this](bool start) { m_toggles.push_back(start); },
                             {},
                             {},
                             {}};
  }

  // A frame of one grid, as the editor gives it: kept under the grid's id.
  static FrameImage imageOf(const std::shared_ptr<const PixelData>& grid) {
    return FrameImage{grid->id(), FramePicture::ofCel(grid, grid->width(), grid->height()),
                      std::nullopt};
  }

  // count frames of side x side, frame 0 current.
  FramePanelInput frames(int count, int side = 8) {
    m_grids.clear();
    auto list = std::make_shared<FrameImages>();
    for (int i = 0; i < count; ++i) {
      m_grids.push_back(std::make_shared<PixelData>(side, side));
      list->push_back(imageOf(m_grids.back()));
    }
    return inputOf(std::move(list));
  }
  // A new list of frames: a new frames key.
  FramePanelInput inputOf(std::shared_ptr<FrameImages> list) {
    FramePanelInput input;
    input.frames = std::move(list);
    input.framesKey = ++m_framesKey;
    return input;
  }

  void show(const FramePanelInput& input) {
    m_panel->setInput(input);
    showActive(m_window, QSize(900, 300));
  }

  FrameTile* tile(int index) const { return m_panel->tile(index); }
  VirtualStrip* strip() const { return m_panel->tileStrip(); }
  // Every tile made, also those waiting to show another frame.
  int tilesMade() const {
    int made = 0;
    for (QWidget* widget : m_panel->findChildren<QWidget*>())
      made += dynamic_cast<FrameTile*>(widget) != nullptr;
    return made;
  }
  // The frames whose tiles show in the row, wholly or in part, from left to right.
  std::vector<int> framesInView() const {
    std::vector<int> shown;
    for (FrameTile* each : m_panel->tiles()) {
      if (each->isVisible() && strip()->viewport()->rect().intersects(each->geometry()))
        shown.push_back(each->frameIndex());
    }
    return shown;
  }
  // Turns the mouse wheel over the row, one notch at a time.
  void turnWheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i)
      testing::wheel(strip()->viewport(), QPointF(40, 40), notches < 0 ? -120 : 120);
    settle();
  }
  QPoint centreInWindow(QWidget* widget) const {
    return widget->mapTo(&m_window, widget->rect().center());
  }
  // The open dialog over the window (dialogs are children of the window), or nullptr.
  ModalDialog* openDialog() const {
    for (QWidget* child : m_window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (auto* dialog = dynamic_cast<ModalDialog*>(child); dialog && dialog->isOpen())
        return dialog;
    }
    return nullptr;
  }

  QWidget m_window;
  FramePanel* m_panel;
  std::vector<std::shared_ptr<PixelData>> m_grids;
  std::uint64_t m_framesKey = 0;
  std::vector<int> m_selected, m_duplicated, m_deleted, m_rates;
  std::vector<bool> m_toggles;
  int m_adds = 0;
};

TEST_F(FramePanelTest, OneFrameHasNoDeleteIconAndCannotPlay) {
  show(frames(1));
  ASSERT_EQ(m_panel->tiles().size(), 1u);
  EXPECT_FALSE(tile(0)->deleteButton()->isVisible());
  EXPECT_TRUE(tile(0)->duplicateButton()->isVisible());
  EXPECT_FALSE(m_panel->playButton()->isEnabled());
  EXPECT_EQ(m_panel->playButton()->toolTip(), "Add at least 2 frames to play");
  EXPECT_EQ(m_panel->playButton()->iconName(), "play_circle_filled");
  EXPECT_EQ(m_panel->counterLabelText(), "1/1");
  EXPECT_EQ(m_panel->height(), 108);
}

TEST_F(FramePanelTest, ControlsFollowPlayingFramesAndRate) {
  FramePanelInput input = frames(8);
  input.currentFrameIndex = 2;
  show(input);
  EXPECT_EQ(m_panel->counterLabelText(), "3/8");
  EXPECT_TRUE(m_panel->playButton()->isEnabled());
  EXPECT_EQ(m_panel->playButton()->toolTip(), "Play");
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(tile(i)->deleteButton()->isVisible()) << i;
  EXPECT_TRUE(tile(2)->input().selected);
  EXPECT_FALSE(tile(1)->input().selected);
  EXPECT_EQ(m_panel->frameRateLabelText(), "8");
  EXPECT_EQ(m_panel->frameRateSlider()->value(), 8);

  input.isPlaying = true;
  m_panel->setInput(input);
  EXPECT_EQ(m_panel->playButton()->toolTip(), "Pause");
  EXPECT_EQ(m_panel->playButton()->iconName(), "pause_circle_filled");

  // Pause stays reachable with one frame left; a stored rate outside 1..30 shows as it is.
  input = frames(1);
  input.isPlaying = true;
  input.frameRate = 60;
  m_panel->setInput(input);
  EXPECT_TRUE(m_panel->playButton()->isEnabled());
  EXPECT_EQ(m_panel->frameRateLabelText(), "60");
  EXPECT_EQ(m_panel->frameRateSlider()->value(), 30);
  EXPECT_EQ(m_panel->tiles().size(), 1u);
}

TEST_F(FramePanelTest, ControlsKeepTheirPlaceAsTheNumbersGrow) {
  FramePanelInput input = frames(40);
  input.frameRate = 9;
  show(input);
  const QRect play = m_panel->playButton()->geometry();
  const QRect slider = m_panel->frameRateSlider()->geometry();
  input.currentFrameIndex = 39;
  input.frameRate = 10;
  m_panel->setInput(input);
  settle();
  EXPECT_EQ(m_panel->counterLabelText(), "40/40");
  EXPECT_EQ(m_panel->playButton()->geometry(), play);
  EXPECT_EQ(m_panel->frameRateSlider()->geometry(), slider);
}

TEST_F(FramePanelTest, PlayButtonAsksForTheOppositeOfPlaying) {
  FramePanelInput input = frames(2);
  show(input);
  click(m_panel->playButton());
  input.isPlaying = true;
  m_panel->setInput(input);
  click(m_panel->playButton());
  EXPECT_EQ(m_toggles, (std::vector<bool>{true, false}));
}

TEST_F(FramePanelTest, AddFrameShowsBelowFortyFramesOnly) {
  show(frames(39));
  EXPECT_TRUE(m_panel->addButton()->isVisible());
  EXPECT_EQ(m_panel->addButton()->toolTip(), "Add Frame");
  click(m_panel->addButton());
  EXPECT_EQ(m_adds, 1);
  FramePanelInput forty = frames(40);
  forty.currentFrameIndex = 39;
  m_panel->setInput(forty);
  settle();
  EXPECT_FALSE(m_panel->addButton()->isVisible());
  // The copy icon stays; the document refuses the copy.
  ASSERT_TRUE(testing::wholeInView(*strip(), tile(39)));
  EXPECT_TRUE(tile(39)->duplicateButton()->isVisible());
  // The row scrolls sideways instead of squeezing its tiles.
  EXPECT_TRUE(strip()->overflows());
  EXPECT_EQ(tile(39)->width(), 80);
}

TEST_F(FramePanelTest, AddFrameFollowsTheLastTileUntilTheRowFills) {
  const struct {
    int frames;
    bool fills;
  } cases[] = {{1, false}, {3, false}, {30, true}};
  for (const auto& [count, fills] : cases) {
    SCOPED_TRACE(count);
    show(frames(count));
    const QRect row = strip()->geometry();
    const QRect add = m_panel->addButton()->geometry();
    EXPECT_EQ(strip()->overflows(), fills);
    if (fills) {
      EXPECT_EQ(add.right(), m_panel->width() - 1 - 8);
    } else {
      EXPECT_EQ(row.width(), strip()->rowLength());
      EXPECT_EQ(add.left(), row.right() + 1);
      EXPECT_EQ(tile(count - 1)->geometry().right() + 1 + 8, row.width());
    }
  }
}

// A version-1 file may hold any number of frames: the strip makes tiles for what it shows.
TEST_F(FramePanelTest, AHundredThousandFramesMakeOnlyTheTilesInView) {
  FramePanelInput input = frames(100000, 1);
  show(input);
  const std::vector<int> shown = framesInView();
  ASSERT_GE(shown.size(), 8u);
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], static_cast<int>(i));
  // Beyond the tiles in view: one past the view's end and the last frame's.
  EXPECT_LE(tilesMade(), static_cast<int>(shown.size()) + 2);
  EXPECT_LE(m_panel->thumbnails().renderCount(), tilesMade());
  EXPECT_EQ(m_panel->counterLabelText(), "1/100000");

  // The last frame made current: the row scrolls to its end with the tiles it has.
  const int made = tilesMade();
  input.currentFrameIndex = 99999;
  m_panel->setInput(input);
  settle();
  ASSERT_TRUE(testing::wholeInView(*strip(), tile(99999)));
  EXPECT_EQ(strip()->scrollPosition(), strip()->horizontalScrollBar()->maximum());
  EXPECT_EQ(framesInView().back(), 99999);
  EXPECT_LE(tilesMade(), made + 2);
  EXPECT_FALSE(tile(99999)->input().thumbnail.isNull());
  EXPECT_EQ(m_panel->counterLabelText(), "100000/100000");
}

TEST_F(FramePanelTest, TheWheelScrollsTheRowAndEachTileShowsItsOwnFrame) {
  show(frames(600, 1));
  const int made = tilesMade();
  EXPECT_TRUE(strip()->overflows());
  EXPECT_FALSE(strip()->fadesAtStart());
  EXPECT_TRUE(strip()->fadesAtEnd());

  turnWheel(-40);
  EXPECT_GT(strip()->scrollPosition(), 0);
  EXPECT_TRUE(strip()->fadesAtStart());
  EXPECT_TRUE(strip()->fadesAtEnd());
  const std::vector<int> shown = framesInView();
  ASSERT_GE(shown.size(), 8u);
  // The tiles are shown again with other frames: beyond those in view, one past each end of the
  // view and the first and the last frame's.
  EXPECT_LE(tilesMade(), static_cast<int>(shown.size()) + 4);
  EXPECT_LE(tilesMade(), made + 3);
  EXPECT_GT(shown.front(), 20);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], shown[i - 1] + 1);
    EXPECT_EQ(tile(shown[i])->x() - tile(shown[i - 1])->x(), FrameTile::kWidth + 6);
  }
  for (const int frame : shown) {
    EXPECT_EQ(tile(frame)->input().number, frame + 1);
    EXPECT_FALSE(tile(frame)->input().thumbnail.isNull()) << "made after the frame, " << frame;
  }

  // A tile that came into view takes taps for its frame, and so do its icons.
  const int frame = shown[shown.size() / 2];
  clickInWindow(&m_window, centreInWindow(tile(frame)));
  clickInWindow(&m_window, centreInWindow(tile(frame)->duplicateButton()));
  EXPECT_EQ(m_selected, std::vector<int>{frame});
  EXPECT_EQ(m_duplicated, std::vector<int>{frame});
  clickInWindow(&m_window, centreInWindow(tile(frame)->deleteButton()));
  ModalDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogText")->text(),
            QStringLiteral("Delete frame %1?").arg(frame + 1));
  clickInWindow(&m_window, centreInWindow(testing::buttonLabelled(dialog, "Delete")));
  runDeferredDeletes();
  EXPECT_EQ(m_deleted, std::vector<int>{frame});

  // To the end of the row: the last tile whole, no fade after it; the pictures held stay few.
  turnWheel(-1000);
  EXPECT_EQ(strip()->scrollPosition(), strip()->horizontalScrollBar()->maximum());
  EXPECT_FALSE(strip()->fadesAtEnd());
  EXPECT_TRUE(testing::wholeInView(*strip(), tile(599)));
  EXPECT_LE(m_panel->thumbnails().size(), tilesMade() + 4 * FramePanel::kPictureReach);
  // And back.
  turnWheel(1000);
  EXPECT_EQ(strip()->scrollPosition(), 0);
  EXPECT_FALSE(strip()->fadesAtStart());
  EXPECT_EQ(framesInView().front(), 0);
}

// The tile pressed shows another frame by the release: nothing is selected.
TEST_F(FramePanelTest, APressOnATileThatScrollsAwaySelectsNothing) {
  show(frames(100));
  FrameTile* pressed = tile(2);
  const QPointF centre = QRectF(pressed->rect()).center();
  testing::press(pressed, centre);
  turnWheel(-10);
  ASSERT_NE(pressed->frameIndex(), 2);
  testing::release(pressed, centre);
  EXPECT_TRUE(m_selected.empty());
  // Without the wheel between, a press and release select.
  FrameTile* other = tile(framesInView()[1]);
  testing::press(other, centre);
  testing::release(other, centre);
  EXPECT_EQ(m_selected, std::vector<int>{other->frameIndex()});
}

// A scroll moves the pixels already shown and paints only what comes into view: what the window
// shows must still be what a full repaint of the row gives.
TEST_F(FramePanelTest, AfterEachScrollTheWindowShowsTheRowAsAFullRepaintDoes) {
  FramePanelInput input = frames(200);
  for (std::size_t i = 0; i < m_grids.size(); ++i)
    m_grids[i]->setPixel(static_cast<int>(i % 8), static_cast<int>(i / 8 % 8), kRed);
  show(input);
  QBackingStore* store = m_window.backingStore();
  ASSERT_TRUE(store && store->paintDevice()->devType() == QInternal::Image);
  const auto shown = [&] {
    const QImage& window = *static_cast<const QImage*>(store->paintDevice());
    return window.copy(QRect(strip()->mapTo(&m_window, QPoint(0, 0)), strip()->size()));
  };
  for (const int notches : {-1, -3, 2, -25, 1}) {
    SCOPED_TRACE(notches);
    turnWheel(notches);
    const QImage repainted = strip()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown().convertToFormat(QImage::Format_RGB32), repainted);
    // Between two tiles, the panel's own colour.
    const int frame = framesInView().at(1);
    const QPoint gap(tile(frame)->geometry().right() + 3, tile(frame)->geometry().center().y());
    EXPECT_EQ(shown().pixelColor(gap), testTheme().surfaceContainerLow());
  }
  // Steps of the current frame, as playback makes them.
  for (int frame = 1; frame < 30; frame += 3) {
    input.currentFrameIndex = frame;
    m_panel->setInput(input);
    settle();
    const QImage repainted = strip()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown().convertToFormat(QImage::Format_RGB32), repainted) << frame;
  }
}

TEST_F(FramePanelTest, TabWalksTheIconsInFrameOrderAndBringsEachIntoView) {
  show(frames(30));
  // Tab enters the row at its first frame, wherever the row is scrolled.
  turnWheel(-10);
  ASSERT_EQ(tile(1), nullptr);
  m_panel->frameRateSlider()->setFocus(Qt::TabFocusReason);
  for (int frame = 0; frame < 30; ++frame) {
    typeKey(&m_window, Qt::Key_Tab);
    ASSERT_NE(tile(frame), nullptr) << frame;
    ASSERT_TRUE(tile(frame)->duplicateButton()->hasFocus()) << frame;
    EXPECT_TRUE(testing::wholeInView(*strip(), tile(frame))) << frame;
    typeKey(&m_window, Qt::Key_Tab);
    ASSERT_TRUE(tile(frame)->deleteButton()->hasFocus()) << frame;
  }
  typeKey(&m_window, Qt::Key_Tab);
  EXPECT_TRUE(m_panel->addButton()->hasFocus());

  // Backwards from "Add Frame" it enters the row at its last frame.
  turnWheel(100);
  ASSERT_EQ(tile(28), nullptr);
  for (int frame = 29; frame >= 0; --frame) {
    typeKey(&m_window, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_NE(tile(frame), nullptr) << frame;
    ASSERT_TRUE(tile(frame)->deleteButton()->hasFocus()) << frame;
    EXPECT_TRUE(testing::wholeInView(*strip(), tile(frame))) << frame;
    typeKey(&m_window, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(tile(frame)->duplicateButton()->hasFocus()) << frame;
  }
  typeKey(&m_window, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(m_panel->frameRateSlider()->hasFocus());
}

TEST_F(FramePanelTest, AFocusedIconKeepsItsFrameWhileTheRowScrollsAway) {
  show(frames(200));
  m_panel->frameRateSlider()->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 3; ++i)
    typeKey(&m_window, Qt::Key_Tab);
  FrameTile* focused = tile(1);
  ASSERT_TRUE(focused && focused->duplicateButton()->hasFocus());
  turnWheel(-30);
  EXPECT_FALSE(testing::wholeInView(*strip(), focused));
  EXPECT_EQ(tile(1), focused);
  EXPECT_EQ(focused->frameIndex(), 1);
  EXPECT_TRUE(focused->duplicateButton()->hasFocus());
  typeKey(&m_window, Qt::Key_Space);
  EXPECT_EQ(m_duplicated, std::vector<int>{1});
  // The next icon comes back into view.
  typeKey(&m_window, Qt::Key_Tab);
  ASSERT_NE(tile(1), nullptr);
  EXPECT_TRUE(tile(1)->deleteButton()->hasFocus());
  EXPECT_TRUE(testing::wholeInView(*strip(), tile(1)));
}

// Whatever makes another frame current (a tap, Add Frame, a copy, the arrow keys, playback), the
// row scrolls the least that shows its tile whole, and not at all when it already shows.
TEST_F(FramePanelTest, TheRowKeepsTheCurrentTileInViewWithoutNeedlessJumps) {
  FramePanelInput input = frames(40);
  show(input);
  const int width = strip()->viewport()->width();
  const auto select = [&](int frame) {
    SCOPED_TRACE(frame);
    const bool shownBefore = testing::wholeInView(*strip(), tile(frame));
    const int before = strip()->scrollPosition();
    input.currentFrameIndex = frame;
    m_panel->setInput(input);
    settle();
    EXPECT_TRUE(testing::wholeInView(*strip(), tile(frame)));
    if (shownBefore) {
      EXPECT_EQ(strip()->scrollPosition(), before) << "the row jumped";
    } else {
      EXPECT_NE(strip()->scrollPosition(), before);
    }
  };
  select(3);
  select(12);
  // Scrolled right by the least: the tile ends where the fade begins.
  ASSERT_NE(tile(12), nullptr);
  EXPECT_EQ(tile(12)->geometry().right() + 1, width - VirtualStrip::kFadeLength);
  select(11);
  select(39);
  EXPECT_EQ(strip()->scrollPosition(), strip()->horizontalScrollBar()->maximum());
  select(36);
  select(20);
  ASSERT_NE(tile(20), nullptr);
  EXPECT_EQ(tile(20)->x(), VirtualStrip::kFadeLength);
  select(21);
  select(0);
  EXPECT_EQ(strip()->scrollPosition(), 0);

  // Scrolled away by hand: a stroke (only the revision) or an edit of another frame (a new
  // frames key) leaves the row where it is.
  input.currentFrameIndex = 5;
  m_panel->setInput(input);
  turnWheel(-20);
  const int scrolled = strip()->scrollPosition();
  ASSERT_FALSE(testing::wholeInView(*strip(), tile(5)));
  m_grids[5]->setPixel(0, 0, kRed);
  input.currentRevision = m_grids[5]->revision();
  m_panel->setInput(input);
  m_grids[30]->setPixel(0, 0, kRed);
  input.framesKey = ++m_framesKey;
  m_panel->setInput(input);
  settle();
  EXPECT_EQ(strip()->scrollPosition(), scrolled);
  // Nor does a resize bring it back.
  m_window.resize(880, 300);
  settle();
  EXPECT_EQ(strip()->scrollPosition(), scrolled);

  // Another frame in the current one's place (a copy of the frame before it): its tile shows.
  auto list = std::make_shared<FrameImages>(*input.frames);
  (*list)[5] = imageOf(std::make_shared<PixelData>(8, 8));
  input.frames = list;
  input.framesKey = ++m_framesKey;
  m_panel->setInput(input);
  EXPECT_TRUE(testing::wholeInView(*strip(), tile(5)));

  // A narrower strip keeps it in view.
  input.currentFrameIndex = 9;
  m_panel->setInput(input);
  m_window.resize(600, 300);
  settle();
  EXPECT_TRUE(testing::wholeInView(*strip(), tile(9)));
}

// The panel gets its first input before it has a size: the current tile shows once it has one,
// and the row is scrolled no further than that needs.
TEST_F(FramePanelTest, AStripShownForTheFirstTimeShowsTheCurrentFrame) {
  const struct {
    int current;
    bool atEnd;
  } cases[] = {{5, false}, {39, true}};
  for (const auto& [current, atEnd] : cases) {
    SCOPED_TRACE(current);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new FramePanel(testTheme(), actions());
    layout->addWidget(panel);
    FramePanelInput input = frames(40);
    input.currentFrameIndex = current;
    panel->setInput(input);
    showActive(window, QSize(900, 300));
    VirtualStrip* row = panel->tileStrip();
    EXPECT_TRUE(testing::wholeInView(*row, panel->tile(current)));
    EXPECT_EQ(row->scrollPosition(), atEnd ? row->horizontalScrollBar()->maximum() : 0);
  }
}

TEST_F(FramePanelTest, TheCounterShowsLargeCountsWholeAndStaysPutWhileCounting) {
  const auto* counter = m_panel->findChild<QLabel*>("framePanel.counter");
  ASSERT_NE(counter, nullptr);
  for (const int count : {1, 40, 100, 100000}) {
    SCOPED_TRACE(count);
    FramePanelInput input = frames(count, 1);
    input.currentFrameIndex = count - 1;
    show(input);
    const QString widest = FramePanel::counterText(count - 1, count);
    ASSERT_EQ(m_panel->counterLabelText(), widest);
    EXPECT_GE(counter->contentsRect().width(), counter->fontMetrics().horizontalAdvance(widest));
    // Inside the controls, which end before the row of tiles.
    const QWidget* controls = counter->parentWidget();
    EXPECT_TRUE(controls->rect().contains(counter->geometry()));
    EXPECT_LT(controls->geometry().right(), strip()->geometry().left());
    if (count <= 40) {
      EXPECT_EQ(controls->width(), FramePanel::kControlsWidth);
    }
    const QRect play = m_panel->playButton()->geometry();
    input.currentFrameIndex = 0;
    m_panel->setInput(input);
    settle();
    EXPECT_EQ(m_panel->playButton()->geometry(), play);
  }
}

TEST_F(FramePanelTest, TilesTakeTapsAndTheirIconsOnlyTheirOwn) {
  show(frames(4));
  clickInWindow(&m_window, tile(3)->mapTo(&m_window, QPoint(40, 10)));  // the number
  clickInWindow(&m_window, centreInWindow(tile(1)));                    // the picture
  // Between the two icons of the action row.
  const QRect copy = tile(2)->duplicateButton()->geometry();
  const QRect remove = tile(2)->deleteButton()->geometry();
  const QPoint between((copy.right() + remove.left()) / 2, copy.center().y());
  clickInWindow(&m_window, tile(2)->duplicateButton()->parentWidget()->mapTo(&m_window, between));
  EXPECT_EQ(m_selected, (std::vector<int>{3, 1, 2}));

  clickInWindow(&m_window, centreInWindow(tile(2)->duplicateButton()));
  EXPECT_EQ(m_duplicated, std::vector<int>{2});
  EXPECT_EQ(m_selected.size(), 3u);
  EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(FramePanelTest, DeleteAsksAndOnlyDeleteRemoves) {
  show(frames(4));
  const auto openFor = [&](int index) {
    clickInWindow(&m_window, centreInWindow(tile(index)->deleteButton()));
    ModalDialog* dialog = openDialog();
    EXPECT_NE(dialog, nullptr);
    return dialog;
  };
  const auto button = [](ModalDialog* dialog, const QString& label) -> QAbstractButton* {
    for (auto* b : dialog->surface()->findChildren<QAbstractButton*>())
      if (b->text() == label) return b;
    return nullptr;
  };
  const auto finish = [] {
    settle();
    runDeferredDeletes();
  };

  ModalDialog* dialog = openFor(2);
  ASSERT_NE(dialog, nullptr);
  const auto* title = dialog->findChild<QLabel*>("dialogTitle");
  const auto* text = dialog->findChild<QLabel*>("dialogText");
  ASSERT_TRUE(title && text);
  EXPECT_EQ(title->text(), "Delete Frame");
  EXPECT_EQ(text->text(), "Delete frame 3?");
  ASSERT_NE(button(dialog, "Cancel"), nullptr);
  clickInWindow(&m_window, centreInWindow(button(dialog, "Cancel")));
  finish();
  dialog = openFor(2);
  typeKey(&m_window, Qt::Key_Escape);
  finish();
  openFor(2);
  clickInWindow(&m_window, QPoint(10, 10));  // the scrim
  finish();
  EXPECT_TRUE(m_deleted.empty());
  EXPECT_TRUE(m_selected.empty());

  dialog = openFor(0);
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogText")->text(), "Delete frame 1?");
  QAbstractButton* remove = button(dialog, "Delete");
  ASSERT_NE(remove, nullptr);
  clickInWindow(&m_window, centreInWindow(remove));
  finish();
  EXPECT_EQ(m_deleted, std::vector<int>{0});

  // The keyboard starts on "Delete", its ring showing, and Enter presses it.
  dialog = openFor(3);
  auto* focused = dynamic_cast<MaterialButton*>(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->text(), "Delete");
  EXPECT_TRUE(focused->hasVisibleFocus());
  typeKey(&m_window, Qt::Key_Return);
  finish();
  EXPECT_EQ(m_deleted, (std::vector<int>{0, 3}));
  EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(FramePanelTest, FrameRateSliderReportsWholeRatesAndShowsFps) {
  show(frames(2));
  Slider* slider = m_panel->frameRateSlider();
  EXPECT_EQ(slider->minimum(), 1);
  EXPECT_EQ(slider->maximum(), 30);
  EXPECT_EQ(slider->divisions(), 29);
  const QPointF at12 = slider->thumbCentre(12);
  testing::press(slider, slider->thumbCentre(8));
  EXPECT_TRUE(slider->isValueLabelShown());
  EXPECT_EQ(slider->valueLabelText(), "8 FPS");
  testing::moveWithButton(slider, at12);
  EXPECT_EQ(slider->valueLabelText(), "12 FPS");
  testing::release(slider, at12);
  ASSERT_FALSE(m_rates.empty());
  EXPECT_EQ(m_rates.back(), 12);
  // A drag leaves the keyboard where it was.
  EXPECT_FALSE(slider->hasFocus());
}

// The frame-rate slider has 29 steps in under 60 pixels: a click beside the thumb and each wheel
// notch move one step, so any rate can be set with the mouse.
TEST_F(FramePanelTest, TheFrameRateStepsByClickAndWheel) {
  FramePanelInput input = frames(2);
  show(input);
  Slider* slider = m_panel->frameRateSlider();
  const QRectF track = slider->trackRect();
  const auto clickAt = [&](qreal x) {
    clickInWindow(&m_window, slider->mapTo(&m_window, QPointF(x, track.center().y()).toPoint()));
    input.frameRate = m_rates.back();  // the editor hands the new rate back
    m_panel->setInput(input);
  };
  clickAt(track.right() - 1);
  EXPECT_EQ(m_rates, std::vector<int>{9});
  clickAt(track.left() + 1);
  clickAt(track.left() + 1);
  EXPECT_EQ(m_rates, (std::vector<int>{9, 8, 7}));
  for (int notch = 0; notch < 5; ++notch) {
    QWheelEvent up(slider->thumbCentre(slider->value()), QPointF(), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &up);
  }
  EXPECT_EQ(m_rates.back(), 12);
  EXPECT_EQ(m_panel->frameRateLabelText(), "7") << "the number follows the document";
}

// While the rate is dragged its value label floats over the play button and the counter, which
// fade out meanwhile instead of peeking out around it; the label's text sits in its middle.
TEST_F(FramePanelTest, TheRateLabelCoversTheFirstLineCleanly) {
  show(frames(3));
  Slider* slider = m_panel->frameRateSlider();
  QWidget* counter = m_panel->findChild<QWidget*>("framePanel.counter");
  ASSERT_NE(counter, nullptr);
  const QPoint thumb = slider->mapTo(&m_window, slider->thumbCentre(8).toPoint());
  QTest::mousePress(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier, thumb);
  QTest::mouseMove(m_window.windowHandle(), thumb + QPoint(20, 0));
  settle();
  ASSERT_TRUE(slider->isValueLabelShown());
  auto* label = m_window.findChild<QWidget*>("slider.valueLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->geometry().intersects(
      QRect(counter->mapTo(&m_window, QPoint(0, 0)), counter->size())));
  for (QWidget* covered : {static_cast<QWidget*>(m_panel->playButton()), counter}) {
    auto* effect = dynamic_cast<QGraphicsOpacityEffect*>(covered->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->opacity(), 0.0);
  }

  // The text's ink, centred in the bubble (the pill above the pointer), looked for well inside
  // the pill's outline.
  const QImage picture = label->grab().toImage();
  const QColor ink = testTheme().onPrimary();
  const int bubbleHeight = picture.height() - 6;  // less the pointer
  QRect inked;
  for (int y = 3; y < bubbleHeight - 3; ++y) {
    for (int x = 6; x < picture.width() - 6; ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
              std::abs(c.blue() - ink.blue()) <
          90)
        inked |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(inked.isEmpty());
  EXPECT_NEAR(QRectF(inked).center().x(), picture.width() / 2.0, 1.0);
  EXPECT_NEAR(QRectF(inked).center().y(), bubbleHeight / 2.0, 1.0);

  QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      thumb + QPoint(20, 0));
  settle();
  EXPECT_EQ(m_panel->playButton()->graphicsEffect(), nullptr);
  EXPECT_EQ(counter->graphicsEffect(), nullptr);
}

TEST(FramePanelTimingTest, IntervalIsAThousandByTheClampedRate) {
  const std::pair<int, int> cases[] = {{0, 1000}, {1, 1000}, {7, 142}, {8, 125},
                                       {12, 83},  {24, 41},  {30, 33}, {60, 33}};
  for (const auto& [rate, interval] : cases)
    EXPECT_EQ(AnimationData::frameIntervalMs(rate), interval) << "rate " << rate;
}

TEST_F(FramePanelTest, TheTimerArmsWithTheRateAndStepsToTheNextFrame) {
  for (int rate : {0, 1, 7, 8, 12, 24, 30, 60}) {
    FramePanelInput input = frames(3);
    input.frameRate = rate;
    input.isPlaying = true;
    m_panel->setInput(input);
    ASSERT_TRUE(m_panel->playbackTimer().isActive()) << rate;
    EXPECT_TRUE(m_panel->playbackTimer().isSingleShot());
    EXPECT_EQ(m_panel->playbackTimer().interval(), AnimationData::frameIntervalMs(rate));
    input.isPlaying = false;
    m_panel->setInput(input);
    EXPECT_FALSE(m_panel->playbackTimer().isActive()) << rate;
  }

  FramePanelInput input = frames(3);
  input.isPlaying = true;
  input.currentFrameIndex = 2;
  m_panel->setInput(input);
  endTimer(m_panel->playbackTimer());
  // After the last frame comes the first; the tick arms again for the next.
  EXPECT_EQ(m_selected, std::vector<int>{0});
  EXPECT_TRUE(m_panel->playbackTimer().isActive());
}

// The timer is driven by its own events here; the window need not be shown, so no turn of the
// event loop can let it fire by itself.
TEST_F(FramePanelTest, ARateChangeAppliesAtTheNextFrameChange) {
  FramePanelInput input = frames(3);
  input.isPlaying = true;
  m_panel->setInput(input);
  ASSERT_EQ(m_panel->playbackTimer().interval(), 125);
  const int starts = m_panel->frameTimerStarts();
  input.frameRate = 12;
  m_panel->setInput(input);
  EXPECT_EQ(m_panel->frameTimerStarts(), starts) << "the running interval is kept";
  EXPECT_TRUE(m_panel->playbackTimer().isActive());
  EXPECT_EQ(m_panel->playbackTimer().interval(), 125);

  endTimer(m_panel->playbackTimer());
  ASSERT_EQ(m_selected, std::vector<int>{1});
  input.currentFrameIndex = 1;  // the editor's rebuild after the selection
  m_panel->setInput(input);
  EXPECT_EQ(m_panel->playbackTimer().interval(), 83);
}

TEST_F(FramePanelTest, AFrameChangeDuringPlaybackGivesAFullIntervalAgain) {
  FramePanelInput input = frames(5);
  input.isPlaying = true;
  m_panel->setInput(input);
  const int starts = m_panel->frameTimerStarts();
  input.currentFrameIndex = 3;  // a tap on tile 4
  m_panel->setInput(input);
  EXPECT_TRUE(m_panel->playbackTimer().isActive());
  EXPECT_EQ(m_panel->frameTimerStarts(), starts + 1);
  endTimer(m_panel->playbackTimer());
  EXPECT_EQ(m_selected, std::vector<int>{4});
}

TEST_F(FramePanelTest, AnEqualInputChangesNothing) {
  FramePanelInput input = frames(3);
  input.isPlaying = true;
  input.frameRate = 1;  // the event loop turns below; the frame timer must not fire meanwhile
  show(input);
  ASSERT_EQ(m_panel->thumbnails().size(), 3);
  const int starts = m_panel->frameTimerStarts();
  const int renders = m_panel->thumbnails().renderCount();
  PaintCounter paints(m_panel);
  m_panel->setInput(input);
  settle();
  EXPECT_EQ(m_panel->frameTimerStarts(), starts);
  EXPECT_FALSE(m_panel->thumbnails().timer().isActive());
  EXPECT_EQ(m_panel->thumbnails().renderCount(), renders);
  EXPECT_EQ(paints.count(), 0);

  // An edit of a frame other than the current one (a new frames key) schedules that frame's
  // picture only.
  m_grids[1]->setPixel(0, 0, kRed);
  input.framesKey = ++m_framesKey;
  m_panel->setInput(input);
  EXPECT_TRUE(m_panel->thumbnails().isScheduled(m_grids[1]->id()));
  EXPECT_FALSE(m_panel->thumbnails().isScheduled(m_grids[0]->id()));
  EXPECT_FALSE(m_panel->thumbnails().isScheduled(m_grids[2]->id()));
  EXPECT_EQ(m_panel->frameTimerStarts(), starts);
}

// A stroke changes the current frame's cells only: with the frames key kept, only the current
// tile is shown anew and no other frame is looked at.
TEST_F(FramePanelTest, ANewCurrentRevisionShowsOnlyTheCurrentTileAnew) {
  FramePanelInput input = frames(4);
  input.currentFrameIndex = 2;
  show(input);
  settle();
  m_grids[2]->setPixel(0, 0, kRed);
  m_grids[3]->setPixel(0, 0, kRed);  // changed without a new key: not looked at
  input.currentRevision = m_grids[2]->revision();
  m_panel->setInput(input);
  EXPECT_TRUE(m_panel->thumbnails().isScheduled(m_grids[2]->id()));
  EXPECT_FALSE(m_panel->thumbnails().isScheduled(m_grids[3]->id()));

  // Another frame chosen: its tile and the one it leaves follow the selection.
  input.currentFrameIndex = 0;
  m_panel->setInput(input);
  EXPECT_TRUE(tile(0)->input().selected);
  EXPECT_FALSE(tile(2)->input().selected);
  EXPECT_FALSE(m_panel->thumbnails().isScheduled(m_grids[3]->id()));
}

TEST_F(FramePanelTest, PicturesShowWhiteBehindEmptyCellsAndSharpCells) {
  // 2 x 1: left cell red, right cell empty; the tile scales it up a lot.
  auto grid = std::make_shared<PixelData>(2, 1);
  grid->setPixel(0, 0, kRed);
  m_panel->setInput(inputOf(std::make_shared<FrameImages>(FrameImages{imageOf(grid)})));
  EXPECT_TRUE(tile(0)->input().thumbnail.isNull()) << "made after the build";
  showActive(m_window, QSize(900, 300));
  ASSERT_FALSE(tile(0)->input().thumbnail.isNull());
  EXPECT_EQ(tile(0)->input().thumbnail.size(), QSize(64, 32));

  const QImage shot = tile(0)->grab().toImage();
  const QRectF area = tile(0)->pictureArea();
  const QRectF shown = FrameTile::pictureRect(area, 2, 1);
  EXPECT_NEAR(shown.width(), area.width(), 1e-9);
  const int y = qRound(shown.center().y());
  // Left half red to its middle edge, right half white, no blended column between.
  const int middle = qRound(shown.center().x());
  EXPECT_EQ(shot.pixel(qRound(shown.left()) + 1, y), kRed);
  EXPECT_EQ(shot.pixel(middle - 1, y), kRed);
  EXPECT_EQ(shot.pixel(middle + 1, y), kWhite);
  EXPECT_EQ(shot.pixel(qRound(shown.right()) - 2, y), kWhite);
  // Above the picture, still in the area: white too.
  EXPECT_EQ(shot.pixel(qRound(area.center().x()), qRound(area.top()) + 1), kWhite);
}

TEST_F(FramePanelTest, PictureRectKeepsTheGridsProportionsCentred) {
  const QRectF area(5, 18, 70, 50);
  EXPECT_EQ(FrameTile::pictureRect(area, 16, 16), QRectF(15, 18, 50, 50));
  EXPECT_EQ(FrameTile::pictureRect(area, 2048, 1),
            QRectF(5, 18 + 25 - 70.0 / 4096, 70, 70.0 / 2048));
  EXPECT_EQ(FrameTile::pictureRect(area, 64, 32), QRectF(5, 25.5, 70, 35));
}

TEST_F(FramePanelTest, AStripMadeDuringPlaybackArmsItsTimerAtOnce) {
  FramePanelInput input = frames(2);
  input.isPlaying = true;
  FramePanel fresh(testTheme(), actions());
  fresh.setInput(input);
  EXPECT_TRUE(fresh.playbackTimer().isActive());
}

}  // namespace
}  // namespace mosalint
