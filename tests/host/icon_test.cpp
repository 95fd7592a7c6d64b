#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include "host/icon/icon_art.h"
#include "host/icon/icon_files.h"

namespace mosalint {
namespace {

// How many pixels of image differ from the art enlarged to its size.
int differencesFromArt(const QImage& image, int size) {
  const std::vector<std::uint32_t> art = icon::scaledIconArt(size / icon::kArtSize);
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int different = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (argb.pixel(x, y) != art[y * size + x]) ++different;
    }
  }
  return different;
}

// The files the build drew, read back by the toolkit's own decoders (zlib-based PNG, ICO).
TEST(IconTest, DrawnFilesHoldTheArtAtEverySize) {
  for (const int size : {32, 64, 128, 256}) {
    SCOPED_TRACE(size);
    QImageReader reader(QString("%1/mosalint-%2.png").arg(MOSALINT_TEST_ICON_DIR).arg(size), "png");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(differencesFromArt(image, size), 0);
  }
  QImageReader reader(QString("%1/mosalint.ico").arg(MOSALINT_TEST_ICON_DIR), "ico");
  const QImage ico = reader.read();
  ASSERT_FALSE(ico.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(ico.size(), QSize(32, 32));
  EXPECT_EQ(differencesFromArt(ico, 32), 0);
}

TEST(IconTest, PngOfOddPixelsDecodesExactly) {
  // Colours that defeat both match distances, partial alpha, and a size that is no power of two.
  const int width = 7;
  const int height = 5;
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < width * height; ++i)
    pixels.push_back(static_cast<std::uint32_t>(i * 0x01030507u) ^ 0x80000000u);
  const std::vector<std::uint8_t> png = icon::encodePng(pixels, width, height);
  const QImage image = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG")
                           .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(image.pixel(x, y), pixels[y * width + x]);
  }
}

}  // namespace
}  // namespace mosalint
