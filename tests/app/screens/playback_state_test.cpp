/*
 * Walks PlaybackState through its order of calls: startPreCaching, storeImage for the frames,
 * startPlaying, stop. Images are accepted only while the pre-render runs and handed out only while
 * playing. A stop during the pre-render is a request: the state stays in pre-caching, empty and
 * refusing images, until endPreCaching is called, and only then does a new start succeed.
 */
#include "app/screens/playback_state.h"

#include <gtest/gtest.h>

namespace mosalint {
namespace {

QImage image(int side) {
  QImage made(side, side, QImage::Format_ARGB32);
  made.fill(0xFF102030);
  return made;
}

TEST(PlaybackStateTest, PreRenderThenPlayThenStop) {
  PlaybackState state;
  EXPECT_FALSE(state.isActive());
  EXPECT_FALSE(state.storeImage(0, image(2), 0.5)) << "no pre-render runs";
  ASSERT_TRUE(state.startPreCaching());
  EXPECT_TRUE(state.isPreCaching());
  EXPECT_DOUBLE_EQ(state.preCacheProgress(), 0);
  EXPECT_FALSE(state.startPreCaching()) << "a second start is ignored";
  EXPECT_TRUE(state.storeImage(0, image(2), 0.5));
  EXPECT_TRUE(state.storeImage(0, image(4), 0.5)) << "a new image replaces the old";
  // The 4 by 4 image takes 64 bytes at four bytes a pixel; the 16 bytes of the 2 by 2 image it
  // replaced are no longer counted.
  EXPECT_EQ(state.imageBytes(), 4 * 4 * 4);
  EXPECT_TRUE(state.imageFor(0).isNull()) << "shown only while playing";
  EXPECT_TRUE(state.storeImage(1, image(2), 1.0));
  ASSERT_TRUE(state.startPlaying());
  EXPECT_TRUE(state.isPlaying());
  EXPECT_FALSE(state.isPreCaching());
  EXPECT_EQ(state.imageFor(1).width(), 2);
  EXPECT_TRUE(state.imageFor(2).isNull());
  EXPECT_FALSE(state.startPreCaching());

  state.stop();
  EXPECT_FALSE(state.isActive());
  EXPECT_EQ(state.imageCount(), 0);
  EXPECT_FALSE(state.cancelRequested());
}

TEST(PlaybackStateTest, AStopDuringThePreRenderAsksItToEndAndKeepsNothing) {
  PlaybackState state;
  state.startPreCaching();
  state.storeImage(0, image(2), 0.5);
  state.stop();
  EXPECT_TRUE(state.isPreCaching()) << "until the pre-render notices";
  EXPECT_TRUE(state.cancelRequested());
  EXPECT_EQ(state.imageCount(), 0);
  EXPECT_FALSE(state.storeImage(1, image(2), 1.0));
  EXPECT_FALSE(state.startPlaying());
  EXPECT_FALSE(state.startPreCaching()) << "no start overlaps the one winding down";
  state.endPreCaching();
  EXPECT_FALSE(state.isActive());
  EXPECT_TRUE(state.startPreCaching());
  EXPECT_FALSE(state.cancelRequested());
}

}  // namespace
}  // namespace mosalint
