#include "interchange/picture_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

namespace mosalint {
namespace {

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
  return bytes;
}

QImage twoColours() {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0xFFFF0000u);
  image.setPixel(1, 0, 0xFF0000FFu);
  return image;
}

TEST(PictureDecoder, DecodesTheImportFormats) {
  // GIF has no writer in Qt; the animated GIF below covers its decoding.
  for (const char* format : {"png", "bmp", "webp", "jpeg"}) {
    const DecodedPicture picture = decodePicture(encoded(twoColours(), format));
    ASSERT_TRUE(picture.ok()) << format << ": " << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(2, 1)) << format;
    EXPECT_TRUE(picture.error.isEmpty());
  }
  // Lossless formats give the exact pixels back.
  for (const char* format : {"png", "bmp"}) {
    const QImage image = decodePicture(encoded(twoColours(), format)).image;
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u) << format;
    EXPECT_EQ(image.pixel(1, 0), 0xFF0000FFu) << format;
  }
}

TEST(PictureDecoder, AnimatedGifGivesItsFirstFrame) {
  // A two-frame GIF89a, 1x1: frame one red, frame two blue.
  const unsigned char gif[] = {
      'G',  'I',  'F', '8', '9', 'a',  1,    0, 1,    0, 0x80, 0, 0,  // screen, 2-colour global
                                                                      // table
      0xFF, 0,    0,   0,   0,   0xFF,                                // red, blue
      0x21, 0xF9, 4,   0,   10,  0,    0xFF, 0,                       // graphic control
      0x2C, 0,    0,   0,   0,   1,    0,    1, 0,    0, 2,    2, 0x44, 0x01, 0,  // frame: index 0
      0x21, 0xF9, 4,   0,   10,  0,    0xFF, 0, 0x2C, 0, 0,    0, 0,    1,    0,
      1,    0,    0,   2,   2,   0x4C, 0x01, 0,  // frame: index 1
      0x3B};
  const DecodedPicture picture =
      decodePicture(QByteArray(reinterpret_cast<const char*>(gif), sizeof gif));
  ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
  EXPECT_EQ(picture.image.pixel(0, 0), 0xFFFF0000u);
}

TEST(PictureDecoder, TextIsRefusedWithTheDecodersMessage) {
  const DecodedPicture picture = decodePicture("this is not a picture, only text\n");
  EXPECT_FALSE(picture.ok());
  EXPECT_FALSE(picture.error.isEmpty());
  EXPECT_FALSE(decodePicture(QByteArray()).ok());
}

TEST(PictureDecoder, EnormousDeclaredSizeIsRefusedBeforeDecoding) {
  // A PNG header declaring 60000 x 60000 pixels, with no image data behind it.
  QByteArray png = encoded(QImage(1, 1, QImage::Format_ARGB32), "png");
  const auto setBigEndian = [&png](int offset, quint32 value) {
    for (int i = 0; i < 4; ++i)
      png[offset + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  };
  setBigEndian(16, 60000);
  setBigEndian(20, 60000);
  // The chunk's CRC-32 covers its type and data (bytes 12 to 28).
  quint32 crc = 0xFFFFFFFFu;
  for (int i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(png[i]);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  setBigEndian(29, ~crc);
  const DecodedPicture picture = decodePicture(png);
  EXPECT_FALSE(picture.ok());
  EXPECT_EQ(picture.error.toStdString(),
            "Picture too large: 60000\u00D760000 pixels. At most 64 megapixels can be imported.");
}

TEST(PictureDecoder, ReadsFilesAndNamesAMissingOne) {
  QTemporaryDir folder;
  const QString path = folder.filePath("p.png");
  ASSERT_TRUE(twoColours().save(path, "png"));
  EXPECT_EQ(decodePictureFile(path).image.size(), QSize(2, 1));
  const DecodedPicture missing = decodePictureFile(folder.filePath("none.png"));
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error.contains("none.png"));
}

}  // namespace
}  // namespace mosalint
