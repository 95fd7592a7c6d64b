#include "interchange/picture_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "core/util/input_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mosalint {
namespace {

const std::string kTooLarge60000 =
    "Picture too large: 60000\u00D760000 pixels. At most 64 megapixels can be imported.";
const std::string kUnsupported =
    "Unsupported picture format. PNG, JPEG, GIF, BMP and WebP pictures can be imported.";
const std::string kEndsEarly = "The picture data ends early; the file may be cut short.";

QByteArray fixture(const char* name) {
  QFile file(QStringLiteral(MOSALINT_FIXTURES "/picture/") + QString::fromUtf8(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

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
      'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen, 2-colour global
                                                             // table
      0xFF, 0, 0, 0, 0, 0xFF,                                // red, blue
      0x21, 0xF9, 4, 0, 10, 0, 0xFF, 0,                      // graphic control
      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,  // frame: index 0
      0x21, 0xF9, 4, 0, 10, 0, 0xFF, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01,
      0,  // frame: index 1
      0x3B};
  const DecodedPicture picture =
      decodePicture(QByteArray(reinterpret_cast<const char*>(gif), sizeof gif));
  ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
  EXPECT_EQ(picture.image.pixel(0, 0), 0xFFFF0000u);
}

TEST(PictureDecoder, TextIsRefusedAsUnsupported) {
  const DecodedPicture picture = decodePicture("this is not a picture, only text\n");
  EXPECT_FALSE(picture.ok());
  EXPECT_EQ(picture.error.toStdString(), kUnsupported);
}

void putBigEndian(QByteArray& bytes, qsizetype offset, quint32 value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

void putLittleEndian(QByteArray& bytes, qsizetype offset, quint32 value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

quint32 crc32(QByteArrayView bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
QByteArray pngChunk(const char* type, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  putBigEndian(chunk, 0, static_cast<quint32>(data.size()));
  chunk += QByteArray(type) + data;
  QByteArray crc(4, '\0');
  putBigEndian(crc, 0, crc32(QByteArrayView(chunk).sliced(4)));
  return chunk + crc;
}

QByteArray pngHeader(quint32 width, quint32 height, char bitDepth, char colourType) {
  QByteArray header(13, '\0');
  putBigEndian(header, 0, width);
  putBigEndian(header, 4, height);
  header[8] = bitDepth;
  header[9] = colourType;
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header);
}

// A zlib stream of `count` zero bytes, coded by hand with fixed Huffman codes as one zero and
// then copies of 258 bytes from one back, so a picture of hundreds of megabytes takes about
// 1.7 MB.
QByteArray zlibZeros(quint64 count) {
  QByteArray out("\x78\x01", 2);
  quint64 bits = 0;
  int bitCount = 0;
  const auto put = [&](quint32 value, int length) {  // least significant bit first
    bits |= static_cast<quint64>(value) << bitCount;
    bitCount += length;
    while (bitCount >= 8) {
      out.append(static_cast<char>(bits & 0xFF));
      bits >>= 8;
      bitCount -= 8;
    }
  };
  const auto putCode = [&](quint32 code, int length) {  // Huffman codes go most significant first
    quint32 reversed = 0;
    for (int i = 0; i < length; ++i)
      reversed |= ((code >> i) & 1u) << (length - 1 - i);
    put(reversed, length);
  };
  put(1, 1);         // final block
  put(1, 2);         // fixed codes
  putCode(0x30, 8);  // literal 0
  quint64 left = count - 1;
  for (; left >= 258; left -= 258) {
    putCode(0xC5, 8);  // length 258 (code 285)
    putCode(0, 5);     // distance 1
  }
  for (; left > 0; --left)
    putCode(0x30, 8);
  putCode(0, 7);  // end of block
  if (bitCount > 0) out.append(static_cast<char>(bits & 0xFF));
  // Adler-32 of zeros: a stays 1, b grows by 1 a byte.
  QByteArray adler(4, '\0');
  putBigEndian(adler, 0, static_cast<quint32>((count % 65521) << 16 | 1));
  return out + adler;
}

TEST(PictureDecoder, SixteenBitPictureWithinTheLimitDecodes) {
  // 6000 x 5700 RGBA at 16 bits a channel: 34.2 megapixels, 274 MB decoded.
  const quint32 width = 6000;
  const quint32 height = 5700;
  const QByteArray png = pngHeader(width, height, 16, 6) +
                         pngChunk("IDAT", zlibZeros(quint64{height} * (1 + width * 8))) +
                         pngChunk("IEND", {});
  const DecodedPicture picture = decodePicture(png);
  ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
  EXPECT_EQ(picture.image.size(), QSize(6000, 5700));
  EXPECT_EQ(picture.image.pixel(5999, 5699), 0u);
}

// Headers of each format declaring 60000 x 60000 pixels, with hardly any data behind them.
QByteArray pngDeclaring60000() {
  return pngHeader(60000, 60000, 8, 6) + pngChunk("IEND", {});
}

QByteArray bmpDeclaring60000() {
  QByteArray bmp(54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  putLittleEndian(bmp, 10, 54, 4);                            // pixel data offset
  putLittleEndian(bmp, 14, 40, 4);                            // info header size
  putLittleEndian(bmp, 18, 60000, 4);                         // width
  putLittleEndian(bmp, 22, static_cast<quint32>(-60000), 4);  // height, rows top-down
  putLittleEndian(bmp, 26, 1, 2);                             // planes
  putLittleEndian(bmp, 28, 32, 2);                            // bits per pixel
  return bmp;
}

QByteArray jpegDeclaring60000() {
  QByteArray jpeg = encoded(twoColours(), "jpeg");
  const qsizetype frame = jpeg.indexOf("\xFF\xC0");
  EXPECT_GT(frame, 0);
  jpeg[frame + 5] = static_cast<char>(60000 >> 8);  // height
  jpeg[frame + 6] = static_cast<char>(60000 & 0xFF);
  jpeg[frame + 7] = static_cast<char>(60000 >> 8);  // width
  jpeg[frame + 8] = static_cast<char>(60000 & 0xFF);
  return jpeg;
}

QByteArray gifDeclaring60000() {
  QByteArray gif("GIF89a", 6);
  gif += QByteArray(7, '\0');
  putLittleEndian(gif, 6, 60000, 2);
  putLittleEndian(gif, 8, 60000, 2);
  QByteArray image(10, '\0');
  image[0] = 0x2C;
  putLittleEndian(image, 5, 1, 2);
  putLittleEndian(image, 7, 1, 2);
  return gif + image + QByteArray("\x02\x02\x44\x01\x00\x3B", 6);
}

QByteArray webpDeclaring60000(const char* chunk) {
  QByteArray webp = QByteArray("RIFF") + QByteArray(4, '\0') + "WEBP" + chunk;
  if (QByteArray(chunk) == "VP8X") {
    webp += QByteArray(14, '\0');
    putLittleEndian(webp, 16, 10, 4);
    putLittleEndian(webp, 24, 60000 - 1, 3);
    putLittleEndian(webp, 27, 60000 - 1, 3);
  }
  putLittleEndian(webp, 4, static_cast<quint32>(webp.size() - 8), 4);
  return webp;
}

TEST(PictureDecoder, EveryFormatOverTheLimitIsRefusedFromItsHeader) {
  const std::pair<const char*, QByteArray> pictures[] = {{"png", pngDeclaring60000()},
                                                         {"bmp", bmpDeclaring60000()},
                                                         {"jpeg", jpegDeclaring60000()},
                                                         {"gif", gifDeclaring60000()},
                                                         {"webp VP8X", webpDeclaring60000("VP8X")}};
  for (const auto& [label, bytes] : pictures) {
    const DecodedPicture picture = decodePicture(bytes);
    EXPECT_FALSE(picture.ok()) << label;
    EXPECT_EQ(picture.error.toStdString(), kTooLarge60000) << label;
  }
  // Lossless and lossy WebP hold at most 16384 x 16384, but a lossless one that large is over
  // the limit too.
  QByteArray lossless = QByteArray("RIFF") + QByteArray(4, '\0') + "WEBPVP8L" + QByteArray(9, '\0');
  lossless[20] = 0x2F;
  putLittleEndian(lossless, 21, 0x3FFF | (0x3FFFu << 14), 4);
  const DecodedPicture webp = decodePicture(lossless);
  EXPECT_EQ(webp.error.toStdString(),
            "Picture too large: 16384\u00D716384 pixels. At most 64 megapixels can be imported.");
}

TEST(PictureDecoder, OnlyTheFiveImportFormatsAreDecoded) {
  // Formats that Qt's installed plugins read but import does not offer.
  for (const char* format : {"tiff", "ico", "ppm", "pgm", "pbm", "xpm", "xbm", "icns", "wbmp"}) {
    if (!QImageWriter::supportedImageFormats().contains(format)) continue;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(QImage(16, 16, QImage::Format_ARGB32))) continue;
    ASSERT_FALSE(bytes.isEmpty()) << format;
    const DecodedPicture picture = decodePicture(bytes);
    EXPECT_FALSE(picture.ok()) << format;
    EXPECT_EQ(picture.error.toStdString(), kUnsupported) << format;
  }
  // A TGA (Qt reads it, writes none): 1 x 1, 32-bit, uncompressed.
  const QByteArray tga("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x20\x08\x11\x22\x33\x44", 22);
  EXPECT_EQ(decodePicture(tga).error.toStdString(), kUnsupported);
  EXPECT_EQ(decodePicture(QByteArray()).error.toStdString(), kUnsupported);
}

TEST(PictureDecoder, TheContentNotTheNameTellsTheFormat) {
  QTemporaryDir folder;
  const QString path = folder.filePath("really_a_png.bmp");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encoded(twoColours(), "png"));
  }
  EXPECT_EQ(decodePictureFile(path).image.pixel(1, 0), 0xFF0000FFu);
  const QString tiff = folder.filePath("picture.png");
  ASSERT_TRUE(twoColours().save(tiff, "tiff"));
  EXPECT_EQ(decodePictureFile(tiff).error.toStdString(), kUnsupported);
}

QByteArray photo() {
  QImage image(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x)
      image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
  }
  return encoded(image, "jpeg");
}

TEST(PictureDecoder, DataThatEndsEarlyIsRefused) {
  const std::pair<const char*, QByteArray> pictures[] = {
      {"jpeg", photo()},
      {"progressive jpeg", fixture("progressive.jpg")},
      {"gif", fixture("gradient.gif")},
      {"bmp", encoded(twoColours(), "bmp")},
      {"bmp rle8", fixture("rle8.bmp")},
      {"png", encoded(twoColours(), "png")},
      {"webp", encoded(twoColours(), "webp")}};
  for (const auto& [label, bytes] : pictures) {
    ASSERT_TRUE(decodePicture(bytes).ok())
        << label << ": " << decodePicture(bytes).error.toStdString();
    // PNG and WebP decoders refuse such data themselves, with their own words; the others
    // would fill it in. Three bytes reach into a GIF's first frame, past its trailer.
    const std::string format(label);
    const bool ownRefusal = format == "png" || format == "webp";
    for (const qsizetype cut : {qsizetype{3}, bytes.size() / 3, bytes.size() / 2}) {
      if (ownRefusal && cut == 3) continue;  // the pixels are all there
      const DecodedPicture picture = decodePicture(bytes.left(bytes.size() - cut));
      EXPECT_FALSE(picture.ok()) << label << " less " << cut;
      if (ownRefusal) {
        EXPECT_FALSE(picture.error.isEmpty());
      } else {
        EXPECT_EQ(picture.error.toStdString(), kEndsEarly) << label << " less " << cut;
      }
    }
  }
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

#ifndef _WIN32
// A named pipe is read as its writer gives the bytes, however long it takes, in as many pieces as
// it gives; a read of one that gives nothing ends when its stop flag is set.
TEST(PictureDecoder, APipeIsReadAsItsWriterGivesTheBytesAndItsWaitEndsWithTheStop) {
  QTemporaryDir folder;
  const QString pipe = folder.filePath("pipe.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QImage noise(256, 256, QImage::Format_ARGB32);
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, 0xFF000000u | ((x * 2654435761u) ^ (y * 40503u)));
  }
  const QByteArray png = encoded(noise, "png");
  ASSERT_GT(png.size(), 64 * 1024) << "more than one piece";
  std::thread writer([&] {
    QFile file(pipe);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(png.left(png.size() / 2));
    file.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    file.write(png.mid(png.size() / 2));
  });
  const DecodedPicture read = decodePictureFile(pipe);
  writer.join();
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  EXPECT_EQ(read.image.convertToFormat(QImage::Format_ARGB32), noise);

  std::atomic<bool> stop = false;
  std::future<std::string> outcome = std::async(std::launch::async, [&] {
    try {
      decodePictureFile(pipe, &stop);
      return std::string("read");
    } catch (const InputFile::Stopped&) {
      return std::string("stopped");
    }
  });
  EXPECT_EQ(outcome.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  stop = true;
  const bool ended = outcome.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!ended) {
    // A writer that comes and goes lets the read go on, so that the test ends.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  ASSERT_TRUE(ended) << "the stop ends the wait";
  EXPECT_EQ(outcome.get(), "stopped");
}
#endif

}  // namespace
}  // namespace mosalint
