/*
 * Checks that cutting a tag out of an animation writes its back-and-forth playback out as plain
 * forward frames.
 */
#include "interchange/animation_export.h"

#include <gtest/gtest.h>

#include "prepared_export.h"

namespace mosalint {
namespace {

TEST(TagExcerpt, TheTagsFramesInPlayingOrderShareTheirCelsAndKeepTheirTimes) {
  AnimationData animation =
      testing::animationOf(1, 1, 10, {{0xFF000001u}, {0xFF000002u}, {0xFF000003u}, {0xFF000004u}});
  // Frame 2 turns up twice in the excerpt, at 1 and 3, and both places must carry these 7 ms.
  animation.frame(2).setDurationMs(7);
  const FrameTag tag{"bounce", 1, 3, TagDirection::PingPong, 0xFF123456u};
  const AnimationData excerpt = tagExcerpt(animation, tag);
  // Frames 1 to 3 there and back: the turn at 3 is not doubled, and the closing 1 is left to the
  // next loop.
  const int sources[] = {1, 2, 3, 2};
  ASSERT_EQ(excerpt.frameCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const AnimationFrame& frame = excerpt.frame(i);
    const AnimationFrame& source = animation.frame(sources[i]);
    EXPECT_EQ(frame.name(), source.name());
    EXPECT_EQ(frame.durationMs(), source.durationMs());
    EXPECT_EQ(frame.sharedCel(0), source.sharedCel(0));  // not a copy
    EXPECT_EQ(excerpt.frameDurationMs(i), animation.frameDurationMs(sources[i]));
  }
  EXPECT_EQ(excerpt.frameRate(), 10);
  EXPECT_EQ(excerpt.layers().size(), animation.layers().size());
  // Forward, since the way back is now frames of its own.
  EXPECT_EQ(excerpt.tags(),
            (std::vector<FrameTag>{{"bounce", 0, 3, TagDirection::Forward, 0xFF123456u}}));
}

}  // namespace
}  // namespace mosalint
