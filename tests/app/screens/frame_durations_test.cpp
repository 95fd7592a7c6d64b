// Frame durations through the editor, driven by clicks and keys on the real widgets: "Frame
// Duration" from the More menu for the current frame or all frames, each one history entry; the
// tiles showing a frame's own duration; playback waiting each frame's own duration, driven by the
// frame timer's own events.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <optional>
#include <vector>

#include "app/dialogs/frame_duration_dialog.h"
#include "app/panels/frame_panel.h"
#include "app/panels/frame_tile.h"
#include "app/panels/top_bar.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/slider.h"
#include "app/widgets/text_field.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::endTimer;
using testing::settle;

// A rate whose interval (1 s) no turn of the event loop in a test outlasts.
constexpr int kSlowRate = 1;

// None of the frames gets a duration here, so each one starts out following frameRate: after
// frames(3), durations() is three times nullopt.
AnimationData frames(int count, int frameRate = AnimationData::kDefaultFrameRate) {
  testing::DocumentBuilder document(4, 4);
  for (int i = 0; i < count; ++i)
    document.frame();
  return document.frameRate(frameRate).animation();
}

class FrameDurationsTest : public testing::EditorHarness {
 protected:
  // The accessors ask state() anew on each call, so what they give is the document as it stands
  // after the last edit, undo or useDocument().
  const AnimationData& animation() const { return state().document().animation(); }
  int frameIndex() const { return state().document().frameIndex(); }
  int undoCount() const { return state().document().history().undoCount(); }
  FramePanel* strip() const { return m_screen.framePanel(); }
  QString tileDuration(int index) const {
    // Pending events have to run first, or the tile could still show the text from before an edit.
    // A missing tile gives "?", which keeps it apart from the "" of a tile that shows no duration.
    settle();
    return strip()->tile(index) ? strip()->tile(index)->input().duration : QStringLiteral("?");
  }
  // Copies the values out, so a result stays as it was when the document changes. nullopt stands
  // for a frame that follows the rate.
  std::vector<std::optional<int>> durations() const {
    std::vector<std::optional<int>> result;
    for (const AnimationFrame& frame : animation().frames())
      result.push_back(frame.durationMs());
    return result;
  }

  // The More menu's "Frame Duration" entry, chosen when it is enabled as expected; the dialog
  // it opens.
  FrameDurationDialog* chooseFrameDuration(bool expectEnabled = true) {
    const bool chosen = chooseFromMoreMenu(QStringLiteral("Frame Duration"));
    EXPECT_EQ(chosen, expectEnabled);
    // Null when the entry could not be chosen and also when no dialog opened, so callers that go
    // on to use the dialog assert on it first.
    return chosen ? openDialog<FrameDurationDialog>() : nullptr;
  }

  void pressPlay() { clickOn(strip()->playButton()); }
  void playToTheStart() {
    pressPlay();
    // Ending the pre-render timer once may not finish the pre-caching, so it is ended until the
    // state says so. Only then does the frame timer decide what happens next.
    while (state().playback().isPreCaching())
      endTimer(m_screen.playback().preRenderTimer());
    // A failed ASSERT leaves this helper only; the test that called it runs on to its own checks.
    ASSERT_TRUE(state().playback().isPlaying());
  }
  // The frame timer's tick, as its own event delivers it.
  void tick() { endTimer(strip()->playbackTimer()); }
};

TEST_F(FrameDurationsTest, TheCurrentFramesDurationIsOneHistoryEntryShownOnItsTile) {
  useDocument(frames(3));
  m_screen.frames().onFrameSelected(1);
  settle();
  // Counted after the frame is selected, so the comparison below covers the dialog's edit alone.
  const int entries = undoCount();
  FrameDurationDialog* dialog = chooseFrameDuration();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->durationField()->text(), "") << "the frame follows the rate";
  QTest::keyClicks(dialog->durationField()->edit(), "250");
  // Return sets the duration for the current frame only: frame 1 gets 250 and its neighbours stay
  // nullopt.
  QTest::keyClick(dialog->durationField()->edit(), Qt::Key_Return);
  settle();
  EXPECT_EQ(openDialog<FrameDurationDialog>(), nullptr);
  EXPECT_EQ(durations(), (std::vector<std::optional<int>>{std::nullopt, 250, std::nullopt}));
  EXPECT_EQ(undoCount(), entries + 1);
  EXPECT_TRUE(state().document().hasUnsavedChanges());
  EXPECT_EQ(tileDuration(1), "250ms");
  EXPECT_EQ(tileDuration(0), "");

  // A single undo takes the duration back to nullopt, not to 0, and the tile loses its text with
  // it.
  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(durations(), (std::vector<std::optional<int>>(3, std::nullopt)));
  EXPECT_EQ(tileDuration(1), "");
}

TEST_F(FrameDurationsTest, AllFramesAtOnceAndAnEmptyFieldFollowsTheRateAgain) {
  useDocument(frames(3));
  const int entries = undoCount();
  FrameDurationDialog* dialog = chooseFrameDuration();
  ASSERT_NE(dialog, nullptr);
  QTest::keyClicks(dialog->durationField()->edit(), "40");
  clickOn(dialog->setAllButton());
  settle();
  // The parentheses matter: (3, 40) is three elements of 40, while braces would make two elements,
  // 3 and 40.
  EXPECT_EQ(durations(), (std::vector<std::optional<int>>(3, 40)));
  EXPECT_EQ(undoCount(), entries + 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(tileDuration(i), "40ms") << i;

  // The first dialog is finished with, so the pointer is fetched again. Frame 0 is current and now
  // has 40 of its own, which the new dialog starts with.
  dialog = chooseFrameDuration();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->durationField()->text(), "40");
  // The text is selected: Backspace empties the field.
  QTest::keyClick(dialog->durationField()->edit(), Qt::Key_Backspace);
  // "Set" with an empty field clears the current frame only: frame 0 returns to nullopt, frames 1
  // and 2 keep 40, and this is the second history entry.
  clickOn(dialog->setButton());
  settle();
  EXPECT_EQ(durations(), (std::vector<std::optional<int>>{std::nullopt, 40, 40}));
  EXPECT_EQ(undoCount(), entries + 2);
}

TEST_F(FrameDurationsTest, ValuesOutOfRangeSetNothingAndTheDialogStays) {
  useDocument(frames(2));
  const int entries = undoCount();
  // 0 and 65536 lie just outside 1 to 65535, the two ends that the text test at the bottom shows
  // on a tile. Each value gets a dialog of its own, because the one before was closed with Escape.
  for (const char* typed : {"0", "65536", "99999"}) {
    FrameDurationDialog* dialog = chooseFrameDuration();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->durationField()->edit(), typed);
    clickOn(dialog->setButton());
    settle();
    EXPECT_NE(openDialog<FrameDurationDialog>(), nullptr) << typed;
    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(openDialog<FrameDurationDialog>(), nullptr) << typed;
  }
  // Letters cannot be typed at all.
  FrameDurationDialog* dialog = chooseFrameDuration();
  ASSERT_NE(dialog, nullptr);
  QTest::keyClicks(dialog->durationField()->edit(), "1x2");
  // Only the letter is dropped; the digits on both sides of it stay. Escape then closes the
  // dialog, so 12 reaches no frame.
  EXPECT_EQ(dialog->durationField()->text(), "12");
  key(Qt::Key_Escape);
  settle();
  EXPECT_EQ(durations(), (std::vector<std::optional<int>>(2, std::nullopt)));
  // Covers the three refused values and the dismissed 12 together: none of them left an entry.
  EXPECT_EQ(undoCount(), entries);
}

TEST_F(FrameDurationsTest, PlaybackWaitsEachFramesOwnDurationAndTheRateForTheOthers) {
  // The durations go into the data before it becomes the document, so no dialog is involved. Frame
  // 0 keeps none and waits 1000 / 1 = 1000 ms; 700 and 2500 lie on either side of that, so both a
  // shorter and a longer wait are covered.
  AnimationData document = frames(3, kSlowRate);
  document.frame(1).setDurationMs(700);
  document.frame(2).setDurationMs(2500);
  useDocument(std::move(document));
  EXPECT_EQ(tileDuration(1), "700ms");
  playToTheStart();
  EXPECT_EQ(chooseFrameDuration(false), nullptr) << "not during playback";
  ASSERT_EQ(frameIndex(), 0);
  // The interval belongs to the frame now on screen, so it is read before the tick that ends that
  // frame.
  EXPECT_EQ(strip()->playbackTimer().interval(), 1000);
  tick();
  ASSERT_EQ(frameIndex(), 1);
  EXPECT_EQ(strip()->playbackTimer().interval(), 700);
  tick();
  ASSERT_EQ(frameIndex(), 2);
  EXPECT_EQ(strip()->playbackTimer().interval(), 2500);
  // The step from the last frame wraps to frame 0, whose interval is the rate's again: the 2500 of
  // frame 2 must not carry over.
  tick();
  ASSERT_EQ(frameIndex(), 0);
  EXPECT_EQ(strip()->playbackTimer().interval(), 1000);
}

TEST_F(FrameDurationsTest, TheRateSliderChangesOnlyFramesWithoutTheirOwnDuration) {
  AnimationData document = frames(3, kSlowRate);
  document.frame(1).setDurationMs(700);
  useDocument(std::move(document));
  playToTheStart();
  Slider* slider = strip()->frameRateSlider();
  const QPointF to = slider->thumbCentre(2);
  // The press lands on the thumb where it stands for rate 1, and the drag ends where its centre
  // would be for rate 2.
  testing::press(slider, slider->thumbCentre(kSlowRate));
  testing::moveWithButton(slider, to);
  testing::release(slider, to);
  ASSERT_EQ(animation().frameRate(), 2);
  tick();
  ASSERT_EQ(frameIndex(), 1);
  // Frame 1 has its own 700 ms, which the new rate leaves alone.
  EXPECT_EQ(strip()->playbackTimer().interval(), 700);
  tick();
  ASSERT_EQ(frameIndex(), 2);
  // Frame 2 has no duration of its own, so it waits 1000 / 2 = 500 ms at the new rate, without
  // playback being started again.
  EXPECT_EQ(strip()->playbackTimer().interval(), 500);
}

TEST(FrameDurationText, ShownOnlyWhenItDiffersFromTheRatesInterval) {
  struct Case {
    std::optional<int> durationMs;
    int frameRate;
    const char* expected;
  };
  // At rate 8 the interval is 1000 / 8 = 125, so 125 is left out; at rate 10 it is 100, so 125 is
  // shown. The last two cases expect rates to be kept in bounds: 0 counts as an interval of 1000
  // ms, and 60 as one of 33 ms, not 16.
  for (const Case& c :
       {Case{std::nullopt, 8, ""}, Case{125, 8, ""}, Case{125, 10, "125ms"}, Case{1, 8, "1ms"},
        Case{65535, 8, "65535ms"}, Case{1000, 0, ""}, Case{33, 60, ""}}) {
    EXPECT_EQ(FramePanel::durationText(c.durationMs, c.frameRate), c.expected)
        << c.durationMs.value_or(-1) << " at " << c.frameRate;
  }
}

}  // namespace
}  // namespace mosalint
