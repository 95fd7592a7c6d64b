// The frame strip and playback in a shown editor, driven by clicks, keys and the timers' own
// events: the frame commands and the frame each selects, the pre-render with its progress, the
// frame timer, and what hiding the strip or replacing the document does to playback.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <cmath>
#include <string>
#include <vector>

#include "app/panels/frame_panel.h"
#include "app/panels/frame_tile.h"
#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"
#include "app/widgets/circular_progress.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/modal_dialog.h"
#include "app/widgets/progress_overlay.h"
#include "app/widgets/slider.h"
#include "app/widgets/small_fab.h"
#include "app/widgets/snack_bar.h"
#include "app/widgets/virtual_strip.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;

using testing::click;
using testing::clickInWindow;
using testing::endTimer;
using testing::settle;
using testing::testTheme;
using testing::typeKey;

// The colour of frame i's marker cell at (i % 8, 0).
std::uint32_t marker(int i) {
  // Opaque, with i in both low bytes, so frames can be told apart by colour alone: marker(0) is
  // 0xFF000100, marker(1) is 0xFF000201. Neither is the black 0xFF000000 that a stroke paints.
  return 0xFF000000u | static_cast<std::uint32_t>(0x100 * (i + 1) + i);
}

// Tests that turn the event loop while playing use 1 frame per second, so that on a slow machine
// the real frame timer cannot fire in between.
constexpr int kSlowRate = 1;

// count frames of 8 x 8, each with its own marker cell.
AnimationData frames(int count, int frameRate = AnimationData::kDefaultFrameRate) {
  // Cells without a marker stay 0, which lets a test tell frame 0 from frame 1 by the pixel at (1,
  // 0). The column wraps after eight frames: frame 9 marks column 1 as frame 1 does, but in
  // another colour.
  testing::DocumentBuilder document(8, 8);
  for (int i = 0; i < count; ++i)
    document.frame().cell(i, i % 8, 0, marker(i));
  return document.frameRate(frameRate).animation();
}

// Drives one shown screen through its real widgets and reads the results back from the editor
// state. The two timers are ended by hand with stepPreRender and tick, so a test decides when each
// frame is rendered or changed.
class AnimationTest : public testing::EditorHarness {
 protected:
  // With focus on the viewport, arrows and Enter act as editor shortcuts. A slider or button with
  // focus would take them for itself.
  AnimationTest() { m_screen.canvasViewport()->setFocus(); }

  int frameIndex() const { return state().document().frameIndex(); }
  int frameCount() const { return state().document().animation().frameCount(); }
  const PlaybackState& playback() const { return state().playback(); }
  // Null while the strip is hidden, and a new object once it is shown again. Ask for it each time
  // rather than keep the pointer, or a tile of it, across a toggle.
  FramePanel* strip() const { return m_screen.framePanel(); }
  FrameTile* tile(int index) const { return strip()->tile(index); }
  VirtualStrip* tiles() const { return strip()->tileStrip(); }
  bool currentTileShows() const { return testing::wholeInView(*tiles(), tile(frameIndex())); }

  // Goes to the frame commands without a click, so the frame's tile need not be in view. Settling
  // lets the strip catch up before a test looks at its tiles.
  void selectFrame(int index) {
    m_screen.frames().onFrameSelected(index);
    settle();
  }
  // A failed assertion here returns from this helper only; the calling test goes on. The deferred
  // deletes are run so that the closed dialog is gone before the next deletion looks for an open
  // one.
  void deleteThroughDialog(int index) {
    clickOn(tile(index)->deleteButton());
    ASSERT_NE(openDialog(), nullptr);
    clickOn(dialogButton("Delete"));
    testing::runDeferredDeletes();
    settle();
  }

  // Play pressed on the strip; the pre-render then runs step by step with stepPreRender.
  void pressPlay() { click(strip()->playButton()); }
  // One step renders one frame. The step that stores the last image also starts playback, so a
  // document of three frames takes three steps.
  void stepPreRender() { endTimer(m_screen.playback().preRenderTimer()); }
  // Returns with the first frame showing. It needs at least two frames, since with one there is
  // nothing to play.
  void playToTheStart() {
    pressPlay();
    while (playback().isPreCaching())
      stepPreRender();
    ASSERT_TRUE(playback().isPlaying());
  }
  // The frame timer's tick, as its own event delivers it.
  void tick() { endTimer(strip()->playbackTimer()); }

  // Empty text stands for a hidden overlay, so a single comparison checks both whether it shows
  // and what it says.
  QString overlayText() const {
    return m_screen.preRenderOverlay()->isShowing() ? m_screen.preRenderOverlay()->text()
                                                    : QString();
  }
  // Null while editing, and also during playback on a frame that has no pre-rendered image.
  const QImage& shownImage() const { return m_screen.canvas()->input().playbackImage; }
};

// Starts from the harness's own document of one frame, so the added frame has index 1 and the name
// "Frame 2".
TEST_F(AnimationTest, AddingSelectsTheNewBlankLastFrameAndMarksTheDocument) {
  ASSERT_NE(strip(), nullptr);
  EXPECT_EQ(strip()->height(), 108);
  clickOn(strip()->addButton());
  EXPECT_EQ(frameCount(), 2);
  EXPECT_EQ(frameIndex(), 1);
  EXPECT_EQ(state().document().animation().frame(1).name(), "Frame 2");
  EXPECT_TRUE(state().document().hasUnsavedChanges());
  EXPECT_EQ(strip()->tiles().size(), 2u);
  EXPECT_EQ(strip()->counterLabelText(), "2/2");
  EXPECT_TRUE(tile(1)->input().selected);
  // The first number is the index of the current frame. The second is 0 here, 1 after one
  // useDocument and 2 after a second, so frame 0 of a new document has another identity than frame
  // 0 of the old one.
  EXPECT_EQ(m_screen.canvasIdentity(), "edit_1_0");
}

// The copy goes in right after its source: copying index 1 of three frames puts it at index 2 and
// moves the old third frame to index 3.
TEST_F(AnimationTest, DuplicatingSelectsTheCopyAndFortyFramesRefuseMore) {
  useDocument(frames(3));
  clickOn(tile(1)->duplicateButton());
  ASSERT_EQ(frameCount(), 4);
  EXPECT_EQ(frameIndex(), 2);
  EXPECT_EQ(state().document().animation().frame(2).name(), "Frame 2 (copy)");
  // Column 1 holds the marker of frame 1, which shows that the pixels were copied along with the
  // name.
  EXPECT_EQ(state().document().animation().frame(2).pixelData().getPixel(1, 0), marker(1));
  EXPECT_TRUE(state().document().hasUnsavedChanges());

  useDocument(frames(40));
  // Selecting the tile about to be duplicated means that an accepted copy would move the selection
  // to 6, so the index left at 5 also shows the refusal.
  selectFrame(5);
  EXPECT_FALSE(strip()->addButton()->isVisible());
  clickOn(tile(5)->duplicateButton());
  EXPECT_EQ(frameCount(), 40);
  EXPECT_EQ(frameIndex(), 5);
  EXPECT_FALSE(state().document().hasUnsavedChanges());
}

// A frame added, copied or stepped to out of sight would look like nothing happened: the strip
// scrolls to show the current frame's tile whole, and only when it does not show already.
TEST_F(AnimationTest, TheStripFollowsTheCurrentFrameWithoutNeedlessJumps) {
  for (int frame = 1; frame < 20; ++frame) {
    clickOn(strip()->addButton());
    ASSERT_EQ(frameIndex(), frame);
    EXPECT_TRUE(currentTileShows()) << "added " << frame;
  }
  // The scroll checks below mean something only if the twenty tiles don't fit. In a strip without
  // overflow the position would be 0 throughout.
  ASSERT_TRUE(tiles()->overflows());
  EXPECT_EQ(tiles()->scrollPosition(), tiles()->horizontalScrollBar()->maximum());

  // Presses an arrow and checks the frame it leads to. Whether that frame's tile already shows has
  // to be read before the key, because the key itself may scroll the strip.
  const auto step = [&](Qt::Key key, int frame) {
    SCOPED_TRACE(frame);
    const bool shownBefore = testing::wholeInView(*tiles(), tile(frame));
    const int before = tiles()->scrollPosition();
    typeKey(&m_screen, key);
    ASSERT_EQ(frameIndex(), frame);
    EXPECT_TRUE(currentTileShows());
    if (shownBefore) {
      EXPECT_EQ(tiles()->scrollPosition(), before) << "the strip jumped";
    }
  };
  for (int frame = 18; frame >= 0; --frame)
    step(Qt::Key_Left, frame);
  EXPECT_EQ(tiles()->scrollPosition(), 0);
  for (int frame = 1; frame < 20; ++frame)
    step(Qt::Key_Right, frame);

  // The copy of the last frame whole in view, at the start of the strip, comes into view.
  for (int frame = 18; frame >= 0; --frame)
    typeKey(&m_screen, Qt::Key_Left);
  // Finds the last tile wholly in view with the strip at its start. The search ends because the
  // strip overflows. The copy lands one place further, where a tile is cut off or out of sight, so
  // the strip has to scroll.
  int last = 0;
  while (testing::wholeInView(*tiles(), tile(last + 1)))
    ++last;
  clickOn(tile(last)->duplicateButton());
  ASSERT_EQ(frameIndex(), last + 1);
  // Names count from 1 and indexes from 0. With last at 6, the source is "Frame 7" and its copy
  // stands at index 7 as "Frame 7 (copy)".
  EXPECT_EQ(state().document().animation().frame(last + 1).name(),
            "Frame " + std::to_string(last + 1) + " (copy)");
  EXPECT_TRUE(currentTileShows());
}

TEST_F(AnimationTest, AStripShownAgainShowsTheCurrentFrame) {
  useDocument(frames(30));
  // Hiding destroys the strip, so the one shown again starts with no scroll position of its own
  // and must find the current frame. The settle gives it its size and place before its tiles are
  // measured.
  const auto hideAndShow = [&] {
    clickOn(m_screen.framePanelToggle());
    ASSERT_EQ(strip(), nullptr);
    clickOn(m_screen.framePanelToggle());
    ASSERT_NE(strip(), nullptr);
    settle();
  };
  for (int i = 0; i < 5; ++i)
    typeKey(&m_screen, Qt::Key_Right);
  hideAndShow();
  // Frame 6 shows from the start of the strip; there is no need to scroll.
  EXPECT_TRUE(currentTileShows());
  EXPECT_EQ(tiles()->scrollPosition(), 0);
  // Goes on from index 5 with 24 more steps, which ends on index 29, the last of the thirty
  // frames.
  for (int i = 5; i < 29; ++i)
    typeKey(&m_screen, Qt::Key_Right);
  ASSERT_EQ(frameIndex(), 29);
  hideAndShow();
  EXPECT_TRUE(currentTileShows());
  EXPECT_EQ(tiles()->scrollPosition(), tiles()->horizontalScrollBar()->maximum());
}

TEST_F(AnimationTest, PlaybackKeepsThePlayingFramesTileInView) {
  useDocument(frames(30, kSlowRate));
  playToTheStart();
  // Twenty-nine ticks lead from index 0 to the last frame. The tick after the loop wraps to the
  // first, and the strip must scroll all the way back with it.
  for (int frame = 1; frame < 30; ++frame) {
    tick();
    ASSERT_EQ(frameIndex(), frame);
    EXPECT_TRUE(currentTileShows()) << frame;
  }
  tick();
  EXPECT_EQ(frameIndex(), 0);
  EXPECT_EQ(tiles()->scrollPosition(), 0);
}

// The strip follows a change of the current frame, not each change of the document. Otherwise
// drawing would undo the user's own scrolling.
TEST_F(AnimationTest, AStrokeLeavesTheStripWhereTheWheelPutIt) {
  useDocument(frames(30));
  for (int i = 0; i < 10; ++i)
    testing::wheel(tiles()->viewport(), QPointF(40, 40), -120);
  const int scrolled = tiles()->scrollPosition();
  ASSERT_GT(scrolled, 0);
  // The current frame's tile must be out of sight first, or a strip that wrongly followed the
  // stroke would have no reason to move.
  ASSERT_FALSE(currentTileShows());
  ZoomPanView* view = m_screen.canvasViewport();
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  testing::press(view, centre);
  testing::moveWithButton(view, centre + QPointF(20, 0));
  testing::release(view, centre + QPointF(20, 0));
  settle();
  // Makes sure the stroke really painted, as an ignored one would leave the strip in place too.
  ASSERT_TRUE(state().document().hasUnsavedChanges());
  EXPECT_EQ(tiles()->scrollPosition(), scrolled);
}

// A version-1 file may hold any number of frames; the editor opens 100,000 and makes tiles for
// the frames in view only.
TEST_F(AnimationTest, AHundredThousandFramesOpenWithTheTilesInViewOnly) {
  // Grids of one cell keep a document of this many frames small; the test is about the number of
  // tiles, not their pictures.
  std::vector<AnimationFrame> list;
  for (int i = 0; i < 100000; ++i)
    list.emplace_back("Frame " + std::to_string(i + 1), PixelData(1, 1));
  useDocument(AnimationData(1, 1, AnimationData::kDefaultFrameRate, std::move(list)));
  ASSERT_EQ(frameCount(), 100000);
  // Each tile takes its width plus 6, and a part of a tile counts as one: a viewport 9.3 tiles
  // wide gives 10. The checks allow two more, for tiles that reach in at the edges.
  const std::size_t inView = static_cast<std::size_t>(
      std::ceil(double(tiles()->viewport()->width()) / (FrameTile::kWidth + 6)));
  EXPECT_LE(strip()->tiles().size(), inView + 2);
  EXPECT_LE(strip()->thumbnails().size(), static_cast<int>(inView) + 2);
  EXPECT_EQ(strip()->counterLabelText(), "1/100000");
  typeKey(&m_screen, Qt::Key_Right);
  EXPECT_EQ(frameIndex(), 1);
  // The step must also work in a strip that makes its tiles on demand: the second frame needs a
  // tile there, wholly in view.
  EXPECT_TRUE(currentTileShows());
}

TEST_F(AnimationTest, DeletingAsksFirstAndCancelOrDismissKeepsTheFrame) {
  useDocument(frames(3));
  // Three ways out of the dialog, each on the same document, so a deletion that slipped through in
  // one round would also show in the next. "scrim" is the last branch, a click near the window's
  // left edge, beside the dialog.
  for (const char* how : {"Cancel", "Escape", "scrim"}) {
    SCOPED_TRACE(how);
    clickOn(tile(1)->deleteButton());
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->findChild<QLabel*>("dialogText")->text(), "Delete frame 2?");
    if (std::string(how) == "Cancel")
      clickOn(dialogButton("Cancel"));
    else if (std::string(how) == "Escape")
      typeKey(&m_screen, Qt::Key_Escape);
    else
      clickInWindow(&m_screen, QPoint(5, 300));
    // The dialog is deleted later, not at once. Without this the next check could still find it.
    testing::runDeferredDeletes();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(frameCount(), 3);
  }
  EXPECT_FALSE(state().document().hasUnsavedChanges());
}

// The selected index 2 no longer exists once two frames are left, so it must drop to 1.
TEST_F(AnimationTest, DeletingTheSelectedLastFrameSelectsTheNewLastOne) {
  useDocument(frames(3));
  selectFrame(2);
  deleteThroughDialog(2);
  EXPECT_EQ(frameCount(), 2);
  EXPECT_EQ(frameIndex(), 1);
  EXPECT_TRUE(state().document().hasUnsavedChanges());
  EXPECT_EQ(strip()->tiles().size(), 2u);
  EXPECT_EQ(strip()->counterLabelText(), "2/2");
}

// The selection goes to the place of the deleted frame even when another frame was selected:
// deleting index 1 moves it from 3 to 1, where the old third frame now stands.
TEST_F(AnimationTest, DeletingTileTwoWhileTileFourIsSelectedSelectsTheFrameNowSecond) {
  useDocument(frames(5));
  selectFrame(3);
  // Taken before the deletion, since the index changes afterwards while the grid keeps its id.
  const std::uint64_t third = state().document().animation().frame(2).pixelData().id();
  deleteThroughDialog(1);
  EXPECT_EQ(frameCount(), 4);
  EXPECT_EQ(frameIndex(), 1);
  EXPECT_EQ(state().document().currentPixelData().id(), third);
  // With one frame left there is nothing to delete.
  deleteThroughDialog(0);
  // Four frames were left after the first deletion. Together with the call above, these take them
  // to three, two and one.
  deleteThroughDialog(0);
  deleteThroughDialog(0);
  EXPECT_EQ(frameCount(), 1);
  EXPECT_FALSE(tile(0)->deleteButton()->isVisible());
}

TEST_F(AnimationTest, ThumbnailsAreMadeAfterTheFrameAndFollowUndo) {
  useDocument(frames(2));
  // The tile's picture is larger than the grid, but its corner pixel lies in cell (0, 0), where
  // frame 0 has its marker.
  ASSERT_FALSE(tile(0)->input().thumbnail.isNull());
  EXPECT_EQ(tile(0)->input().thumbnail.pixel(0, 0), marker(0));
  // A stroke on the current frame: its tile's picture follows after the frame; the other's stays.
  const QImage otherBefore = tile(1)->input().thumbnail;
  ZoomPanView* view = m_screen.canvasViewport();
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  testing::press(view, centre);
  testing::release(view, centre);
  const PixelData& grid = state().document().currentPixelData();
  const Cell painted = m_screen.canvas()->localToGrid(view->toContent(centre));
  ASSERT_EQ(grid.getPixel(painted.col, painted.row), 0xFF000000u);
  // Checked before the event loop turns: the picture is only scheduled at this point, so making it
  // doesn't hold up the stroke. The settle below makes it.
  EXPECT_TRUE(strip()->thumbnails().isScheduled(grid.id()));
  settle();
  // Aims at the middle of the painted cell, away from its edges: cell (4, 4) gives pixel (36, 36).
  const QPoint at(painted.col * 8 + 4, painted.row * 8 + 4);  // 8 x 8 cells: 8 pixels each
  EXPECT_EQ(tile(0)->input().thumbnail.pixel(at), 0xFF000000u);
  // Copies of a QImage share a cache key until one is changed, so an equal key shows that the
  // other tile still has the very same picture, not a new one that looks alike.
  EXPECT_EQ(tile(1)->input().thumbnail.cacheKey(), otherBefore.cacheKey());

  m_screen.edit().undo();
  settle();
  EXPECT_EQ(tile(0)->input().thumbnail.pixel(at), 0u);
}

TEST_F(AnimationTest, ANewDocumentGetsNewPicturesAndTheOldOnesArePruned) {
  useDocument(frames(3));
  EXPECT_EQ(strip()->thumbnails().size(), 3);
  useDocument(frames(2));
  // Two and not five: the pictures of the three old grids have gone. The loop below checks that
  // the two left belong to the new document's grids.
  EXPECT_EQ(strip()->thumbnails().size(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(
        strip()->thumbnails().contains(state().document().animation().frame(i).pixelData().id()));
}

TEST_F(AnimationTest, PlayRendersEveryFrameWithProgressThenPlaysFromTheFirst) {
  useDocument(frames(2));
  // Starts away from the first frame, so that index 0 after the pre-render shows a real return to
  // the start.
  selectFrame(1);
  pressPlay();
  EXPECT_TRUE(playback().isPreCaching());
  EXPECT_EQ(overlayText(), "Preparing frames... 0%");
  EXPECT_TRUE(m_screen.preRenderOverlay()->indicator()->isIndeterminate());
  EXPECT_EQ(strip()->playButton()->toolTip(), "Pause");
  EXPECT_FALSE(m_screen.canvas()->input().inputEnabled);
  stepPreRender();
  EXPECT_EQ(overlayText(), "Preparing frames... 50%");
  // One of two images is stored, so the indicator now has a value of 0.5; before the first one it
  // only showed that work was going on.
  EXPECT_DOUBLE_EQ(m_screen.preRenderOverlay()->indicator()->value(), 0.5);
  EXPECT_EQ(playback().imageCount(), 1);
  // The step that stores the last image starts playback: no 100 % is shown.
  stepPreRender();
  EXPECT_EQ(overlayText(), "");
  EXPECT_TRUE(playback().isPlaying());
  EXPECT_EQ(frameIndex(), 0);
  EXPECT_EQ(m_screen.canvasIdentity(), "playback");
  EXPECT_FALSE(m_screen.canvas()->input().inputEnabled);

  // One 4-byte image per frame, one pixel per cell.
  EXPECT_EQ(playback().imageCount(), 2);
  // Two frames of 64 cells at 4 bytes each make 512 bytes. The cost follows the grid size and not
  // the zoom.
  EXPECT_EQ(playback().imageBytes(), 2 * 8 * 8 * 4);
  ASSERT_EQ(shownImage().size(), QSize(8, 8));
  EXPECT_EQ(shownImage().pixel(0, 0), marker(0));
  EXPECT_EQ(shownImage().pixel(1, 0), 0u);

  // The frames alternate every 125 ms.
  EXPECT_EQ(strip()->playbackTimer().interval(), 125);
  tick();
  EXPECT_EQ(frameIndex(), 1);
  EXPECT_EQ(shownImage().pixel(1, 0), marker(1));
  EXPECT_EQ(strip()->counterLabelText(), "2/2");
  tick();
  EXPECT_EQ(frameIndex(), 0);
  EXPECT_EQ(m_screen.canvasIdentity(), "playback");
}

TEST_F(AnimationTest, TheWindowShowsTheProgressBetweenFrames) {
  useDocument(frames(3));
  // What the overlay says each time it is painted.
  struct Recorder : QObject {
    ProgressOverlay* overlay;
    std::vector<QString> painted;
    // Notes the text just before the overlay handles the paint event. Returning false passes the
    // event on, so the overlay is still painted as usual.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted.push_back(overlay->text());
      return false;
    }
  } recorder;
  // The filter reads the overlay through this pointer, so it must be set before the filter is
  // installed.
  recorder.overlay = m_screen.preRenderOverlay();
  recorder.overlay->installEventFilter(&recorder);
  pressPlay();
  // Here the real event loop runs the timer instead of stepPreRender, since the point is that
  // paints get their turn between steps. The limit of ten turns makes a stuck pre-render fail
  // rather than hang.
  for (int i = 0; i < 10 && !playback().isPlaying(); ++i)
    QApplication::processEvents();
  ASSERT_TRUE(playback().isPlaying());
  // With three frames, one done is 33.3 % and two done 66.7 %, each rounded to the nearest whole
  // number.
  const std::vector<QString> expected = {"Preparing frames... 0%", "Preparing frames... 33%",
                                         "Preparing frames... 67%"};
  std::vector<QString> seen;
  // The overlay may be painted more than once with the same text, so repeats in a row count as
  // one. The order still matters.
  for (const QString& text : recorder.painted)
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  EXPECT_EQ(seen, expected);
}

TEST_F(AnimationTest, PauseDuringThePreRenderLeavesNothingPlayingAndNoImages) {
  useDocument(frames(3));
  selectFrame(2);
  pressPlay();
  stepPreRender();
  ASSERT_EQ(playback().imageCount(), 1);
  pressPlay();  // now "Pause"
  // Pausing drops the images at once, although the pre-render itself is still to end.
  EXPECT_EQ(playback().imageCount(), 0);
  // The pre-render ends at its next check; until then the overlay stays.
  EXPECT_TRUE(playback().isPreCaching());
  EXPECT_NE(overlayText(), "");
  // A play request meanwhile is ignored.
  m_screen.playback().onPlaybackToggle(true);
  // This step finds the pause and ends the pre-render without storing another image. The ignored
  // play request must not have revived it.
  stepPreRender();
  EXPECT_FALSE(playback().isPreCaching());
  EXPECT_FALSE(playback().isPlaying());
  EXPECT_EQ(playback().imageCount(), 0);
  EXPECT_EQ(overlayText(), "");
  EXPECT_FALSE(m_screen.playback().preRenderTimer().isActive());
  EXPECT_FALSE(strip()->playbackTimer().isActive());
  EXPECT_TRUE(m_screen.canvas()->input().inputEnabled);
  EXPECT_EQ(strip()->playButton()->toolTip(), "Play");
}

// The frame timer starts with the press on play and moves the frame even before the images are
// ready. Starting playback therefore has to set the index back to 0.
TEST_F(AnimationTest, TheTimerRunsBehindTheOverlayAndPlaybackStillStartsOnFrameOne) {
  useDocument(frames(3));
  pressPlay();
  ASSERT_TRUE(strip()->playbackTimer().isActive());
  tick();
  EXPECT_EQ(frameIndex(), 1);
  while (playback().isPreCaching())
    stepPreRender();
  EXPECT_EQ(frameIndex(), 0);
}

TEST_F(AnimationTest, ATileTapDuringPlaybackJumpsThereForAFullInterval) {
  useDocument(frames(5, kSlowRate));
  playToTheStart();
  // The interval is the same before and after the tap, so it can't show a restart. The count of
  // timer starts can.
  const int starts = strip()->frameTimerStarts();
  clickOn(tile(2));
  EXPECT_EQ(frameIndex(), 2);
  EXPECT_EQ(shownImage().pixel(2, 0), marker(2));
  EXPECT_GT(strip()->frameTimerStarts(), starts);
  EXPECT_TRUE(playback().isPlaying());
  // Playback goes on from the tapped frame, to index 3, and not from where it was before the tap.
  tick();
  EXPECT_EQ(frameIndex(), 3);
}

TEST_F(AnimationTest, PausingLeavesTheShownFrameAsTheFrameEdited) {
  useDocument(frames(6));
  playToTheStart();
  for (int i = 0; i < 4; ++i)
    tick();
  // Four ticks from index 0; six frames leave room, so the index has not wrapped.
  ASSERT_EQ(frameIndex(), 4);
  pressPlay();
  EXPECT_FALSE(playback().isActive());
  EXPECT_EQ(frameIndex(), 4);
  EXPECT_EQ(playback().imageCount(), 0);
  EXPECT_EQ(playback().imageBytes(), 0);
  EXPECT_EQ(m_screen.canvasIdentity(), "edit_4_1");
  EXPECT_TRUE(shownImage().isNull());
  EXPECT_TRUE(m_screen.canvas()->input().inputEnabled);
  EXPECT_FALSE(strip()->playbackTimer().isActive());
}

TEST_F(AnimationTest, ARateChangeLeavesTheDocumentUnchangedAndAppliesAtTheNextFrame) {
  useDocument(frames(3));
  playToTheStart();
  Slider* slider = strip()->frameRateSlider();
  // The drag goes from the thumb's place at 8, the default rate, to its place at 12.
  const QPointF to = slider->thumbCentre(12);
  testing::press(slider, slider->thumbCentre(8));
  testing::moveWithButton(slider, to);
  testing::release(slider, to);
  EXPECT_EQ(state().document().animation().frameRate(), 12);
  EXPECT_EQ(strip()->frameRateLabelText(), "12");
  EXPECT_FALSE(state().document().hasUnsavedChanges());
  // The interval running now is left alone, still 1000 / 8 = 125 ms. The next tick takes up the
  // new rate: 1000 / 12 = 83.3, cut to 83 ms.
  EXPECT_EQ(strip()->playbackTimer().interval(), 125);
  tick();
  EXPECT_EQ(strip()->playbackTimer().interval(), 83);
}

TEST_F(AnimationTest, StoredRatesOutsideTheRangePlayClamped) {
  useDocument(frames(2, 0));
  playToTheStart();
  // A stored rate of 0 plays as 1 frame per second, which also keeps the interval from a division
  // by zero. The label below still shows the stored 0.
  EXPECT_EQ(strip()->playbackTimer().interval(), 1000);
  EXPECT_EQ(strip()->frameRateLabelText(), "0");
  pressPlay();
  useDocument(frames(2, 60));
  playToTheStart();
  // A stored 60 plays as 30 frames per second: 1000 / 30 = 33.3, cut to 33 ms. Unclamped it would
  // be 16.
  EXPECT_EQ(strip()->playbackTimer().interval(), 33);
}

TEST_F(AnimationTest, HidingTheStripStopsItsTimerAndShowingItStartsAFreshOne) {
  useDocument(frames(3, kSlowRate));
  playToTheStart();
  tick();
  ASSERT_EQ(frameIndex(), 1);
  SmallFab* toggle = m_screen.framePanelToggle();
  EXPECT_EQ(toggle->toolTip(), "Hide Frames");
  EXPECT_EQ(toggle->iconName(), "keyboard_arrow_down");
  // Watches the old strip without owning it: a QPointer turns null when its object is destroyed,
  // where a plain pointer would dangle.
  QPointer<FramePanel> before = strip();
  clickOn(toggle);
  EXPECT_TRUE(before.isNull()) << "hiding removes the strip with its timer and pictures";
  EXPECT_EQ(strip(), nullptr);
  EXPECT_EQ(toggle->toolTip(), "Show Frames");
  EXPECT_EQ(toggle->iconName(), "keyboard_arrow_up");
  EXPECT_TRUE(playback().isPlaying()) << "playback holds its frame";
  EXPECT_EQ(frameIndex(), 1);
  // The strip's 108 is not taken off here, so the viewport has grown into the space it left.
  EXPECT_EQ(m_screen.canvasViewport()->height(), 720 - 48 - 28);

  clickOn(toggle);
  ASSERT_NE(strip(), nullptr);
  EXPECT_TRUE(strip()->playbackTimer().isActive());
  EXPECT_EQ(strip()->thumbnails().renderCount(), 3) << "a fresh strip makes its own pictures";
  // The new strip's timer picks up from the frame that playback held, 1, and goes on to 2.
  tick();
  EXPECT_EQ(frameIndex(), 2);
}

TEST_F(AnimationTest, TheToggleStaysUsableOverThePreRenderAndLeavesItRunning) {
  // Enough frames that the pre-render outlasts the turns of the event loop below.
  useDocument(frames(20));
  pressPlay();
  ASSERT_TRUE(m_screen.preRenderOverlay()->isShowing());
  SmallFab* toggle = m_screen.framePanelToggle();
  // Through the window system, so whatever lies on top takes the click.
  const auto clickToggle = [&] {
    // The toggle's position is worked out at each click, because hiding the strip moves it. A
    // click sent to the widget itself would reach it even from under the overlay.
    QTest::mouseClick(m_screen.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      toggle->mapTo(&m_screen, toggle->bodyRect().center()));
  };
  clickToggle();
  EXPECT_FALSE(state().view().showFramePanel());
  EXPECT_EQ(strip(), nullptr);
  EXPECT_TRUE(playback().isPreCaching());
  // The pre-render's timer belongs to the playback side and not to the strip, so it outlives the
  // strip.
  EXPECT_TRUE(m_screen.playback().preRenderTimer().isActive());
  settle();  // the viewport grows into the strip's place, and the toggle moves down with it
  clickToggle();
  EXPECT_TRUE(state().view().showFramePanel());
  EXPECT_TRUE(playback().isPreCaching());
  while (playback().isPreCaching())
    stepPreRender();
  EXPECT_TRUE(playback().isPlaying());
  EXPECT_TRUE(strip()->playbackTimer().isActive());
}

TEST_F(AnimationTest, TheToggleKeepsEightUnitsFromTheViewportsCorner) {
  const auto gap = [this] {
    SmallFab* toggle = m_screen.framePanelToggle();
    // The body is only part of the widget, so its rectangle is moved from the toggle's own
    // coordinates into those the viewport is measured in.
    const QRect body = toggle->bodyRect().translated(toggle->pos());
    const QSize viewport = m_screen.canvasViewport()->size();
    // QRect::right() is the last column inside, one less than left plus width. In a viewport 700
    // wide a body whose last column is 691 gives 700 - 1 - 691 = 8.
    return QSize(viewport.width() - 1 - body.right(), viewport.height() - 1 - body.bottom());
  };
  EXPECT_EQ(gap(), QSize(8, 8));
  // Changes both the width and the height, so a toggle placed only once would fail in both
  // directions.
  m_screen.resize(700, 900);
  settle();
  EXPECT_EQ(gap(), QSize(8, 8));
}

TEST_F(AnimationTest, ReplacingTheDocumentStopsPlayback) {
  useDocument(frames(3));
  playToTheStart();
  useDocument(frames(2));
  EXPECT_FALSE(playback().isActive());
  EXPECT_EQ(playback().imageCount(), 0);
  EXPECT_EQ(m_screen.canvasIdentity(), "edit_0_2");
  EXPECT_FALSE(strip()->playbackTimer().isActive());

  // During the pre-render: it ends at its next step, and nothing of the old document plays.
  pressPlay();
  stepPreRender();
  m_screen.replaceDocument(Document(frames(4)));
  // The old document's images go with the replacement itself, before the pre-render has had its
  // next step.
  EXPECT_EQ(playback().imageCount(), 0);
  stepPreRender();
  EXPECT_FALSE(playback().isActive());
  EXPECT_EQ(frameCount(), 4);
}

TEST_F(AnimationTest, PlayWithOneFrameSaysSoAndChangesNothing) {
  // Calls the command itself, since with one frame the play button is disabled and a click would
  // not get this far.
  m_screen.playback().onPlaybackToggle(true);
  EXPECT_EQ(m_screen.snackBar()->text(), "Add at least 2 frames to play the animation");
  EXPECT_FALSE(playback().isActive());
  EXPECT_FALSE(m_screen.playback().preRenderTimer().isActive());
}

TEST_F(AnimationTest, FramesDeletedDuringThePreRenderEndItWithAnError) {
  useDocument(frames(3));
  pressPlay();
  stepPreRender();
  // Without the dialog, and from the back: index 1 is still the second frame when its turn comes.
  // One frame remains, the one already rendered.
  m_screen.frames().deleteFrame(2);
  m_screen.frames().deleteFrame(1);
  stepPreRender();
  // The next frame to render has index 1, which is gone. The message counts from 1 and so names
  // frame 2.
  EXPECT_EQ(m_screen.snackBar()->text(), "Playback error: frame 2 no longer exists");
  EXPECT_FALSE(playback().isActive());
  EXPECT_EQ(playback().imageCount(), 0);
  EXPECT_EQ(overlayText(), "");
  EXPECT_TRUE(m_screen.canvas()->input().inputEnabled);
}

TEST_F(AnimationTest, AFrameAddedDuringPlaybackShowsItsLiveGrid) {
  useDocument(frames(2, kSlowRate));
  playToTheStart();
  clickOn(strip()->addButton());
  EXPECT_EQ(frameIndex(), 2);
  EXPECT_TRUE(playback().isPlaying());
  // The new frame came after the pre-render and has no image, so the canvas gets a null one and
  // draws the grid itself. Playback is not stopped for it.
  EXPECT_TRUE(shownImage().isNull());
  EXPECT_EQ(m_screen.canvasIdentity(), "playback");
}

TEST_F(AnimationTest, ArrowKeysStepThroughTheFramesAndStopAtTheEnds) {
  useDocument(frames(3, kSlowRate));
  typeKey(&m_screen, Qt::Key_Left);
  // The arrows stop at either end, unlike playback, which goes from the last frame back to the
  // first.
  EXPECT_EQ(frameIndex(), 0);
  typeKey(&m_screen, Qt::Key_Right);
  typeKey(&m_screen, Qt::Key_Right);
  EXPECT_EQ(frameIndex(), 2);
  typeKey(&m_screen, Qt::Key_Right);
  EXPECT_EQ(frameIndex(), 2);
  typeKey(&m_screen, Qt::Key_Left);
  EXPECT_EQ(frameIndex(), 1);
  // Only without modifiers.
  typeKey(&m_screen, Qt::Key_Left, Qt::ShiftModifier);
  typeKey(&m_screen, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(frameIndex(), 1);
  EXPECT_FALSE(state().document().hasUnsavedChanges());

  // During playback an arrow jumps like a tap on a tile.
  playToTheStart();
  // As with a tapped tile, the frame timer must start again, so that the frame jumped to shows for
  // a whole interval.
  const int starts = strip()->frameTimerStarts();
  typeKey(&m_screen, Qt::Key_Right);
  EXPECT_EQ(frameIndex(), 1);
  EXPECT_EQ(shownImage().pixel(1, 0), marker(1));
  EXPECT_GT(strip()->frameTimerStarts(), starts);
}

TEST_F(AnimationTest, EnterAndReturnPlayAndPauseLikeThePlayButton) {
  typeKey(&m_screen, Qt::Key_Return);  // one frame: the button is disabled, nothing happens
  EXPECT_FALSE(playback().isActive());
  EXPECT_EQ(m_screen.snackBar()->text(), "");

  useDocument(frames(2, kSlowRate));
  typeKey(&m_screen, Qt::Key_Return);
  EXPECT_TRUE(playback().isActive());
  while (playback().isPreCaching())
    stepPreRender();
  // Moves playback to the second frame, so the check after the pause can tell a kept frame from a
  // return to the first.
  selectFrame(1);
  // Qt reports Enter on the number pad with the keypad modifier set. This one must not count as a
  // modifier that blocks the shortcut.
  typeKey(&m_screen, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(playback().isActive());
  EXPECT_EQ(frameIndex(), 1);
  typeKey(&m_screen, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(playback().isActive());
}

TEST_F(AnimationTest, FocusedControlsKeepTheirKeys) {
  useDocument(frames(3));
  selectFrame(1);
  // A slider reached by Tab takes the arrows for itself.
  Slider* slider = strip()->frameRateSlider();
  slider->setFocus(Qt::TabFocusReason);
  typeKey(&m_screen, Qt::Key_Right);
  // One step up from the default rate of 8. The frame index checked next stays the same, so the
  // key was not used twice.
  EXPECT_EQ(state().document().animation().frameRate(), 9);
  EXPECT_EQ(frameIndex(), 1);
  // A button reached by Tab takes Enter: this one adds a frame instead of starting playback.
  strip()->addButton()->setFocus(Qt::TabFocusReason);
  typeKey(&m_screen, Qt::Key_Return);
  // Three frames and the added one. With no playback either, the button alone handled the key.
  EXPECT_EQ(frameCount(), 4);
  EXPECT_FALSE(playback().isActive());
}

}  // namespace
}  // namespace mosalint
