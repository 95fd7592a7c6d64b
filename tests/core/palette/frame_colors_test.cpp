/*
 * Checks the list of distinct colours collected from a range of frames, given as first frame and
 * number of frames. DocumentBuilder makes the animations from flat lists of cells in reading
 * order. The tests cover the order of first appearance, the 256 colours beyond which a count
 * replaces the list, frames large enough for threads, and the limit past which the count itself
 * stops.
 */
#include "core/palette/frame_colors.h"

#include <gtest/gtest.h>

#include "support/document_builder.h"

namespace mosalint {
namespace {

using Colors = std::vector<std::uint32_t>;
using testing::DocumentBuilder;

// 0x00123456 has colour bits but alpha 0, so it counts as empty just like 0, whereas 0x80FF0000 is
// kept as a colour of its own beside 0xFFFF0000.
TEST(FrameColors, AreTheDistinctColoursInReadingOrderWithoutEmptyCells) {
  const AnimationData animation = DocumentBuilder(3, 2)
                                      .frame({0, 0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0x00123456})
                                      .frame({0xFF0000FF, 0xFF00FF00, 0x80FF0000})
                                      .animation();
  EXPECT_EQ(collectFrameColors(animation, 0, 1).colors, (Colors{0xFFFF0000, 0xFF00FF00}));
  EXPECT_EQ(collectFrameColors(animation, 1, 1).colors,
            (Colors{0xFF0000FF, 0xFF00FF00, 0x80FF0000}));
  const FrameColors all = collectFrameColors(animation, 0, 2);
  EXPECT_EQ(all.colors, (Colors{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FF0000}));
  EXPECT_EQ(all.count, 4u);
  EXPECT_FALSE(all.tooMany());
}

TEST(FrameColors, AnEmptyFrameHasNone) {
  const FrameColors none = collectFrameColors(DocumentBuilder(4, 4).frame().animation(), 0, 1);
  EXPECT_TRUE(none.colors.empty());
  EXPECT_EQ(none.count, 0u);
}

// Opaque colours with consecutive values, so that none is empty and none repeats. distinct(256)
// runs from 1 to 256 and distinct(256, 45) from 45 to 300, which together make 300.
Colors distinct(std::uint32_t count, std::uint32_t first = 1) {
  Colors cells;
  for (std::uint32_t i = 0; i < count; ++i)
    cells.push_back(0xFF000000u | (first + i));
  return cells;
}

TEST(FrameColors, MoreThan256AreCountedAndGiveNoList) {
  // 256 in each frame, 300 in all: each frame alone would do.
  const AnimationData animation =
      DocumentBuilder(16, 16).frame(distinct(256)).frame(distinct(256, 45)).animation();
  EXPECT_EQ(collectFrameColors(animation, 0, 1).colors.size(), 256u);
  const FrameColors all = collectFrameColors(animation, 0, 2);
  EXPECT_TRUE(all.tooMany());
  EXPECT_TRUE(all.colors.empty());
  EXPECT_EQ(all.count, 300u);
  EXPECT_FALSE(all.countIsLowerBound());
}

TEST(FrameColors, ColoursMetAgainAmongOthersCountOnceAndANewOneAfterThemIsFound) {
  // 256 colours of a ramp (red up, green down, blue in steps of 5), then again in steps of 7
  // through them, each one met again after others, then one colour more.
  const auto ramp = [](std::uint32_t i) {
    return 0xFF000000u | i << 16 | (255 - i) << 8 | (i * 5 & 0xFF);
  };
  Colors colors;
  for (std::uint32_t i = 0; i < 256; ++i)
    colors.push_back(ramp(i));
  Colors cells = colors;
  // 7 shares no factor with 256, so each run of 256 steps meets every ramp colour once. With the
  // first 256 cells this makes 1280, exactly 64 x 20; the extra colour needs a 21st row.
  for (std::uint32_t i = 0; i < 256 * 4; ++i)
    cells.push_back(ramp(i * 7 % 256));
  const AnimationData animation = DocumentBuilder(64, 20).frame(cells).animation();
  EXPECT_EQ(collectFrameColors(animation, 0, 1).colors, colors);
  cells.push_back(0xFFABCDEF);
  const FrameColors more =
      collectFrameColors(DocumentBuilder(64, 21).frame(cells).animation(), 0, 1);
  EXPECT_TRUE(more.tooMany());
  EXPECT_EQ(more.count, 257u);
}

TEST(FrameColors, LargeFramesOnThreadsGiveTheSameOrder) {
  // Frames large enough for threads, each adding colours of its own after shared ones.
  DocumentBuilder builder(1024, 1024);
  // Frame 0 writes the shared colour again at cell 500000, so it adds only 0xFF000100. Frame 1
  // adds 0xFF000101 and then 0xFF000002, and so on, which gives the interleaved order expected
  // below.
  for (std::uint32_t frame = 0; frame < 6; ++frame) {
    Colors cells(1024 * 1024, 0xFF000001);
    cells[1000] = 0xFF000100 + frame;
    cells[500000] = 0xFF000001 + frame;
    builder.frame(std::move(cells));
  }
  const FrameColors all = collectFrameColors(builder.animation(), 0, 6);
  EXPECT_EQ(all.colors,
            (Colors{0xFF000001, 0xFF000100, 0xFF000101, 0xFF000002, 0xFF000102, 0xFF000003,
                    0xFF000103, 0xFF000004, 0xFF000104, 0xFF000005, 0xFF000105, 0xFF000006}));
}

TEST(FrameColors, BeyondTheCountingLimitTheCountIsALowerBound) {
  // All 160000 cells differ, which is more than is counted; the count then stops one above the
  // limit.
  const AnimationData animation = DocumentBuilder(400, 400).frame(distinct(160000)).animation();
  const FrameColors all = collectFrameColors(animation, 0, 1);
  EXPECT_TRUE(all.countIsLowerBound());
  EXPECT_EQ(all.count, FrameColors::kMostCounted + 1);
}

}  // namespace
}  // namespace mosalint
