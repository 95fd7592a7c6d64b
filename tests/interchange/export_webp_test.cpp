/*
 * Exports small animations to WebP, decodes them again and compares frames, delays and loop count
 * with the source. Other tests look at WebpExport::prepare alone: it must refuse pictures that are
 * too large or need too much memory, and name a scale that fits. The memory estimate is checked
 * against figures worked out by hand, and the refusal texts follow from the same formula.
 */
#include "interchange/export_webp.h"

#include <gtest/gtest.h>

#include <QImage>

#include "prepared_export.h"
#include "support/animation_reader.h"

namespace mosalint {
namespace {

using testing::animationOf;

QByteArray encoded(const AnimationData& animation, const AnimationExportOptions& options) {
  return testing::exportedBytes(WebpExport::prepare(animation, options));
}

using Decoded = testing::DecodedAnimation;

Decoded decode(const QByteArray& bytes) {
  return testing::decodeAnimation(bytes, "webp");
}

// Each cell must appear as a block of scale x scale pixels, found by dividing the pixel position
// by the scale. A cell of alpha 0 must read back as 0, whatever colour it holds.
void expectFrame(const QImage& image, const PixelData& grid, int scale) {
  ASSERT_EQ(image.size(), QSize(grid.width() * scale, grid.height() * scale));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t cell = grid.getPixel(x / scale, y / scale);
      ASSERT_EQ(image.pixel(x, y), (cell >> 24) == 0 ? 0u : cell) << x << "," << y;
    }
  }
}

using testing::everyAlphaAnimation;

TEST(ExportWebp, FramesTimingsAndEveryPixelReadBack) {
  // Delays are 1000 / rate, cut to whole milliseconds: a rate of 7 gives 142. A rate of 45 gives
  // 33 ms, the delay of a rate of 30. The last column is the loop count Qt reports, which is the
  // repeats after the first play: 4 plays read back as 3, and no set number of plays as -1, for
  // endless.
  const testing::PlaybackCase cases[] = {
      {8, std::nullopt, 1, 125, -1},
      {7, 1, 3, 142, 0},
      {0, 4, 3, 1000, 3},  // the rate is taken as 1
      {45, 65535, 1, 33, 65534},
  };
  for (const testing::PlaybackCase& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.frameRate) + " scale " + std::to_string(c.scale));
    const AnimationData animation = everyAlphaAnimation(c.frameRate);
    const Decoded decoded = decode(encoded(animation, {c.scale, c.plays}));
    EXPECT_TRUE(decoded.animated);
    EXPECT_EQ(decoded.loopCount, c.loopCount);
    EXPECT_EQ(decoded.delays, std::vector<int>(4, c.delayMs));
    ASSERT_EQ(decoded.frames.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      expectFrame(decoded.frames[std::size_t(i)], *animation.frame(i).cel(0), c.scale);
    }
  }
}

TEST(ExportWebp, FramesOfTheirOwnDurationAreShownForIt) {
  const std::vector<std::uint32_t> a = {0xFFFF0000u, 0, 0x80FFFFFFu, 0xFF00FF00u};
  const std::vector<std::uint32_t> b = {0, 0xFF0000FFu, 0xFF0000FFu, 0};
  // a and b alternate so that no two neighbours are alike, which would join them into one frame. b
  // is empty where a is red or green, so a frame left showing under the next one would be noticed.
  AnimationData animation = animationOf(2, 2, 10, {a, b, a, b});
  animation.frame(1).setDurationMs(40);
  animation.frame(3).setDurationMs(65535);
  const Decoded decoded = decode(encoded(animation, {}));
  EXPECT_EQ(decoded.delays, (std::vector<int>{100, 40, 100, 65535}));
  ASSERT_EQ(decoded.frames.size(), 4u);
  for (int i = 0; i < 4; ++i)
    expectFrame(decoded.frames[std::size_t(i)], *animation.frame(i).cel(0), 1);
}

TEST(ExportWebp, AlikeFramesInARowAreShownAsOneForTheirTimeTogether) {
  const std::vector<std::uint32_t> a = {0xFFFF0000u, 0, 0x80FFFFFFu, 0xFF00FF00u};
  const std::vector<std::uint32_t> b = {0, 0xFF0000FFu, 0xFF0000FFu, 0};
  // The first two frames join into one of 200 ms. The last is like them too but stays separate,
  // because b comes between.
  const AnimationData animation = animationOf(2, 2, 10, {a, a, b, a});
  const Decoded decoded = decode(encoded(animation, {}));
  EXPECT_EQ(decoded.delays, (std::vector<int>{200, 100, 100}));
  ASSERT_EQ(decoded.frames.size(), 3u);
  expectFrame(decoded.frames[0], *animation.frame(0).cel(0), 1);
  expectFrame(decoded.frames[1], *animation.frame(2).cel(0), 1);
  expectFrame(decoded.frames[2], *animation.frame(3).cel(0), 1);
}

// Gives the refusal text, or an empty string when the export is accepted.
std::string refusal(const AnimationData& animation, int scale) {
  return testing::refusalOf(WebpExport::prepare(animation, {scale, std::nullopt}));
}

TEST(ExportWebp, OutputTooLargeIsRefusedBeforeEncoding) {
  // 2048 * 8 = 16384 is one pixel over WebP's own limit, though the general limit would allow it.
  EXPECT_EQ(refusal(AnimationData::empty(2048, 1), 8),
            "Output too large for WebP: 16384\u00D78 pixels. A WebP picture has at most 16383 "
            "pixels on a side.");
  // This size breaks both limits, and the general text must win, so that check has to come before
  // the WebP one.
  EXPECT_TRUE(refusal(AnimationData::empty(2048, 2048), 8)
                  .starts_with("Output too large: 16384\u00D716384 pixels. At most 16384 pixels"));
  EXPECT_TRUE(refusal(AnimationData::empty(1, 1), 64).empty());
}

TEST(ExportWebp, MemoryEstimateIsSevenPicturesAndTwiceTheCells) {
  struct Case {
    int width, height, frames, scale;
    std::int64_t bytes;
  };
  // One picture takes width * height * scale * scale * 4 bytes, and the cells 4 bytes each over
  // all frames. 16 x 16 at scale 3 is 48 * 48 * 4 = 9216 bytes, while the cells of its 2 frames
  // stay at 2048. The frame count changes the second term alone.
  const Case cases[] = {
      {16, 16, 2, 1, 7 * 1024 + 2 * 2048},
      {16, 16, 2, 3, 7 * 9216 + 2 * 2048},
      {2048, 2048, 1, 7, 7 * 822'083'584LL + 2 * 16'777'216LL},
      {2048, 2048, 40, 7, 7 * 822'083'584LL + 2 * 671'088'640LL},
  };
  for (const Case& c : cases) {
    // Frames of one cell: the estimate reads only the sizes.
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < c.frames; ++i)
      frames.emplace_back("f", PixelData(1, 1));
    const AnimationData animation(c.width, c.height, 8, std::move(frames));
    EXPECT_EQ(WebpExport::memoryEstimate(animation, c.scale), c.bytes)
        << c.width << "x" << c.height << " x" << c.frames << " at " << c.scale;
  }
}

TEST(ExportWebp, AnExportNeedingMoreThan2GbIsRefusedWithTheScaleThatFits) {
  const AnimationData large = AnimationData::empty(2048, 2048);
  // At scale 7 the estimate is 7 * 822083584 + 2 * 16777216, about 5.79 billion bytes. Scale 5
  // would still need about 2.97 billion, so 4 is the largest that fits.
  EXPECT_EQ(refusal(large, 7),
            "Too large for WebP: encoding 1 frame of 14336\u00D714336 pixels needs about 5.8 GB of "
            "memory, more than the 2 GB an export may use. Export at a scale of 4 or less, or as a "
            "GIF, which is written piece by piece.");
  EXPECT_EQ(refusal(large, 4), "");  // 1.9 GB
  // Both frames are blank and alike, yet the text counts 2. Scale 9 needs about 2.39 billion bytes
  // and scale 8 about 1.90 billion.
  const AnimationData two = animationOf(
      1024, 1024, 8,
      {std::vector<std::uint32_t>(1024 * 1024), std::vector<std::uint32_t>(1024 * 1024)});
  EXPECT_EQ(refusal(two, 9),
            "Too large for WebP: encoding 2 frames of 9216\u00D79216 pixels needs about 2.4 GB of "
            "memory, more than the 2 GB an export may use. Export at a scale of 8 or less, or as a "
            "GIF, which is written piece by piece.");
  EXPECT_EQ(refusal(two, 8), "");
}

}  // namespace
}  // namespace mosalint
