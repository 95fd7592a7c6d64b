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

// What a decoder that follows the GIF rules shows, frame by frame, read with giflib: the screen
// starts transparent, each frame paints its pixels but the transparent index over it, and a
// frame disposed of to the background is cleared to transparency after it is shown. Pixels are
// 0 (transparent) or 0xFFRRGGBB.
struct Composited {
  std::vector<std::vector<std::uint32_t>> frames;
  std::vector<int> delays;  // hundredths
};

Composited composite(const GifFile& file) {
  Composited result;
  const GifFileType* gif = file.gif;
  std::vector<std::uint32_t> screen(std::size_t(gif->SWidth) * std::size_t(gif->SHeight), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& desc = image.ImageDesc;
    GraphicsControlBlock control{};
    EXPECT_EQ(DGifSavedExtensionToGCB(file.gif, i, &control), GIF_OK);
    const ColorMapObject* table = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    EXPECT_NE(table, nullptr);
    EXPECT_LE(desc.Left + desc.Width, gif->SWidth);
    EXPECT_LE(desc.Top + desc.Height, gif->SHeight);
    // Some decoders look the transparent index up in the table as well.
    if (table != nullptr && control.TransparentColor != NO_TRANSPARENT_COLOR) {
      EXPECT_LT(control.TransparentColor, table->ColorCount) << "frame " << i;
    }
    if (table == nullptr || desc.Left + desc.Width > gif->SWidth ||
        desc.Top + desc.Height > gif->SHeight) {
      return result;
    }
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int index = image.RasterBits[std::size_t(y) * std::size_t(desc.Width) + x];
        if (index == control.TransparentColor) continue;
        EXPECT_LT(index, table->ColorCount) << "frame " << i;
        if (index >= table->ColorCount) return result;
        const GifColorType& c = table->Colors[index];
        screen[std::size_t(desc.Top + y) * std::size_t(gif->SWidth) + std::size_t(desc.Left + x)] =
            0xFF000000u | std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
      }
    }
    result.frames.push_back(screen);
    result.delays.push_back(control.DelayTime);
    EXPECT_TRUE(control.DisposalMode == DISPOSE_DO_NOT ||
                control.DisposalMode == DISPOSE_BACKGROUND)
        << "frame " << i;
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = desc.Top; y < desc.Top + desc.Height; ++y)
        std::fill_n(screen.begin() + std::ptrdiff_t(y) * gif->SWidth + desc.Left, desc.Width, 0u);
    }
  }
  return result;
}

// One frame of what the GIF must show: a document frame, for this many of its delays.
struct ShownFrame {
  int frame;
  int delays;
};

// Both readers give exactly the expected frames: giflib with the compositing above, and Qt.
void expectShown(const QByteArray& bytes, const AnimationData& animation, int scale,
                 const std::vector<ShownFrame>& expected) {
  const int delay =
      GifExport::delayHundredths(AnimationData::frameIntervalMs(animation.frameRate()));
  const GifFile file(bytes);
  ASSERT_NE(file.gif, nullptr);
  const Composited composited = composite(file);
  const Decoded decoded = decode(bytes);
  ASSERT_EQ(composited.frames.size(), expected.size());
  ASSERT_EQ(decoded.frames.size(), expected.size());
  const int width = animation.width() * scale;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("shown frame " + std::to_string(i));
    EXPECT_EQ(composited.delays[i], expected[i].delays * delay);
    EXPECT_EQ(decoded.delays[i], expected[i].delays * delay * 10);
    const PixelData& grid = *animation.frame(expected[i].frame).cel(0);
    ASSERT_EQ(decoded.frames[i].size(), QSize(width, animation.height() * scale));
    for (int y = 0; y < animation.height() * scale; ++y) {
      for (int x = 0; x < width; ++x) {
        const QRgb want = shownColor(grid.getPixel(x / scale, y / scale));
        ASSERT_EQ(composited.frames[i][std::size_t(y) * std::size_t(width) + std::size_t(x)], want)
            << "giflib at " << x << "," << y;
        const QRgb pixel = decoded.frames[i].pixel(x, y);
        if (want == 0) {
          ASSERT_EQ(qAlpha(pixel), 0) << "Qt at " << x << "," << y;
        } else {
          ASSERT_EQ(pixel, want) << "Qt at " << x << "," << y;
        }
      }
    }
  }
}

std::vector<ShownFrame> eachFrameOnce(const AnimationData& animation) {
  std::vector<ShownFrame> frames;
  for (int i = 0; i < animation.frameCount(); ++i)
    frames.push_back({i, 1});
  return frames;
}

TEST(ExportGif, FramesOfTheirOwnDurationAreShownForItInHundredths) {
  AnimationData animation = sampleAnimation(8);
  animation.frame(0).setDurationMs(1);      // at least 2 hundredths
  animation.frame(1).setDurationMs(65535);  // 6553.5 hundredths, rounded to 6554
  const QByteArray bytes = encoded(animation, {});
  const Decoded decoded = decode(bytes);
  EXPECT_EQ(decoded.delays, (std::vector<int>{20, 65540, 130}));
  expectFramesShown(decoded, animation, 1);
  const GifFile file(bytes);
  ASSERT_NE(file.gif, nullptr);
  EXPECT_EQ(composite(file).delays, (std::vector<int>{2, 6554, 13}));
}

TEST(ExportGif, AlikeFramesAddTheirDelaysOnlyWhileTheSumFitsTheFile) {
  // Twelve alike frames of 6554 hundredths: nine fit the 65535 a delay holds, three more follow.
  std::vector<std::vector<std::uint32_t>> frames(12, {0xFFFF0000u, 0});
  AnimationData animation = animationOf(2, 1, 8, frames);
  for (int index = 0; index < 12; ++index)
    animation.frame(index).setDurationMs(65535);
  const GifFile file(encoded(animation, {}));
  ASSERT_NE(file.gif, nullptr);
  const Composited composited = composite(file);
  EXPECT_EQ(composited.delays, (std::vector<int>{9 * 6554, 3 * 6554}));
  ASSERT_EQ(composited.frames.size(), 2u);
  EXPECT_EQ(composited.frames[1], (std::vector<std::uint32_t>{0xFFFF0000u, 0}));
}

TEST(ExportGif, DurationsTheFileCannotHoldExactlyAreSaidToBeRounded) {
  struct Case {
    int frameRate;
    std::optional<int> ownDurationMs;  // of the second frame
    bool rounded;
  };
  const Case cases[] = {
      {10, std::nullopt, false},  // 100 ms
      {12, std::nullopt, true},   // 83 ms
      {12, 40, true},             // the first frame still shows the rate's 83 ms
      {10, 40, false},
      {10, 45, true},
      {10, 10, true},  // raised to 2 hundredths
      {10, 20, false},
  };
  for (const Case& c : cases) {
    AnimationData animation = animationOf(1, 1, c.frameRate, {{0xFF000000u}, {0}});
    animation.frame(1).setDurationMs(c.ownDurationMs);
    EXPECT_EQ(GifExport::roundsDurations(animation), c.rounded)
        << c.frameRate << " fps, " << c.ownDurationMs.value_or(-1) << " ms";
  }
}

TEST(ExportGif, OneGlobalTableWhenTheAnimationHasAtMost255Colors) {
  // 254 colours, then 255 with an empty cell: the transparent index is the 256th entry.
  std::vector<std::uint32_t> first = ramp(0x100, 254);
  first.push_back(first.front());
  first.push_back(0);
  std::vector<std::uint32_t> second = ramp(0x100 + 253, 2);  // one colour shared, one new
  second.resize(256, 0xFF000100u);
  const AnimationData animation = animationOf(16, 16, 8, {first, second});
  const QByteArray bytes = encoded(animation, {});
  const GifFile file(bytes);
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
  // The first frame needs all 255 colours, so it takes the global table.
  EXPECT_EQ(file.gif->SavedImages[0].ImageDesc.ColorMap, nullptr);
  GraphicsControlBlock control{};
  ASSERT_EQ(DGifSavedExtensionToGCB(file.gif, 0, &control), GIF_OK);
  EXPECT_EQ(control.TransparentColor, 255);
  // The second writes three colours at most; a table of its own holds only those.
  if (const ColorMapObject* own = file.gif->SavedImages[1].ImageDesc.ColorMap) {
    EXPECT_LE(own->ColorCount, 4);
    ASSERT_EQ(DGifSavedExtensionToGCB(file.gif, 1, &control), GIF_OK);
    EXPECT_LE(control.TransparentColor, 3);
  }
  expectShown(bytes, animation, 1, eachFrameOnce(animation));
}

TEST(ExportGif, OneTablePerFrameOfTheColorsItWritesWhenTheAnimationHasMore) {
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
    EXPECT_EQ(control.TransparentColor, 200);
  }
  expectShown(bytes, animation, 1, eachFrameOnce(animation));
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
    expectShown(bytes, animation, 1, eachFrameOnce(animation));
  }
}

TEST(ExportGif, FramesThatLookTheSameAreOneFrameShownForTheirDelaysTogether) {
  const std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
  // Frame 2 differs from frame 1 only in what cannot be seen: an alpha that is not 0 is shown
  // opaque, and a cell of alpha 0 is transparent whatever its colour.
  const AnimationData animation =
      animationOf(3, 2, 12,
                  {{red, 0, blue, blue, red, 0},
                   {0x80FF0000u, 0x00123456u, blue, 0x01000000u | (blue & 0x00FFFFFFu), red, 0},
                   {blue, blue, blue, blue, blue, blue},
                   {red, 0, blue, blue, red, 0},
                   {red, 0, blue, blue, red, 0},
                   {red, 0, blue, blue, red, 0}});
  for (const int scale : {1, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    expectShown(encoded(animation, {scale, std::nullopt}), animation, scale,
                {{0, 2}, {2, 1}, {3, 3}});
  }
  // All alike: one frame for the whole play.
  const AnimationData still = animationOf(2, 1, 8, {{red, 0}, {red, 0}, {red, 0}});
  expectShown(encoded(still, {}), still, 1, {{0, 3}});
}

TEST(ExportGif, EachFrameCoversTheRectangleThatChangedAndClearsWhatTurnsTransparent) {
  // 12 x 8 cells: a still background on the left half, empty on the right, and a 2 x 2 figure
  // moving right over both; frame 3 also recolours one background cell far from the figure.
  const std::uint32_t ground = 0xFF336699u, dark = 0xFF202020u, figureColor = 0xFFFFA500u;
  const auto frameWith = [&](int figureLeft, bool recolour) {
    std::vector<std::uint32_t> cells(12 * 8, 0);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 6; ++x)
        cells[std::size_t(y) * 12 + std::size_t(x)] = (x + y) % 3 == 0 ? dark : ground;
    }
    if (recolour) cells[7 * 12 + 0] = figureColor;
    for (int y = 3; y < 5; ++y) {
      for (int x = figureLeft; x < figureLeft + 2; ++x)
        cells[std::size_t(y) * 12 + std::size_t(x)] = figureColor;
    }
    return cells;
  };
  const AnimationData animation = animationOf(
      12, 8, 8, {frameWith(2, false), frameWith(4, false), frameWith(6, true), frameWith(9, true)});
  struct Expected {
    int left, top, width, height;
    int disposal;
  };
  const Expected expected[] = {
      // Only what the first frame shows: the background and the figure.
      {0, 0, 6, 8, DISPOSE_DO_NOT},
      // The figure from 2 to 4 over the background: columns 2 to 5 of rows 3 and 4.
      {2, 3, 4, 2, DISPOSE_DO_NOT},
      // Columns 4 and 5 back to the background, the figure at 6 in the empty half, and the
      // recoloured cell; where the figure is now turns transparent after it, so it is cleared.
      {0, 3, 8, 5, DISPOSE_BACKGROUND},
      // What the clearing took from the background, and the figure at 9.
      {0, 3, 11, 5, DISPOSE_DO_NOT},
  };
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const QByteArray bytes = encoded(animation, {scale, std::nullopt});
    const GifFile file(bytes);
    ASSERT_NE(file.gif, nullptr);
    ASSERT_EQ(file.gif->ImageCount, 4);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const GifImageDesc& desc = file.gif->SavedImages[i].ImageDesc;
      EXPECT_EQ(desc.Left, expected[i].left * scale);
      EXPECT_EQ(desc.Top, expected[i].top * scale);
      EXPECT_EQ(desc.Width, expected[i].width * scale);
      EXPECT_EQ(desc.Height, expected[i].height * scale);
      GraphicsControlBlock control{};
      ASSERT_EQ(DGifSavedExtensionToGCB(file.gif, i, &control), GIF_OK);
      EXPECT_EQ(control.DisposalMode, expected[i].disposal);
      EXPECT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR);
    }
    expectShown(bytes, animation, scale, eachFrameOnce(animation));
  }
}

TEST(ExportGif, CellsAFrameKeepsShowTheFrameBeforeThroughTheTransparentIndex) {
  // Random frames that each keep most of the frame before: whatever way the encoder writes the
  // cells that stay (transparent or in their colour), every frame reads back exactly, also
  // where the frame before is transparent.
  std::mt19937 random(4);
  const std::uint32_t colors[] = {0, 0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u};
  std::vector<std::vector<std::uint32_t>> frames(1, std::vector<std::uint32_t>(40 * 30));
  for (auto& cell : frames[0])
    cell = colors[random() % 5];
  for (int i = 1; i < 12; ++i) {
    frames.push_back(frames.back());
    for (int change = 0; change < 60; ++change)
      frames.back()[random() % frames.back().size()] = colors[random() % 5];
  }
  const AnimationData animation = animationOf(40, 30, 10, frames);
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    expectShown(encoded(animation, {scale, 1}), animation, scale, eachFrameOnce(animation));
  }
}

TEST(ExportGif, SmallChangesOnAWideScreenReadBack) {
  // A screen far wider than the rectangles that change, and a first frame whose dictionary fills
  // many times over.
  std::mt19937 random(9);
  std::vector<std::vector<std::uint32_t>> frames(1, std::vector<std::uint32_t>(1200 * 40));
  for (auto& cell : frames[0])
    cell = 0xFF000000u | (random() % 200);
  for (int i = 1; i < 4; ++i) {
    frames.push_back(frames.back());
    frames.back()[std::size_t(i) * 300 + 5 * 1200] = 0xFF0000AAu;
    frames.back()[std::size_t(i) * 300 + 6 * 1200 + 1] = 0xFF00AA00u;
  }
  const AnimationData animation = animationOf(1200, 40, 8, frames);
  const QByteArray bytes = encoded(animation, {2, std::nullopt});
  const GifFile file(bytes);
  ASSERT_NE(file.gif, nullptr);
  ASSERT_EQ(file.gif->ImageCount, 4);
  for (int i = 1; i < 4; ++i) {
    const GifImageDesc& desc = file.gif->SavedImages[i].ImageDesc;
    EXPECT_EQ(desc.Left, i * 600);
    EXPECT_EQ(desc.Top, 10);
    EXPECT_EQ(desc.Width, 4);
    EXPECT_EQ(desc.Height, 4);
  }
  expectShown(bytes, animation, 2, eachFrameOnce(animation));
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
