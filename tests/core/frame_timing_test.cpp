// Frame durations and tags in the document: how adding, duplicating and deleting frames moves
// the tags, and the durations playback uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/animation_data.h"

namespace mosalint {
namespace {

// Five frames with tags "A" 0..0, "B" 1..3, "C" 3..4 and "D" 2..2.
AnimationData fiveTaggedFrames() {
  // The loop adds until the count is five, so it does not depend on how many frames an empty
  // animation starts with.
  AnimationData animation = AnimationData::empty(2, 2);
  while (animation.frameCount() < 5)
    animation.addFrame();
  // Tags may overlap and nest: B and C share frame 3, and D lies inside B. One change to the frame
  // list thus touches several tags in different ways.
  EXPECT_TRUE(animation.setTags(
      {FrameTag{"A", 0, 0}, FrameTag{"B", 1, 3}, FrameTag{"C", 3, 4}, FrameTag{"D", 2, 2}}));
  return animation;
}

// The tags as "name from-to", in order.
std::vector<std::string> ranges(const AnimationData& animation) {
  std::vector<std::string> text;
  for (const FrameTag& tag : animation.tags())
    text.push_back(tag.name + " " + std::to_string(tag.from) + "-" + std::to_string(tag.to));
  return text;
}

TEST(FrameTiming, FrameListChangesMoveTheTags) {
  struct Case {
    const char* label;
    // A plain function pointer suffices because the lambdas capture nothing; what they change is
    // passed in.
    void (*change)(AnimationData&);
    std::vector<std::string> expected;
  };
  // A copy goes right after its source. A tag holding the source grows by one and later tags move
  // up, so duplicating frame 3 turns B 1-3 into 1-4 and C 3-4 into 3-5. Deleting works the other
  // way, and a tag left without frames disappears, as A does with frame 0.
  const Case cases[] = {
      {"add",
       [](AnimationData& a) { EXPECT_TRUE(a.addFrame()); },
       {"A 0-0", "B 1-3", "C 3-4", "D 2-2"}},
      {"duplicate the first",
       [](AnimationData& a) { EXPECT_TRUE(a.duplicateFrame(0)); },
       {"A 0-1", "B 2-4", "C 4-5", "D 3-3"}},
      {"duplicate the end of one and the start of another",
       [](AnimationData& a) { EXPECT_TRUE(a.duplicateFrame(3)); },
       {"A 0-0", "B 1-4", "C 3-5", "D 2-2"}},
      {"duplicate the last",
       [](AnimationData& a) { EXPECT_TRUE(a.duplicateFrame(4)); },
       {"A 0-0", "B 1-3", "C 3-5", "D 2-2"}},
      {"delete a tag's only frame",
       [](AnimationData& a) { EXPECT_TRUE(a.removeFrame(0)); },
       {"B 0-2", "C 2-3", "D 1-1"}},
      {"delete the first of a range",
       [](AnimationData& a) { EXPECT_TRUE(a.removeFrame(1)); },
       {"A 0-0", "B 1-2", "C 2-3", "D 1-1"}},
      {"delete where two ranges meet",
       [](AnimationData& a) { EXPECT_TRUE(a.removeFrame(3)); },
       {"A 0-0", "B 1-2", "C 3-3", "D 2-2"}},
      {"delete the last",
       [](AnimationData& a) { EXPECT_TRUE(a.removeFrame(4)); },
       {"A 0-0", "B 1-3", "C 3-3", "D 2-2"}},
      {"refused delete",
       [](AnimationData& a) { EXPECT_FALSE(a.removeFrame(5)); },
       {"A 0-0", "B 1-3", "C 3-4", "D 2-2"}},
  };
  for (const Case& c : cases) {
    AnimationData animation = fiveTaggedFrames();
    c.change(animation);
    EXPECT_EQ(ranges(animation), c.expected) << c.label;
    // Whatever the change, the tags that remain must run forwards and end inside the frame list.
    for (const FrameTag& tag : animation.tags()) {
      EXPECT_LE(tag.from, tag.to) << c.label;
      EXPECT_LT(tag.to, animation.frameCount()) << c.label;
    }
  }
}

TEST(FrameTiming, TagsOutsideTheFramesAreRefused) {
  AnimationData animation = fiveTaggedFrames();
  const std::vector<std::string> before = ranges(animation);
  // In turn: a start before the first frame, an end before the start, and an end at 5 when the
  // last of the five frames is 4.
  for (const FrameTag& bad : {FrameTag{"x", -1, 0}, FrameTag{"x", 2, 1}, FrameTag{"x", 0, 5}}) {
    // The valid tag comes first to show that the list is taken whole or not at all: one bad tag
    // leaves the earlier tags as they were.
    EXPECT_FALSE(animation.setTags({FrameTag{"ok", 0, 0}, bad}));
    EXPECT_EQ(ranges(animation), before);
  }
  // Made with them, the document leaves them out.
  std::vector<AnimationFrame> frames;
  frames.emplace_back("F", PixelData(1, 1));
  // The constructor filters tag by tag where setTags refuses the list. With a single frame, a tag
  // ending at 1 reaches outside and is left out alone.
  const AnimationData made(1, 1, 8, std::move(frames), {},
                           {FrameTag{"in", 0, 0}, FrameTag{"out", 0, 1}});
  EXPECT_EQ(ranges(made), std::vector<std::string>{"in 0-0"});
}

TEST(FrameTiming, AFrameWithoutItsOwnDurationFollowsTheRate) {
  AnimationData animation = fiveTaggedFrames();
  animation.frame(1).setDurationMs(40);
  // At 4 frames a second a frame lasts 1000 / 4 = 250 ms, at 20 it lasts 50. Frame 1 keeps its 40
  // through both changes.
  animation.setFrameRate(4);
  EXPECT_EQ(animation.frameDurationMs(0), 250);
  EXPECT_EQ(animation.frameDurationMs(1), 40);
  animation.setFrameRate(20);
  EXPECT_EQ(animation.frameDurationMs(0), 50);
  EXPECT_EQ(animation.frameDurationMs(1), 40);
  EXPECT_TRUE(animation.hasFrameDurations());
}

TEST(FrameTiming, DuplicatesKeepTheDurationAndNewFramesFollowTheRate) {
  AnimationData animation = fiveTaggedFrames();
  animation.frame(2).setDurationMs(700);
  ASSERT_TRUE(animation.duplicateFrame(2));
  // The copy of frame 2 sits at index 3, directly behind it.
  EXPECT_EQ(animation.frame(3).durationMs(), 700);
  ASSERT_TRUE(animation.addFrame());
  EXPECT_EQ(animation.frame(animation.frameCount() - 1).durationMs(), std::nullopt);
}

TEST(FrameTiming, DurationsOutsideTheRangeAreDroppedWhenADocumentIsMade) {
  std::vector<AnimationFrame> frames;
  // Both ends of the range 1 to 65535, and the value just outside each.
  for (const int duration : {0, 1, 65535, 65536}) {
    frames.emplace_back("F", PixelData(1, 1));
    frames.back().setDurationMs(duration);
  }
  const AnimationData animation(1, 1, 8, std::move(frames));
  EXPECT_EQ(animation.frame(0).durationMs(), std::nullopt);
  EXPECT_EQ(animation.frame(1).durationMs(), 1);
  EXPECT_EQ(animation.frame(2).durationMs(), 65535);
  EXPECT_EQ(animation.frame(3).durationMs(), std::nullopt);
}

TEST(FrameTiming, ATagPlaysItsFramesInItsDirection) {
  struct Case {
    int from;
    int to;
    TagDirection direction;
    std::vector<int> frames;
  };
  // PingPong runs up and then back without repeating either end, so looping shows neither end
  // twice in a row. Four frames give 4 + 2 = 6 steps; with two frames nothing lies between the
  // ends, and a single frame plays once.
  const Case cases[] = {
      {1, 3, TagDirection::Forward, {1, 2, 3}},
      {1, 3, TagDirection::Reverse, {3, 2, 1}},
      {1, 4, TagDirection::PingPong, {1, 2, 3, 4, 3, 2}},
      {1, 2, TagDirection::PingPong, {1, 2}},
      {2, 2, TagDirection::PingPong, {2}},
      {0, 0, TagDirection::Reverse, {0}},
  };
  for (const Case& c : cases) {
    const FrameTag tag{"a", c.from, c.to, c.direction};
    EXPECT_EQ(playedFrames(tag), c.frames)
        << c.from << ".." << c.to << " " << tagDirectionName(c.direction);
  }
}

}  // namespace
}  // namespace mosalint
