// A tag's direction and colour set through "Tag Properties", and "Loop Tag" playing the current
// frame's tag alone in its direction, each frame for its own duration; driven by clicks and keys
// on the real widgets and by the frame timer's own events.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "app/dialogs/tag_properties_dialog.h"
#include "app/panels/frame_panel.h"
#include "app/panels/frame_tile.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/text_field.h"
#include "support/document_builder.h"
#include "support/editor_harness.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;
using testing::endTimer;
using testing::settle;

// GoogleTest builds a new fixture for each test, so tags, undo entries and playback from one test
// do not reach the next. An ASSERT_ that fails inside a void helper leaves only that helper; the
// test that called it runs on.
class TagPlaybackTest : public testing::EditorHarness {
 protected:
  // Six frames at 1 frame a second, frame k shown for 100 x (k + 1) ms of its own.
  TagPlaybackTest() {
    // At 1 frame a second the document's rate would give 1000 ms a frame, so an interval of 100 to
    // 600 ms can only come from the frame's own duration.
    AnimationData animation =
        testing::DocumentBuilder(4, 4).blankFrames(6).frameRate(1).animation();
    for (int k = 0; k < animation.frameCount(); ++k)
      animation.frame(k).setDurationMs(100 * (k + 1));
    useDocument(std::move(animation));
  }

  const std::vector<FrameTag>& tags() const { return state().document().animation().tags(); }
  int frameIndex() const { return state().document().frameIndex(); }
  int undoCount() const { return state().document().history().undoCount(); }
  FramePanel* strip() const { return m_screen.framePanel(); }
  void tapTile(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(strip()->tile(index), Qt::LeftButton, modifiers, QPoint(40, 50));
    settle();
  }
  // A tag over frames from..to made by a tap, a Shift+click and "New Tag"; its direction chosen
  // in "Tag Properties".
  void makeTag(int from, int to, int directionSegment) {
    // directionSegment is 0 for forward, 1 for reverse and 2 for ping-pong, as in the case table
    // of the loop test.
    tapTile(from);
    tapTile(to, Qt::ShiftModifier);
    ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("New Tag")));
    // "Tag Properties" acts on the current frame's tag, so it has to follow "New Tag" while the
    // current frame is still one of the tagged ones.
    ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Tag Properties")));
    auto* dialog = openDialog<TagPropertiesDialog>();
    ASSERT_NE(dialog, nullptr);
    clickOn(dialog->directionButton()->segment(directionSegment));
    clickOn(dialog->applyButton());
    settle();
  }
  void play() {
    clickOn(strip()->playButton());
    // Playback can begin with a pre-caching phase run by a timer of its own. That timer is ended
    // by hand until the phase is over, so the first frame is on show when play() returns.
    while (state().playback().isPreCaching())
      endTimer(m_screen.playback().preRenderTimer());
    ASSERT_TRUE(state().playback().isPlaying());
  }
  // The frames shown, and the timer's interval for each, over count ticks from the first.
  void expectPlayed(const std::vector<int>& frames, const char* what) {
    // The first entry is the frame already on show and takes no tick; each later entry takes one.
    // {3, 2, 1} therefore ends the frame timer twice, and a second call has to begin with the
    // frame the first one ended on.
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (i > 0) endTimer(strip()->playbackTimer());
      // A wrong frame ends the run, since the steps after it would be out of line as well; a wrong
      // interval is only recorded.
      ASSERT_EQ(frameIndex(), frames[i]) << what << ", step " << i;
      // The same formula as in the constructor: frame 3 has to be timed at 400 ms.
      EXPECT_EQ(strip()->playbackTimer().interval(), 100 * (frames[i] + 1))
          << what << ", step " << i;
    }
  }
};

TEST_F(TagPlaybackTest, TagPropertiesSetsNameDirectionAndColourAsOneHistoryEntry) {
  tapTile(1);
  tapTile(3, Qt::ShiftModifier);
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("New Tag")));
  ASSERT_EQ(tags().size(), 1u);
  // A copy, not a reference: tags() refers to the live list, which the dialog and the undo below
  // both change.
  const FrameTag before = tags()[0];
  // Counted after "New Tag", so the dialog alone accounts for the one entry more that is expected
  // below.
  const int entries = undoCount();

  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Tag Properties")));
  auto* dialog = openDialog<TagPropertiesDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameField()->text(), "Tag 1");
  EXPECT_EQ(dialog->directionButton()->selectedIndex(), 0) << "Forward";
  // The dialog has one swatch for each of kTagColors in the same order, so index 4 means the same
  // colour in both.
  ASSERT_EQ(dialog->colorSwatches().size(), kTagColors.size());
  EXPECT_TRUE(dialog->colorSwatches()[0]->isMarked()) << "the tag's own colour";
  // The name is selected: typing replaces it.
  QTest::keyClicks(dialog->nameField()->edit(), "Run");
  clickOn(dialog->directionButton()->segment(2));
  clickOn(dialog->colorSwatches()[4]);
  EXPECT_TRUE(dialog->colorSwatches()[4]->isMarked());
  EXPECT_FALSE(dialog->colorSwatches()[0]->isMarked());
  // Return in the name field applies the dialog just as the Apply button does in makeTag().
  QTest::keyClick(dialog->nameField()->edit(), Qt::Key_Return);
  settle();
  EXPECT_EQ(openDialog<TagPropertiesDialog>(), nullptr);

  ASSERT_EQ(tags().size(), 1u);
  EXPECT_EQ(tags()[0].name, "Run");
  EXPECT_EQ(tags()[0].direction, TagDirection::PingPong);
  EXPECT_EQ(tags()[0].color, kTagColors[4]);
  EXPECT_EQ(tags()[0].from, 1);
  EXPECT_EQ(tags()[0].to, 3);
  EXPECT_EQ(undoCount(), entries + 1);
  // Frame 2 lies inside the tag 1..3, so its tile shows whether the new colour has reached the
  // strip.
  EXPECT_EQ(strip()->tile(2)->input().tagColor, QColor::fromRgb(kTagColors[4]));

  // One undo restores name, direction and colour together and leaves the tag in place, because
  // "New Tag" is an entry of its own.
  key(Qt::Key_Z, Qt::ControlModifier);
  settle();
  ASSERT_EQ(tags().size(), 1u);
  EXPECT_EQ(tags()[0], before);
}

TEST_F(TagPlaybackTest, CancelAndABlankNameChangeNothing) {
  ASSERT_FALSE(chooseFromMoreMenu(QStringLiteral("Tag Properties"))) << "no tag on the frame";
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("New Tag")));
  const FrameTag before = tags()[0];
  const int entries = undoCount();
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Tag Properties")));
  auto* dialog = openDialog<TagPropertiesDialog>();
  ASSERT_NE(dialog, nullptr);
  // The name starts out selected, so a single Backspace empties it. The direction is changed too,
  // to show that a valid change is not applied alongside a blank name.
  QTest::keyClick(dialog->nameField()->edit(), Qt::Key_Backspace);
  clickOn(dialog->directionButton()->segment(1));
  clickOn(dialog->applyButton());
  settle();
  EXPECT_NE(openDialog<TagPropertiesDialog>(), nullptr) << "a blank name applies nothing";
  clickDialogButton(QStringLiteral("Cancel"));
  EXPECT_EQ(openDialog<TagPropertiesDialog>(), nullptr);
  EXPECT_EQ(tags()[0], before);
  EXPECT_EQ(undoCount(), entries);
}

TEST_F(TagPlaybackTest, LoopTagPlaysTheCurrentFramesTagInItsDirectionEachFrameForItsOwnTime) {
  struct Case {
    int segment;
    const char* direction;
    std::vector<int> frames;
  };
  // Frame 2 is tapped before each run, yet forward and ping-pong start at the tag's first frame
  // and reverse at its last. Forward and reverse repeat after 4 steps, ping-pong after 6: 1 2 3 4
  // 3 2, then 1 again.
  const Case cases[] = {
      {0, "forward", {1, 2, 3, 4, 1, 2, 3, 4, 1}},
      {1, "reverse", {4, 3, 2, 1, 4, 3, 2, 1, 4}},
      // The end frames are not shown twice.
      {2, "ping-pong", {1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3}},
  };
  // The command is a toggle, so it is chosen once before the loop; inside it, the second case
  // would turn it off again.
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Loop Tag")));
  EXPECT_TRUE(m_screen.commands().record(CommandId::LoopTag).checked);
  for (const Case& c : cases) {
    makeTag(1, 4, c.segment);
    ASSERT_EQ(tags().size(), 1u) << c.direction;
    tapTile(2);
    play();
    expectPlayed(c.frames, c.direction);
    clickOn(strip()->playButton());
    settle();
    ASSERT_FALSE(state().playback().isActive());
    // Back onto a tagged frame, so that "Delete Tag" has a tag to act on and the next case starts
    // with none.
    tapTile(2);
    ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Delete Tag")));
  }
}

TEST_F(TagPlaybackTest, OutsideATagOrWithLoopTagOffEveryFramePlays) {
  // A reversed tag: played alone it would give 3, 2, 1, which cannot be mistaken for the whole
  // animation.
  makeTag(1, 3, 1);
  // Playback starts at frame 0 although frame 2 or 5 was tapped, and the last two entries show the
  // wrap from 5 to 0.
  const std::vector<int> everyFrame = {0, 1, 2, 3, 4, 5, 0, 1};
  // Loop Tag off: the tag's frame plays the whole animation.
  tapTile(2);
  play();
  expectPlayed(everyFrame, "loop off");
  clickOn(strip()->playButton());
  settle();

  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Loop Tag")));
  tapTile(5);
  play();
  expectPlayed(everyFrame, "outside the tag");

  // Turned off while the tag plays, playback goes on over every frame.
  clickOn(strip()->playButton());
  settle();
  tapTile(2);
  play();
  expectPlayed({3, 2, 1}, "in the tag");
  ASSERT_TRUE(chooseFromMoreMenu(QStringLiteral("Loop Tag")));
  EXPECT_FALSE(m_screen.commands().record(CommandId::LoopTag).checked);
  // The leading 1 is the frame the tag's run stopped on. From there the order goes up, past the
  // tag's end at 3, so the tag's direction is dropped along with its limits.
  expectPlayed({1, 2, 3, 4}, "loop turned off");
}

TEST_F(TagPlaybackTest, ATilesContextMenuInsideATagOffersItsPropertiesAndLoopTag) {
  makeTag(2, 3, 0);
  // The current frame is put outside the tag, so the move to frame 3 below can only come from the
  // right-click.
  tapTile(0);
  // The right button over a tile outside every tag opens nothing.
  const auto rightClick = [&](int index) {
    QWidget* tile = strip()->tile(index);
    // Sent to the window rather than the tile: Qt then finds the widget under the point and adds
    // the context menu event, which a click sent straight to a widget lacks. The point is
    // therefore mapped to the screen's coordinates.
    QTest::mouseClick(m_screen.windowHandle(), Qt::RightButton, Qt::NoModifier,
                      tile->mapTo(&m_screen, QPoint(40, 50)));
    settle();
  };
  rightClick(1);
  EXPECT_EQ(strip()->tagMenu(), nullptr);
  rightClick(3);
  PopupMenu* menu = strip()->tagMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(frameIndex(), 3) << "the menu acts on the frame's tag";
  std::vector<QString> labels;
  for (const PopupMenu::Entry& entry : menu->entries())
    labels.push_back(entry.label);
  // The order matters too: entries()[1] and the Home and Down keys below rely on "Loop Tag" being
  // second.
  EXPECT_EQ(labels,
            (std::vector<QString>{"Tag Properties", "Loop Tag", "Rename Tag", "Delete Tag"}));
  EXPECT_FALSE(menu->entries()[1].checked);
  // The second entry: Loop Tag.
  QTest::keyClick(menu, Qt::Key_Home);
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  // Deferred deletes wait for an event loop, so they are run here before another menu is opened.
  testing::runDeferredDeletes();
  settle();
  EXPECT_TRUE(state().playback().loopsTag());
  rightClick(2);
  menu = strip()->tagMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->entries()[1].checked);
  QTest::keyClick(menu, Qt::Key_Home);
  QTest::keyClick(menu, Qt::Key_Return);
  testing::runDeferredDeletes();
  settle();
  EXPECT_NE(openDialog<TagPropertiesDialog>(), nullptr);
}

}  // namespace
}  // namespace mosalint
