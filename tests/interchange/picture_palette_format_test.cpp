// Palettes from PNG and GIF pictures, and the formats the editor reads as a whole.
#include "interchange/picture_palette_format.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "interchange/palette_formats.h"
#include "support/palette_samples.h"

namespace mosalint {
namespace {

using Colors = std::vector<std::uint32_t>;

using testing::kHarbour16;

// The image goes through an in-memory buffer, and PNG is lossless, so the exact ARGB values a test
// sets are what the reader gets.
std::string pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Gives the refusal's message, or "(read)" when the bytes were accepted. Only PaletteRefusal is
// caught, so an exception of another type fails the test instead of passing as a refusal.
std::string refusalOf(const std::string& bytes) {
  try {
    PicturePaletteFormat().read(bytes);
  } catch (const PaletteRefusal& refusal) {
    return refusal.what();
  }
  return "(read)";
}

TEST(PicturePalette, ThePicturesOfTheSamplesGiveTheirColoursInReadingOrder) {
  // Squares of 8 x 8 pixels, a clear square between the rows and the first colour again at the
  // end: each colour once, the clear pixels none.
  for (const char* name : {"harbour16.png", "harbour16.gif"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readPaletteFile(paletteFormats(), testing::paletteFixture(name)), kHarbour16);
  }
}

TEST(PicturePalette, KeepsTranslucentColoursAsTheyAre) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0x80FF0000);
  image.setPixel(1, 0, 0xFF00FF00);
  EXPECT_EQ(PicturePaletteFormat().read(pngOf(image)), (Colors{0x80FF0000, 0xFF00FF00}));
}

TEST(PicturePalette, MoreThan256ColoursAreRefusedAtThePixelOfTheFirstTooMany) {
  // 400 pixels, each of its own colour. Pixel index 256 holds colour 257, and 256 = 12 * 20 + 16,
  // hence "pixel 16, 12" in the message.
  QImage image(20, 20, QImage::Format_ARGB32);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x)
      image.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(y * 20 + x));
  }
  EXPECT_EQ(refusalOf(pngOf(image)),
            "The picture has more than 256 colours (pixel 16, 12 holds colour 257); at most 256 "
            "can be loaded.");
}

TEST(PicturePalette, RefusesWhatItCannotRead) {
  QImage clear(4, 4, QImage::Format_ARGB32);
  clear.fill(0);
  EXPECT_EQ(refusalOf(pngOf(clear)), "The picture has no colours: every pixel is clear.");
  EXPECT_EQ(refusalOf("GIMP Palette\n"),
            "Byte 0 starts no PNG or GIF picture: palettes are read from PNG and GIF pictures "
            "only.");
  // A PNG header of 5000 x 5000 pixels is refused before anything is decoded.
  std::string huge = pngOf(QImage(1, 1, QImage::Format_ARGB32));
  // Width and height sit at bytes 16 to 23, after the 8-byte signature and the chunk's length and
  // type. 0x1388 is 5000, so the header declares 25 megapixels. The explicit length 8 keeps the
  // literal's zero bytes.
  huge.replace(16, 8, std::string("\0\0\x13\x88\0\0\x13\x88", 8));
  EXPECT_EQ(refusalOf(huge),
            "The picture has 5000\u00D75000 pixels; a palette picture may have at most 16 "
            "megapixels.");
  // Cut short.
  EXPECT_NE(refusalOf(pngOf(QImage(8, 8, QImage::Format_RGB32)).substr(0, 40)), "(read)");
}

TEST(PaletteFormats, TheEditorsListAddsPicturesToTheCoresFormats) {
  const PaletteFormats& formats = paletteFormats();
  ASSERT_EQ(formats.size(), corePaletteFormats().size() + 1);
  EXPECT_EQ(formats.back()->name(), "PNG or GIF picture");
  try {
    readPalette(formats, "x", "bmp");
    // Without this, a call that throws nothing would pass.
    FAIL();
  } catch (const PaletteRefusal& refusal) {
    EXPECT_STREQ(refusal.what(),
                 "This is not a palette file the editor knows (.bmp). Palettes are read from "
                 ".gpl, .pal, .hex, .act, .ase, .txt, .png and .gif files.");
  }
}

}  // namespace
}  // namespace mosalint
