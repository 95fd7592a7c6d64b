/*
 * Checks resizeAndExtract, which scales a picture to a given width and height and returns its
 * cells row by row as 0xAARRGGBB with straight alpha, or nothing when there is no picture or no
 * size. A table of small pictures pins down which source points each filter takes and how they are
 * blended. The other tests cover pixel formats, strong reduction, and the rule that a cell of
 * alpha 0 is 0 whatever colour its source held, also for a picture that went through a PNG file.
 */
#include "interchange/resize_and_extract.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "interchange/picture_decoder.h"

namespace mosalint {
namespace {

// Takes the pixels row by row and needs width * height of them. The picture is filled as ARGB32,
// which stores each value bit for bit, and only then converted, so any loss comes from the
// requested format alone.
QImage pictureOf(int width, int height, const std::vector<QRgb>& pixels,
                 QImage::Format format = QImage::Format_ARGB32) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, pixels[static_cast<std::size_t>(y * width + x)]);
  }
  return image.convertToFormat(format);
}

// Red and blue sit in opposite bytes, so a result with swapped channels cannot pass for the right
// one.
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;

// One row of the table: source and expected both run row by row. The label becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct SamplingCase {
  const char* label;
  int sourceWidth;
  int sourceHeight;
  std::vector<QRgb> source;
  int width;
  int height;
  ResampleFilter filter;
  std::vector<std::uint32_t> expected;
};

class Sampling : public testing::TestWithParam<SamplingCase> {};

TEST_P(Sampling, TakesTheSourcePointsExactly) {
  const SamplingCase& c = GetParam();
  // The sizes are those of the table, so expected must have width * height entries; the vectors
  // are compared whole, length included.
  const auto cells = resizeAndExtract(pictureOf(c.sourceWidth, c.sourceHeight, c.source), c.width,
                                      c.height, c.filter);
  ASSERT_TRUE(cells.has_value());
  EXPECT_EQ(*cells, c.expected);
}

// Nearest takes the source pixel under the centre of each cell, (x + 0.5) * source / target
// rounded down: from 4 to 2 that is 1 and 3, from 3 to 2 it is 0.75 and 2.25, so pixels 0 and 2.
// Linear blends the two neighbours of that point less 0.5. When doubling, cell 1 lies at 0.25 and
// gets 0.25 * 255 = 63.75, rounded to 0x40; when halving, 200 and 255 average to 227.5, which
// becomes 228 or 0xE4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sampling,
    testing::Values(
        SamplingCase{"NearestStretchesTwoByOne",
                     2,
                     1,
                     {kRed, kBlue},
                     4,
                     2,
                     ResampleFilter::Nearest,
                     {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}},
        SamplingCase{"NearestHalvingTakesOddPixels",
                     4,
                     1,
                     {1u << 24 | 1, 2u << 24 | 2, 3u << 24 | 3, 4u << 24 | 4},
                     2,
                     1,
                     ResampleFilter::Nearest,
                     {2u << 24 | 2, 4u << 24 | 4}},
        SamplingCase{"NearestThirds",
                     3,
                     1,
                     {0xFF000001u, 0xFF000002u, 0xFF000003u},
                     2,
                     1,
                     ResampleFilter::Nearest,
                     {0xFF000001u, 0xFF000003u}},
        SamplingCase{"NearestKeepsStraightAlpha",
                     1,
                     1,
                     {0x80FF0000u},
                     2,
                     2,
                     ResampleFilter::Nearest,
                     {0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u}},
        SamplingCase{"LinearKeepsStraightAlpha",
                     2,
                     2,
                     {0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u},
                     3,
                     3,
                     ResampleFilter::Linear,
                     std::vector<std::uint32_t>(9, 0x80FF0000u)},
        SamplingCase{"LinearTransparentGivesZero",
                     2,
                     1,
                     {0x00FFFFFFu, 0x00123456u},
                     3,
                     1,
                     ResampleFilter::Linear,
                     {0u, 0u, 0u}},
        SamplingCase{"NearestTransparentGivesZero",
                     1,
                     1,
                     {0x00000000u},
                     1,
                     1,
                     ResampleFilter::Nearest,
                     {0u}},
        // Doubling 0..255 in one row: s = x / 2 - 0.25, borders clamped.
        SamplingCase{"LinearDoublingWeights",
                     2,
                     1,
                     {0xFF000000u, 0xFF0000FFu},
                     4,
                     1,
                     ResampleFilter::Linear,
                     {0xFF000000u, 0xFF000040u, 0xFF0000BFu, 0xFF0000FFu}},
        // Halving 4 -> 2: s = 0.5 and 2.5, the average of each pair.
        SamplingCase{"LinearHalvingAveragesPairs",
                     4,
                     1,
                     {0xFF000000u, 0xFF000064u, 0xFF0000C8u, 0xFF0000FFu},
                     2,
                     1,
                     ResampleFilter::Linear,
                     {0xFF000032u, 0xFF0000E4u}},
        // Premultiplied blend: opaque red beside transparent keeps red, alpha halves.
        SamplingCase{"LinearBlendsPremultiplied",
                     2,
                     1,
                     {0xFFFF0000u, 0x0000FF00u},
                     1,
                     1,
                     ResampleFilter::Linear,
                     {0x80FF0000u}},
        // A strong reduction skips source pixels: 8 -> 2 samples only columns 1.5 and 5.5.
        SamplingCase{"LinearReductionSkipsPixels",
                     8,
                     1,
                     {0xFF0000FFu, 0xFF000000u, 0xFF000000u, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu,
                      0xFF0000FFu, 0xFF0000FFu},
                     2,
                     1,
                     ResampleFilter::Linear,
                     {0xFF000000u, 0xFF0000FFu}}),
    [](const testing::TestParamInfo<SamplingCase>& info) { return std::string(info.param.label); });

TEST(ResizeAndExtract, AcceptsAnyPictureFormat) {
  // Both colours are opaque, so formats without alpha lose nothing, and the size stays 2 x 1, so a
  // difference can only come from reading the format.
  const QImage picture = pictureOf(2, 1, {kRed, kBlue});
  for (QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888,
        QImage::Format_RGB888, QImage::Format_Indexed8}) {
    const auto cells =
        resizeAndExtract(picture.convertToFormat(format), 2, 1, ResampleFilter::Nearest);
    ASSERT_TRUE(cells.has_value()) << format;
    EXPECT_EQ(*cells, (std::vector<std::uint32_t>{kRed, kBlue})) << format;
  }
}

TEST(ResizeAndExtract, PremultipliedSourceComesBackStraight) {
  // Premultiplied, this pixel is stored as 0x80800000, its red scaled by the alpha of 128 / 255.
  // The cell has to be divided back to 0x80FF0000; handing over the stored bits would darken it.
  const QImage picture =
      pictureOf(1, 1, {0x80FF0000u}).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto cells = resizeAndExtract(picture, 1, 1, ResampleFilter::Linear);
  ASSERT_TRUE(cells.has_value());
  EXPECT_EQ(*cells, std::vector<std::uint32_t>{0x80FF0000u});
}

TEST(ResizeAndExtract, SqueezesWithoutCropping) {
  // Left half red, right half blue: squeezing 4000 x 3000 to 2 x 2 keeps both halves.
  QImage picture(4000, 3000, QImage::Format_ARGB32);
  picture.fill(kBlue);
  for (int y = 0; y < 3000; ++y) {
    // An ARGB32 line is an array of QRgb, so the left 2000 pixels can be filled directly, much
    // faster than with 12 million calls of setPixel.
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    std::fill(line, line + 2000, kRed);
  }
  for (ResampleFilter filter : {ResampleFilter::Nearest, ResampleFilter::Linear}) {
    const auto cells = resizeAndExtract(picture, 2, 2, filter);
    ASSERT_TRUE(cells.has_value());
    // The samples fall around columns 1000 and 3000, far from the edge at 2000, so Linear gives
    // pure colours as well and both filters share one expected result.
    EXPECT_EQ(*cells, (std::vector<std::uint32_t>{kRed, kBlue, kRed, kBlue}));
  }
}

// Fully transparent pixels whose colour bits are not 0, as picture files often hold them.
constexpr QRgb kClearWithColour = 0x000A141Eu;  // rgba(10, 20, 30, 0)
// Three different colour bytes, so a mix-up of channels would show.
constexpr QRgb kOpaque = 0xFF336699u;
constexpr QRgb kHalfRed = 0x80FF0000u;

// A target size for the tests below, whose source is 6 x 5.
struct ImportSize {
  int width;
  int height;
};
// The source's own size, enlarging, reducing, and both at once.
constexpr ImportSize kImportSizes[] = {{6, 5}, {13, 11}, {2, 3}, {1, 1}, {12, 2}, {3, 17}};

// Every cell of alpha 0 is 0, for both filters, at every size and from straight and
// premultiplied sources; the other cells keep straight alpha.
TEST(ResizeAndExtract, TransparentPixelsGiveEmptyCells) {
  std::vector<QRgb> pattern;
  // The pattern repeats every 3 pixels and a row has 6, so it forms columns: 0 and 3 are
  // transparent, 1 and 4 opaque, 2 and 5 half red.
  for (int i = 0; i < 6 * 5; ++i)
    pattern.push_back(i % 3 == 0 ? kClearWithColour : i % 3 == 1 ? kOpaque : kHalfRed);
  const QImage mixed = pictureOf(6, 5, pattern);
  for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGBA8888}) {
    for (ResampleFilter filter : {ResampleFilter::Nearest, ResampleFilter::Linear}) {
      int transparentCells = 0;
      for (const ImportSize& size : kImportSizes) {
        const auto cells =
            resizeAndExtract(mixed.convertToFormat(format), size.width, size.height, filter);
        ASSERT_TRUE(cells.has_value());
        for (std::uint32_t cell : *cells) {
          // Alpha is the top byte. For such a cell the whole value is compared, so colour bits
          // left under alpha 0 fail.
          if ((cell >> 24) == 0) {
            ++transparentCells;
            EXPECT_EQ(cell, 0u) << format << (filter == ResampleFilter::Linear ? " linear " : " ")
                                << size.width << "x" << size.height;
          } else if (filter == ResampleFilter::Nearest) {
            // Nearest copies and never mixes, so a visible cell must equal one of the two visible
            // source colours. Linear may blend them, so its visible cells are not compared.
            EXPECT_TRUE(cell == kOpaque || cell == kHalfRed) << std::hex << cell;
          }
        }
      }
      // The pattern's transparent pixels were really sampled.
      if (filter == ResampleFilter::Nearest) {
        // Counted over all sizes, since a small target may miss the transparent columns. Without
        // this the check on empty cells could pass by never running.
        EXPECT_GT(transparentCells, 0);
      }
    }
  }
}

TEST(ResizeAndExtract, FullyTransparentPictureGivesOnlyEmptyCells) {
  std::vector<QRgb> pixels;
  // Each pixel hides another colour. The steps add up without carrying into the alpha byte: the
  // last one, i = 29, is 0x00274E75.
  for (QRgb i = 0; i < 6 * 5; ++i)
    pixels.push_back(kClearWithColour + i * 0x010203u);
  const QImage clear = pictureOf(6, 5, pixels);
  for (ResampleFilter filter : {ResampleFilter::Nearest, ResampleFilter::Linear}) {
    for (const ImportSize& size : kImportSizes) {
      const auto cells = resizeAndExtract(clear, size.width, size.height, filter);
      ASSERT_TRUE(cells.has_value());
      EXPECT_EQ(*cells,
                std::vector<std::uint32_t>(static_cast<std::size_t>(size.width * size.height), 0u))
          << size.width << "x" << size.height;
    }
  }
}

// The way a user meets it: a PNG file that stores colour under alpha 0.
DecodedPicture throughPng(const QImage& image) {
  QByteArray png;
  // Writes into png, which then holds the whole encoded file in memory, with no file on disk.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return decodePicture(png);
}

TEST(ResizeAndExtract, TransparentPixelsOfADecodedPngGiveEmptyCells) {
  const DecodedPicture single = throughPng(pictureOf(1, 1, {kClearWithColour}));
  ASSERT_TRUE(single.ok());
  // If the encoder or decoder had cleared the colour, the check below would pass without testing
  // anything.
  ASSERT_EQ(single.image.pixel(0, 0), kClearWithColour);  // the file kept the colour bits
  EXPECT_EQ(resizeAndExtract(single.image, 1, 1, ResampleFilter::Nearest),
            std::vector<std::uint32_t>{0u});

  const DecodedPicture pair = throughPng(pictureOf(2, 1, {kClearWithColour, kOpaque}));
  ASSERT_TRUE(pair.ok());
  for (ResampleFilter filter : {ResampleFilter::Nearest, ResampleFilter::Linear}) {
    // From 2 to 4 cells, the outer ones lie beyond the pixel centres (-0.25 and 1.25) and are
    // clamped to the border pixels. Both filters therefore agree on the first and last cell; the
    // middle two are blends under Linear and are not checked.
    const auto cells = resizeAndExtract(pair.image, 4, 1, filter);
    ASSERT_TRUE(cells.has_value());
    EXPECT_EQ(cells->front(), 0u);
    EXPECT_EQ(cells->back(), kOpaque);
  }
}

TEST(ResizeAndExtract, NothingForNullPictureOrEmptySize) {
  // A null picture, a zero width and a negative height each give no value at all, which a caller
  // can tell from a list of empty cells.
  EXPECT_FALSE(resizeAndExtract(QImage(), 4, 4, ResampleFilter::Nearest).has_value());
  const QImage picture = pictureOf(1, 1, {kRed});
  EXPECT_FALSE(resizeAndExtract(picture, 0, 4, ResampleFilter::Linear).has_value());
  EXPECT_FALSE(resizeAndExtract(picture, 4, -1, ResampleFilter::Nearest).has_value());
}

}  // namespace
}  // namespace mosalint
