// The order playback goes round a tag: forward, reverse and ping-pong, from each start and across
// many steps, and the tag a frame shows when tags overlap.
#include <gtest/gtest.h>

#include <vector>

#include "core/model/animation_data.h"
#include "core/model/frame_tag.h"

namespace mosalint {
namespace {

// The frames shown in count steps from the tag's first step.
std::vector<int> playRound(const FrameTag& tag, int count) {
  std::vector<int> shown;
  TagStep step = firstTagStep(tag);
  for (int i = 0; i < count; ++i) {
    shown.push_back(step.frame);
    // Both the frame and the direction are fed back, because a ping-pong frame alone does not
    // settle the next one: in 1..4, frame 3 leads to 4 on the way up and to 2 on the way down.
    step = nextTagStep(tag, step.frame, step.backwards);
  }
  return shown;
}

TEST(TagPlayback, EachDirectionGoesRoundItsFramesInItsOrder) {
  struct Case {
    int from;
    int to;
    TagDirection direction;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {1, 3, TagDirection::Forward, {1, 2, 3, 1, 2, 3, 1, 2}},
      {1, 3, TagDirection::Reverse, {3, 2, 1, 3, 2, 1, 3, 2}},
      // The ends are shown once each time round.
      {1, 4, TagDirection::PingPong, {1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3}},
      {0, 1, TagDirection::PingPong, {0, 1, 0, 1, 0, 1}},
      {2, 2, TagDirection::Forward, {2, 2, 2}},
      {2, 2, TagDirection::Reverse, {2, 2, 2}},
      {2, 2, TagDirection::PingPong, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    const FrameTag tag{"T", c.from, c.to, c.direction, 0xFF000000u};
    // The length of the expected list sets how many steps are played, so each case decides how far
    // past its first round it looks.
    EXPECT_EQ(playRound(tag, static_cast<int>(c.expected.size())), c.expected)
        << c.from << ".." << c.to << " " << tagDirectionName(c.direction);
  }
}

TEST(TagPlayback, AFrameOutsideTheTagStartsItAgain) {
  for (const TagDirection direction :
       {TagDirection::Forward, TagDirection::Reverse, TagDirection::PingPong}) {
    const FrameTag tag{"T", 2, 4, direction, 0xFF000000u};
    // Two frames before 2..4 and two after it; backwards is passed as true for each direction, and
    // the result must still be the tag's first step.
    for (const int outside : {0, 1, 5, 9})
      EXPECT_EQ(nextTagStep(tag, outside, true), firstTagStep(tag))
          << tagDirectionName(direction) << " from " << outside;
  }
  EXPECT_EQ(firstTagStep(FrameTag{"T", 2, 4, TagDirection::Reverse}).frame, 4);
  EXPECT_EQ(firstTagStep(FrameTag{"T", 2, 4, TagDirection::PingPong}).frame, 2);
}

TEST(TagPlayback, AFrameShowsTheLastTagCoveringIt) {
  AnimationData animation(2, 2, 8,
                          [] {
                            std::vector<AnimationFrame> frames;
                            for (int i = 0; i < 5; ++i)
                              frames.emplace_back("Frame", PixelData(2, 2));
                            return frames;
                          }(),
                          {}, {FrameTag{"A", 0, 3}, FrameTag{"B", 2, 4}});
  // Frames 2 and 3 lie in both tags and give index 1, the later entry in the list; 0 and 1 lie
  // only in A, and 4 only in B.
  const int expected[] = {0, 0, 1, 1, 1};
  for (int frame = 0; frame < 5; ++frame)
    EXPECT_EQ(animation.tagAt(frame), expected[frame]) << frame;
  // With five frames, 5 is one past the end; like -1 it yields -1 instead of a tag index.
  EXPECT_EQ(animation.tagAt(5), -1);
  EXPECT_EQ(animation.tagAt(-1), -1);
}

}  // namespace
}  // namespace mosalint
