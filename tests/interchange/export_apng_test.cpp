/*
 * Encodes small animations as APNG, reads the bytes back, and checks the pixels, delays, play
 * count, frame areas and colour layout against the source cells. A test builds an AnimationData,
 * encoded() turns it into bytes, decode() parses them, and expectFrames() compares the composed
 * canvases with chosen document frames through expectCanvas(). Because the comparison is made on
 * canvases, frames that store only a changed rectangle or stand for several source frames are
 * checked by what a viewer would see. Delay fractions, memory estimates and refusals are checked
 * directly, without writing a file.
 */
#include "interchange/export_apng.h"

#include <gtest/gtest.h>

#include <random>

#include "prepared_export.h"
#include "support/apng_read_back.h"
#include "support/png_read_back.h"

namespace mosalint {
namespace {

using testing::animationOf;

QByteArray encoded(const AnimationData& animation, const AnimationExportOptions& options) {
  return testing::exportedBytes(ApngExport::prepare(animation, options));
}

// A read error is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The caller carries on with whatever was read, so callers check sizes before indexing.
testing::ApngReadBack decode(const QByteArray& bytes) {
  testing::ApngReadBack read = testing::readApng(bytes);
  EXPECT_EQ(read.error, "");
  return read;
}

// The canvas after a frame holds every cell of the grid, scale x scale pixels each, as its
// exported colour.
void expectCanvas(const std::vector<std::uint32_t>& canvas, const PixelData& grid, int scale) {
  const int width = grid.width() * scale;
  // Guards the indexing below; ASSERT leaves only this function, not the calling test.
  ASSERT_EQ(canvas.size(), std::size_t(width) * std::size_t(grid.height() * scale));
  for (int y = 0; y < grid.height() * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division maps a pixel to its cell: at scale 3, pixels 3 to 5 all read cell 1.
      const std::uint32_t cell = grid.getPixel(x / scale, y / scale);
      ASSERT_EQ(canvas[std::size_t(y) * std::size_t(width) + std::size_t(x)],
                (cell >> 24) == 0 ? 0u : cell)
          << x << "," << y;
    }
  }
}

// sources[i] is the document frame that canvas i must show, so a run of merged frames is named by
// one of its members. Only cel 0 is compared, so the animation must have a single layer.
void expectFrames(const testing::ApngReadBack& read, const AnimationData& animation,
                  const std::vector<int>& sources, int scale) {
  ASSERT_EQ(read.canvases.size(), sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    expectCanvas(read.canvases[i], *animation.frame(sources[i]).cel(0), scale);
  }
}

// Every alpha from opaque to empty (cells of alpha 0 with colour bits set among them), and a
// frame that empties cells the one before filled.
AnimationData sampleAnimation(int frameRate) {
  // The fixed seed gives the same cells on each run, so a failure can be repeated.
  std::mt19937 random(11);
  std::vector<std::vector<std::uint32_t>> frames(4);
  for (auto& cells : frames) {
    for (int i = 0; i < 7 * 5; ++i) {
      // Alphas cycle through 0, 0x3F, 0x7E, 0xBD and 0xFF; the extra 3 lifts 4 * 0x3F = 0xFC to
      // fully opaque.
      const std::uint32_t alpha = std::uint32_t(i % 5) * 0x3F + (i % 5 == 4 ? 3 : 0);
      cells.push_back(alpha << 24 | (random() & 0xFFFFFFu));
    }
  }
  frames[2].assign(frames[2].size(), 0);
  frames[2][0] = 0xFF123456u;
  return animationOf(7, 5, frameRate, frames);
}

TEST(ExportApng, FramesTimingsAndEveryPixelReadBack) {
  struct Case {
    int frameRate;
    std::optional<int> plays;
    int scale;
    int delayMs;
    int fileDelayNumerator, fileDelayDenominator;
  };
  // The delay is the whole milliseconds of 1000 / rate, then reduced: rate 7 gives 142 ms, stored
  // as 71/500. Rate 45 gives the 33 ms of rate 30.
  const Case cases[] = {
      {8, std::nullopt, 1, 125, 1, 8},
      {7, 1, 3, 142, 71, 500},
      {0, 4, 5, 1000, 1, 1},  // the rate is taken as 1
      {45, 65535, 2, 33, 33, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.frameRate) + " scale " + std::to_string(c.scale));
    const AnimationData animation = sampleAnimation(c.frameRate);
    const testing::ApngReadBack read = decode(encoded(animation, {c.scale, c.plays}));
    EXPECT_EQ(read.width, 7 * c.scale);
    EXPECT_EQ(read.height, 5 * c.scale);
    // Without a play count the file holds 0, which in APNG means repeat without end.
    EXPECT_EQ(read.plays, c.plays.value_or(0));
    EXPECT_EQ(read.delaysMs, std::vector<int>(4, c.delayMs));
    ASSERT_EQ(read.controls.size(), 4u);
    // The stored fraction is checked as well, since milliseconds alone cannot tell 1/8 from
    // 125/1000.
    EXPECT_EQ(read.controls[1].delayNumerator, c.fileDelayNumerator);
    EXPECT_EQ(read.controls[1].delayDenominator, c.fileDelayDenominator);
    expectFrames(read, animation, {0, 1, 2, 3}, c.scale);
  }
}

TEST(ExportApng, FramesOfTheirOwnDurationAreShownForItToTheMillisecond) {
  const std::vector<std::uint32_t> a = {0xFFFF0000u, 0, 0x80FFFFFFu, 0xFF00FF00u};
  const std::vector<std::uint32_t> b = {0, 0xFF0000FFu, 0xFF0000FFu, 0};
  // a and b alternate so that no two neighbours look alike and get merged. Frames 0 and 4 keep no
  // duration of their own and take 100 ms from rate 10.
  AnimationData animation = animationOf(2, 2, 10, {a, b, a, b, a});
  animation.frame(1).setDurationMs(1);
  animation.frame(2).setDurationMs(37);
  animation.frame(3).setDurationMs(65535);
  const testing::ApngReadBack read = decode(encoded(animation, {}));
  EXPECT_EQ(read.delaysMs, (std::vector<int>{100, 1, 37, 65535, 100}));
  expectFrames(read, animation, {0, 1, 2, 3, 4}, 1);
}

TEST(ExportApng, DelaysAreMillisecondsInLowestTermsWhileTheyFit) {
  struct Case {
    std::int64_t durationMs;
    std::optional<ApngExport::Delay> delay;
  };
  // A delay is a fraction of two 16-bit numbers, so what counts is the numerator after reduction.
  // 65537 shares no factor with 1000 and stays too large, while the longer 70000 reduces to 70/1
  // and 131070 to 13107/100.
  const Case cases[] = {
      {0, ApngExport::Delay{0, 1}},           {1, ApngExport::Delay{1, 1000}},
      {125, ApngExport::Delay{1, 8}},         {1000, ApngExport::Delay{1, 1}},
      {65535, ApngExport::Delay{13107, 200}}, {65537, std::nullopt},
      {70000, ApngExport::Delay{70, 1}},      {131070, ApngExport::Delay{13107, 100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ApngExport::delayOf(c.durationMs), c.delay) << c.durationMs;
}

TEST(ExportApng, AlikeFramesInARowAreOneFrameForTheirTimeTogether) {
  const std::vector<std::uint32_t> a = {0xFFFF0000u, 0, 0x80FFFFFFu, 0xFF00FF00u};
  // Alike to a as exported: cells of alpha 0 differ only in colour bits nobody sees.
  std::vector<std::uint32_t> hiddenA = a;
  hiddenA[1] = 0x00ABCDEFu;
  const std::vector<std::uint32_t> b = {0, 0xFF0000FFu, 0xFF0000FFu, 0};
  // At 100 ms a frame, a with hiddenA and b with b make 200 ms each. The last a stays apart
  // because b lies between it and the first.
  AnimationData animation = animationOf(2, 2, 10, {a, hiddenA, b, b, a});
  const testing::ApngReadBack read = decode(encoded(animation, {}));
  EXPECT_EQ(read.delaysMs, (std::vector<int>{200, 200, 100}));
  expectFrames(read, animation, {0, 2, 4}, 1);

  // Times that add up to more than a delay holds stay apart.
  AnimationData longer = animationOf(2, 2, 10, {a, a, a, b});
  // 65535 + 2 = 65537 has no exact delay, so frame 0 stands alone; 2 + 65533 = 65535 fits, so
  // frames 1 and 2 join. All three together, 131070 ms, would fit, but the run is already split at
  // the first sum that does not.
  longer.frame(0).setDurationMs(65535);
  longer.frame(1).setDurationMs(2);
  longer.frame(2).setDurationMs(65533);
  const testing::ApngReadBack apart = decode(encoded(longer, {3, std::nullopt}));
  EXPECT_EQ(apart.delaysMs, (std::vector<int>{65535, 65535, 100}));
  expectFrames(apart, longer, {0, 1, 3}, 3);
}

TEST(ExportApng, LaterFramesCoverOnlyTheCellsThatChanged) {
  std::vector<std::uint32_t> first(6 * 4, 0xFF102030u);
  std::vector<std::uint32_t> second = first;
  // The changes at cells (2,1) and (4,2) are bounded by a rectangle 3 wide and 2 high at (2,1).
  // The third frame changes only cell (5,3).
  second[1 * 6 + 2] = 0;            // emptied
  second[2 * 6 + 4] = 0x40FFFFFFu;  // half seen
  std::vector<std::uint32_t> third = second;
  third[3 * 6 + 5] = 0xFF000000u;
  const AnimationData animation = animationOf(6, 4, 8, {first, second, third});
  for (const int scale : {1, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const testing::ApngReadBack read = decode(encoded(animation, {scale, std::nullopt}));
    ASSERT_EQ(read.controls.size(), 3u);
    const auto area = [](const testing::ApngFrameControl& c) {
      return std::vector<int>{c.x, c.y, c.width, c.height};
    };
    // The first frame has nothing before it to build on and covers the whole canvas.
    EXPECT_EQ(area(read.controls[0]), (std::vector<int>{0, 0, 6 * scale, 4 * scale}));
    EXPECT_EQ(area(read.controls[1]),
              (std::vector<int>{2 * scale, 1 * scale, 3 * scale, 2 * scale}));
    EXPECT_EQ(area(read.controls[2]), (std::vector<int>{5 * scale, 3 * scale, scale, scale}));
    expectFrames(read, animation, {0, 1, 2}, scale);
  }
}

// The frames share one header, so their colours together choose the layout: each frame alone
// would fit a palette here, and all of them together do not.
TEST(ExportApng, TheFramesTogetherChooseTheSmallestLayoutThatHoldsThem) {
  // 16 x 16 cells of count colours.
  const auto distinct = [](std::uint32_t first, int count, std::uint32_t alpha) {
    // The colour repeats after count cells, so count must not exceed 256 for all of them to
    // appear.
    std::vector<std::uint32_t> cells;
    for (int i = 0; i < 256; ++i)
      cells.push_back(alpha << 24 | (first + std::uint32_t(i % count)));
    return cells;
  };
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint32_t>> frames;
    int colorType;
    int bitDepth;
  };
  // Cells of alpha 0 count as one colour whatever their hidden bits: the first case has green and
  // transparent, which fits 1 bit, and the second has 200 + 1 entries. Two opaque frames of 256
  // colours each exceed a palette together, and one translucent frame adds an alpha channel for
  // all.
  const Case cases[] = {
      {"two colours",
       {std::vector<std::uint32_t>(256, 0xFF00FF00u), distinct(0, 256, 0)},
       PNG_COLOR_TYPE_PALETTE,
       1},
      {"200 colours",
       {distinct(0x100, 200, 0xFF), distinct(0x100, 256, 0) /* all alpha 0 */},
       PNG_COLOR_TYPE_PALETTE,
       8},
      {"opaque, 512 in all",
       {distinct(0x100, 256, 0xFF), distinct(0x9000, 256, 0xFF)},
       PNG_COLOR_TYPE_RGB,
       8},
      {"a later frame not opaque",
       {distinct(0x100, 256, 0xFF), distinct(0x9000, 256, 0xFF), distinct(0, 256, 0x80)},
       PNG_COLOR_TYPE_RGB_ALPHA,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnimationData animation = animationOf(16, 16, 8, c.frames);
    const testing::ApngReadBack read = decode(encoded(animation, {2, std::nullopt}));
    EXPECT_EQ(read.colorType, c.colorType);
    EXPECT_EQ(read.bitDepth, c.bitDepth);
    // No neighbouring frames look alike in these cases, so each document frame has its own canvas.
    std::vector<int> sources;
    for (std::size_t i = 0; i < c.frames.size(); ++i)
      sources.push_back(int(i));
    expectFrames(read, animation, sources, 2);
  }
}

TEST(ExportApng, OneFrameIsAnAnimationOfOneAndAPngOfItsPicture) {
  const AnimationData animation =
      animationOf(3, 2, 8, {{0xFF112233u, 0, 0x7F445566u, 0xFF112233u, 0xFF000000u, 0x01FFFFFFu}});
  const QByteArray bytes = encoded(animation, {5, 2});
  const testing::ApngReadBack read = decode(bytes);
  EXPECT_EQ(read.plays, 2);
  EXPECT_EQ(read.delaysMs, std::vector<int>{125});
  expectFrames(read, animation, {0}, 5);
  // A reader that knows no animation shows the first frame.
  const testing::PngReadBack still = testing::readWithQt(bytes);
  EXPECT_EQ(still.error, "");
  expectCanvas(still.pixels, *animation.frame(0).cel(0), 5);
}

// Each layer fills the cell the other leaves empty, so losing either one shows. The canvas is
// compared with literal values because expectFrames() looks at the first layer only.
TEST(ExportApng, AFrameOfSeveralLayersIsItsComposite) {
  std::vector<AnimationFrame> frames;
  frames.emplace_back(
      "Frame 1",
      std::vector<std::shared_ptr<PixelData>>{
          std::make_shared<PixelData>(2, 1, std::vector<std::uint32_t>{0xFF0000FFu, 0}),
          std::make_shared<PixelData>(2, 1, std::vector<std::uint32_t>{0, 0xFFFFFFFFu})});
  const AnimationData animation(2, 1, 8, std::move(frames), {Layer("Layer 1"), Layer("Layer 2")});
  const testing::ApngReadBack read = decode(encoded(animation, {}));
  ASSERT_EQ(read.canvases.size(), 1u);
  EXPECT_EQ(read.canvases[0], (std::vector<std::uint32_t>{0xFF0000FFu, 0xFFFFFFFFu}));
}

// The result is empty when the export is accepted.
std::string refusal(const AnimationData& animation, int scale) {
  return testing::refusalOf(ApngExport::prepare(animation, {scale, std::nullopt}));
}

// Frames of one cell: the estimate and the refusals read only the sizes.
AnimationData sized(int width, int height, int frameCount) {
  // The cels do not match the stated document size, so a huge document costs almost nothing here;
  // use these only for estimates and refusals, not for comparing pixels.
  std::vector<AnimationFrame> frames;
  for (int i = 0; i < frameCount; ++i)
    frames.emplace_back("f", PixelData(1, 1));
  return AnimationData(width, height, 8, std::move(frames));
}

TEST(ExportApng, OutputTooLargeOrNeedingTooMuchMemoryIsRefusedBeforeWriting) {
  // Each side is exactly at the 16384 limit; the total of 268 megapixels is what is refused.
  EXPECT_TRUE(refusal(AnimationData::empty(2048, 2048), 8)
                  .starts_with("Output too large: 16384\u00D716384 pixels. At most 16384 pixels"));
  EXPECT_EQ(refusal(AnimationData::empty(1, 1), 64), "");
  // Four bytes per cell per frame, 16 * 16 * 4 = 1024, plus a fixed 64 MiB.
  EXPECT_EQ(ApngExport::memoryEstimate(sized(16, 16, 2)), 2 * 1024 + (64 << 20));
  EXPECT_EQ(ApngExport::memoryEstimate(sized(2048, 2048, 40)), 671'088'640LL + (64 << 20));
  // The largest document a project holds is far within what an export may take.
  EXPECT_EQ(refusal(sized(2048, 2048, 40), 1), "");
  // The frames alone take 8192 * 8192 * 4 * 8 = 2147483648 bytes; the fixed part brings that to
  // about 2.21 billion. Scale 1 keeps the output size within its limits, so the memory check is
  // the one that answers.
  EXPECT_EQ(refusal(sized(8192, 8192, 8), 1),
            "Too large for APNG: writing 8 frames of 8192\u00D78192 cells needs about 2.2 GB of "
            "memory, more than the 2 GB an export may use.");
}

}  // namespace
}  // namespace mosalint
