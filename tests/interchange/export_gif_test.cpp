#include "interchange/export_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <stdexcept>

#include "prepared_export.h"
#include "support/animation_reader.h"

namespace mosalint {
namespace {

using testing::animationOf;

QByteArray encoded(const AnimationData& animation, const AnimationExportOptions& options) {
  return testing::exportedBytes(GifExport::prepare(animation, options));
}

std::string refusal(const AnimationData& animation, const AnimationExportOptions& options = {}) {
  return testing::refusalOf(GifExport::prepare(animation, options));
}

// What the GIF shows for a cell: alpha 0 is transparent, any other alpha is opaque.
QRgb shownColor(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : (cell | 0xFF000000u);
}

using Decoded = testing::DecodedAnimation;

Decoded decode(const QByteArray& bytes) {
  return testing::decodeAnimation(bytes, "gif");
}

void expectFramesShown(const Decoded& decoded, const AnimationData& animation, int scale) {
  ASSERT_EQ(decoded.frames.size(), std::size_t(animation.frameCount()));
  for (int index = 0; index < animation.frameCount(); ++index) {
    const QImage& image = decoded.frames[std::size_t(index)];
    const PixelData& grid = *animation.frame(index).cel(0);
    ASSERT_EQ(image.size(), QSize(grid.width() * scale, grid.height() * scale));
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb expected = shownColor(grid.getPixel(x / scale, y / scale));
        const QRgb pixel = image.pixel(x, y);
        if (expected == 0) {
          ASSERT_EQ(qAlpha(pixel), 0) << "frame " << index << " at " << x << "," << y;
        } else {
          ASSERT_EQ(pixel, expected) << "frame " << index << " at " << x << "," << y;
        }
      }
    }
  }
}

// Three frames with opaque, half-transparent and empty cells; frame 2 leaves transparent cells
// where frame 1 was opaque, so a frame that showed through would be seen.
AnimationData sampleAnimation(int frameRate) {
  const std::uint32_t red = 0xFFFF0000u, half = 0x8000FF00u, blue = 0xFF0000FFu,
                      hidden = 0x00FFFFFFu, white = 0xFFFFFFFFu;
  return animationOf(4, 3, frameRate,
                     {{red, red, half, blue, white, blue, red, 0, 0, half, blue, hidden},
                      {0, 0, 0, 0, hidden, 0, 0, blue, white, white, white, white},
                      {half, 0x01123456u, red, 0, 0, 0, blue, blue, 0, red, 0, white}});
}

TEST(ExportGif, FramesTimingsAndEveryPixelReadBack) {
  const testing::PlaybackCase cases[] = {
      {8, std::nullopt, 1, 130, -1},  // 125 ms: 12.5 hundredths, rounded to 13
      {12, 3, 3, 80, 2},              // 83 ms: 8 hundredths
      {0, 1, 3, 1000, 0},             // the rate is taken as 1; one play writes no loop count
      {60, 2, 1, 30, 1},              // taken as 30: 33 ms
  };
  for (const testing::PlaybackCase& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.frameRate) + " scale " + std::to_string(c.scale));
    const AnimationData animation = sampleAnimation(c.frameRate);
    const Decoded decoded = decode(encoded(animation, {c.scale, c.plays}));
    EXPECT_EQ(decoded.loopCount, c.loopCount);
    EXPECT_EQ(decoded.delays, std::vector<int>(3, c.delayMs));
    expectFramesShown(decoded, animation, c.scale);
  }
}

TEST(ExportGif, DelayIsTheIntervalInHundredthsRoundedAndAtLeastTwo) {
  const std::pair<int, int> cases[] = {{1000, 100}, {142, 14}, {125, 13}, {83, 8},
                                       {41, 4},     {33, 3},   {15, 2},   {9, 2}};
  for (const auto& [intervalMs, hundredths] : cases)
    EXPECT_EQ(GifExport::delayHundredths(intervalMs), hundredths) << intervalMs;
}

struct GifFile {
  GifFileType* gif = nullptr;
  explicit GifFile(const QByteArray& bytes) : m_bytes(bytes) {
    int error = 0;
    gif = DGifOpen(this, &GifFile::read, &error);
    if (gif && DGifSlurp(gif) != GIF_OK) ADD_FAILURE() << GifErrorString(gif->Error);
  }
  ~GifFile() {
    int error = 0;
    if (gif) DGifCloseFile(gif, &error);
  }
  static int read(GifFileType* gif, GifByteType* out, int length) {
    auto* self = static_cast<GifFile*>(gif->UserData);
    const int count = std::min<int>(length, int(self->m_bytes.size() - self->m_offset));
    std::copy_n(self->m_bytes.constData() + self->m_offset, count, out);
    self->m_offset += count;
    return count;
  }
  QByteArray m_bytes;
  qsizetype m_offset = 0;
};

std::vector<std::uint32_t> colorsOf(const ColorMapObject* map, int count) {
  std::vector<std::uint32_t> colors;
  for (int i = 0; i < count; ++i) {
    const GifColorType& c = map->Colors[i];
    colors.push_back(std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue);
  }
  return colors;
}

// n opaque colours 0xFF000000 + first .. first + n - 1, one per cell.
std::vector<std::uint32_t> ramp(std::uint32_t first, int n) {
  std::vector<std::uint32_t> cells;
  for (int i = 0; i < n; ++i)
    cells.push_back(0xFF000000u | (first + std::uint32_t(i)));
  return cells;
}

TEST(ExportGif, OneGlobalTableWhenTheAnimationHasAtMost255Colors) {
  // 254 colours, then 255 with an empty cell: the transparent index is the 256th entry.
  std::vector<std::uint32_t> first = ramp(0x100, 254);
  first.push_back(first.front());
  first.push_back(0);
  std::vector<std::uint32_t> second = ramp(0x100 + 253, 2);  // one colour shared, one new
  second.resize(256, 0xFF000100u);
  const GifFile file(encoded(animationOf(16, 16, 8, {first, second}), {}));
  ASSERT_NE(file.gif, nullptr);
  ASSERT_NE(file.gif->SColorMap, nullptr);
  EXPECT_EQ(file.gif->SColorMap->ColorCount, 256);
  const std::vector<std::uint32_t> expected = [] {
    std::vector<std::uint32_t> colors;
    for (std::uint32_t i = 0; i < 255; ++i)
      colors.push_back(0x100 + i);
    return colors;
  }();
  EXPECT_EQ(colorsOf(file.gif->SColorMap, 255), expected);
  ASSERT_EQ(file.gif->ImageCount, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(file.gif->SavedImages[i].ImageDesc.ColorMap, nullptr);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(file.gif, i, &control), GIF_OK);
    EXPECT_EQ(control.TransparentColor, 255);
    EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND);
  }
}

TEST(ExportGif, OneTablePerFrameWhenTheAnimationHasMore) {
  // 200 colours each, 400 together; the second frame has no empty cell.
  std::vector<std::uint32_t> first = ramp(0x10000, 200);
  first.resize(256, 0);
  std::vector<std::uint32_t> second = ramp(0x20000, 200);
  second.resize(256, 0xFF020000u);
  const AnimationData animation = animationOf(16, 16, 8, {first, second});
  const QByteArray bytes = encoded(animation, {});
  const GifFile file(bytes);
  ASSERT_NE(file.gif, nullptr);
  EXPECT_EQ(file.gif->SColorMap, nullptr);
  ASSERT_EQ(file.gif->ImageCount, 2);
  const std::uint32_t bases[] = {0x10000, 0x20000};
  for (int i = 0; i < 2; ++i) {
    const ColorMapObject* map = file.gif->SavedImages[i].ImageDesc.ColorMap;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->ColorCount, 256);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t c = 0; c < 200; ++c)
      expected.push_back(bases[i] + c);
    EXPECT_EQ(colorsOf(map, 200), expected);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(file.gif, i, &control), GIF_OK);
    EXPECT_EQ(control.TransparentColor, i == 0 ? 200 : NO_TRANSPARENT_COLOR);
  }
  expectFramesShown(decode(bytes), animation, 1);
}

TEST(ExportGif, ATableOfAPowerOfTwoColorsStillHoldsTheTransparentIndex) {
  // n opaque colours and an empty cell: the table needs n + 1 entries, the next power of two.
  for (const int n : {2, 4, 8, 16, 32, 64, 128}) {
    SCOPED_TRACE(std::to_string(n) + " colors");
    std::vector<std::uint32_t> cells = ramp(0x123400, n);
    cells.push_back(0);
    const AnimationData animation = animationOf(n + 1, 1, 8, {cells});
    const QByteArray bytes = encoded(animation, {});
    const GifFile file(bytes);
    ASSERT_NE(file.gif, nullptr);
    ASSERT_NE(file.gif->SColorMap, nullptr);
    EXPECT_EQ(file.gif->SColorMap->ColorCount, 2 * n);
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < n; ++i)
      expected.push_back(0x123400u + std::uint32_t(i));
    EXPECT_EQ(colorsOf(file.gif->SColorMap, n), expected);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(file.gif, 0, &control), GIF_OK);
    EXPECT_EQ(control.TransparentColor, n);
    expectFramesShown(decode(bytes), animation, 1);
  }
}

TEST(ExportGif, MoreThan255ColorsInAFrameIsRefused) {
  std::vector<std::uint32_t> cells = ramp(0x300, 300);
  cells.resize(400, 0);
  AnimationData animation = animationOf(20, 20, 8, {ramp(0, 400), cells});
  animation.frame(1).setName("Walk \"left\" %3");
  // The first frame's 400 colours come first.
  EXPECT_EQ(refusal(animation),
            "Too many colors for GIF: frame 1 \"Frame 1\" has 400 colors; a GIF frame holds at "
            "most 255.");
  animation.frame(0).cel(0)->pixels() = std::vector<std::uint32_t>(400, 0xFF000000u);
  EXPECT_EQ(
      refusal(animation),
      "Too many colors for GIF: frame 2 \"Walk \"left\" %3\" has 300 colors; a GIF frame holds "
      "at most 255.");
}

TEST(ExportGif, ColorsAreCountedWithoutAlpha) {
  // 255 colours, each also present at another alpha, plus empty cells of every colour: fits.
  std::vector<std::uint32_t> cells = ramp(0x400, 255);
  for (int i = 0; i < 255; ++i) {
    cells.push_back(0x40000400u + std::uint32_t(i));
    cells.push_back(0x00777777u + std::uint32_t(i));
  }
  EXPECT_EQ(refusal(animationOf(5, 153, 8, {cells})), "");
  cells.back() = 0x01ABCDEFu;  // a 256th colour, barely visible
  EXPECT_EQ(refusal(animationOf(5, 153, 8, {cells})),
            "Too many colors for GIF: frame 1 \"Frame 1\" has 256 colors; a GIF frame holds at "
            "most 255.");
}

TEST(ExportGif, OutputSizeIsCheckedFirst) {
  const AnimationData large = AnimationData::empty(2048, 2048);
  EXPECT_EQ(refusal(large, {9, std::nullopt}),
            "Output too large: 18432\u00D718432 pixels. At most 16384 pixels on a side and 256 "
            "megapixels in all can be exported.");
  // 16384 x 16384 is within the sides but is 268 megapixels.
  EXPECT_TRUE(
      refusal(large, {8, std::nullopt}).starts_with("Output too large: 16384\u00D716384 pixels."));
  EXPECT_EQ(refusal(AnimationData::empty(2048, 1), {8, std::nullopt}), "");
}

TEST(ExportGif, AWriterFailureIsThrownAfterTheEncoderStops) {
  // Hard to compress, so the writer is called while frames are still being encoded.
  std::mt19937 random(1);
  std::vector<std::vector<std::uint32_t>> frames(3);
  for (auto& cells : frames) {
    for (int i = 0; i < 256 * 256; ++i)
      cells.push_back(0xFF000000u | (random() % 200));
  }
  const AnimationData animation = animationOf(256, 256, 8, frames);
  auto prepared = GifExport::prepare(animation, {});
  ASSERT_TRUE(std::holds_alternative<GifExport>(prepared));
  int calls = 0;
  try {
    std::get<GifExport>(prepared).write([&calls](std::string_view) {
      if (++calls == 1) throw std::runtime_error("No space left on device");
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "No space left on device");
  }
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace mosalint
