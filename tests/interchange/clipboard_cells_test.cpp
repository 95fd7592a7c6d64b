/*
 * Checks the way of cells onto a clipboard object and back, and which of the offered formats wins.
 * The data made here holds an own format, with exact cells and their origin, beside a PNG for
 * other programs. Reading prefers the own format and falls back to a picture, without an origin,
 * when that is damaged. The outcome is nothing to paste, a piece, or a message that refuses an
 * oversized picture. It all runs on QMimeData objects in memory, not on the system clipboard.
 */
#include "interchange/clipboard_cells.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QUrl>
#include <QtEndian>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/png_read_back.h"

namespace mosalint {
namespace {

// Cells of every kind a piece holds: opaque, semi-transparent, transparent, and alpha 0 cells
// that still carry a colour (which every reader must give as 0).
PixelData samplePiece(int width, int height) {
  const std::uint32_t kinds[] = {0xFF112233u, 0x80FF0000u, 0x00000000u, 0x00FFFFFFu,
                                 0x01020304u, 0xFFFFFFFFu, 0x7F00FF80u};
  PixelData cells(width, height);
  // Neighbours along a row are 3 kinds apart and along a column 5, out of 7, so they always differ
  // and a shift by one cell shows.
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col)
      cells.setPixel(col, row, kinds[(col * 3 + row * 5) % 7]);
  }
  return cells;
}

// Alpha 0 counts as one transparent value whatever its colour: 0x00FFFFFF becomes 0, while
// 0x01020304, with alpha 1, stays.
std::uint32_t cleared(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : cell;
}

std::vector<std::uint32_t> clearedCells(const PixelData& cells) {
  std::vector<std::uint32_t> values = cells.pixels();
  for (std::uint32_t& value : values)
    value = cleared(value);
  return values;
}

// Returns a reference into got, so callers must keep the result in a variable for as long as they
// use the piece. If there is no piece, a failure is recorded and a static 1 x 1 piece stands in,
// which outlives the call.
const ClipboardPiece& pieceOf(const std::variant<std::monostate, ClipboardPiece, QString>& got) {
  if (const auto* message = std::get_if<QString>(&got)) ADD_FAILURE() << message->toStdString();
  EXPECT_TRUE(std::holds_alternative<ClipboardPiece>(got));
  static const ClipboardPiece none{PixelData(1, 1), std::nullopt};
  const auto* piece = std::get_if<ClipboardPiece>(&got);
  return piece ? *piece : none;
}

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// A picture another program put there: straight ARGB with alpha, saved by Qt.
QImage otherProgramsPicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Alpha is 0 where col + row is a multiple of 3 and 90 elsewhere: (1, 2) is transparent, (1,
      // 1) is not.
      image.setPixel(col, row,
                     qRgba(col * 40 % 256, row * 70 % 256, 200, (col + row) % 3 == 0 ? 0 : 90));
    }
  }
  // Transparent pixels that keep a colour in the file.
  image.setPixel(0, 0, qRgba(10, 20, 30, 0));
  return image;
}

void expectCellsOfImage(const PixelData& cells, const QImage& image) {
  // Brings any image format to straight ARGB32, so that each pixel compares directly with a cell.
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  // The sizes must stop the test if they differ, since the loop reads the cells by the image's
  // coordinates.
  ASSERT_EQ(cells.width(), straight.width());
  ASSERT_EQ(cells.height(), straight.height());
  for (int row = 0; row < straight.height(); ++row) {
    for (int col = 0; col < straight.width(); ++col) {
      ASSERT_EQ(cells.getPixel(col, row), cleared(straight.pixel(col, row))) << col << "," << row;
    }
  }
}

// A PNG chunk: its length, type, data and checksum.
QByteArray pngChunk(const char* type, const QByteArray& data) {
  // Type and data are joined first because the checksum covers both, while the length counts the
  // data alone.
  QByteArray chunk(type, 4);
  chunk.append(data);
  QByteArray bytes(4, '\0');
  // PNG stores its numbers with the highest byte first, whatever the machine's own order.
  qToBigEndian(static_cast<std::uint32_t>(data.size()), bytes.data());
  bytes.append(chunk);
  char crc[4];
  qToBigEndian(
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()),
                                       static_cast<uInt>(chunk.size()))),
      crc);
  bytes.append(crc, 4);
  return bytes;
}

// A PNG that declares width x height but holds no pixel data, so that a refusal from the header
// needs no large picture.
QByteArray pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  QByteArray header(8, '\0');
  qToBigEndian(width, header.data());
  qToBigEndian(height, header.data() + 4);
  // The length of 5 must be given, because the zero bytes would otherwise end the text early.
  header.append("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
         pngChunk("IDAT", QByteArray()) + pngChunk("IEND", QByteArray());
}

TEST(ClipboardCells, OwnCellsComeBackExactlyWithTheirOrigin) {
  struct Case {
    int width;
    int height;
    QPoint origin;
  };
  // Wide and tall pieces and negative origins are included, so that swapped sides or an unsigned
  // origin would show.
  const Case cases[] = {
      {1, 1, QPoint(0, 0)},     {7, 3, QPoint(5, 9)},       {3, 7, QPoint(-4, -2)},
      {64, 33, QPoint(100, 0)}, {2048, 1, QPoint(0, 2047)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const PixelData cells = samplePiece(c.width, c.height);
    const std::unique_ptr<QMimeData> data = clipboardData(cells, c.origin);
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(kCellsMimeType)));
    const auto got = pieceFromClipboard(*data);
    const ClipboardPiece& piece = pieceOf(got);
    ASSERT_EQ(piece.cells.width(), c.width);
    ASSERT_EQ(piece.cells.height(), c.height);
    // Even the own format does not keep a colour under alpha 0, hence the comparison with cleared
    // cells.
    EXPECT_EQ(piece.cells.pixels(), clearedCells(cells));
    EXPECT_EQ(piece.origin, std::optional<QPoint>(c.origin));
  }
}

TEST(ClipboardCells, ThePictureForOtherProgramsIsStraightRgbaOfTheCells) {
  const PixelData cells = samplePiece(9, 6);
  const std::unique_ptr<QMimeData> data = clipboardData(cells, QPoint(2, 3));
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
  const QByteArray png = data->data(QStringLiteral("image/png"));

  // Two decoders read the PNG, so a quirk of one cannot pass for correct output. Wrapping both in
  // std::function gives the list a single element type.
  for (const auto& read :
       {std::function(testing::readWithLibpng), std::function(testing::readWithQt)}) {
    const testing::PngReadBack back = read(png);
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.width, 9);
    EXPECT_EQ(back.height, 6);
    // Semi-transparent cells keep their colour: straight alpha, never premultiplied.
    EXPECT_EQ(back.pixels, clearedCells(cells));
  }
  // Equal pixels do not tell how the file stores them, so the header is checked too: 8 bits a
  // channel with real alpha, not a palette.
  const testing::PngReadBack header = testing::readWithLibpng(png);
  EXPECT_EQ(header.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(header.bitDepth, 8);
}

TEST(ClipboardCells, PicturesOfOtherProgramsBecomeStraightCells) {
  const QImage picture = otherProgramsPicture(11, 5);
  struct Case {
    const char* name;
    std::function<void(QMimeData&)> fill;
    QImage expected;
  };
  // RGB32 has no alpha, so every cell of this picture is expected to be opaque, even where the
  // original was transparent.
  const QImage opaque = otherProgramsPicture(4, 4).convertToFormat(QImage::Format_RGB32);
  const Case cases[] = {
      {"only image/png",
       [&](QMimeData& data) { data.setData("image/png", encoded(picture, "PNG")); }, picture},
      {"image/png beside text",
       [&](QMimeData& data) {
         data.setText(QStringLiteral("not a picture"));
         data.setData("image/png", encoded(picture, "PNG"));
       },
       picture},
      {"only image/bmp",
       [&](QMimeData& data) { data.setData("image/bmp", encoded(opaque, "BMP")); }, opaque},
      {"only an image object", [&](QMimeData& data) { data.setImageData(picture); }, picture},
      {"a premultiplied image object",
       [&](QMimeData& data) {
         // Premultiplying rounds: at (2, 0) a red of 80 under alpha 90 is stored as 28 and comes
         // back as 79. The expected picture is therefore the rounded one, not the original.
         data.setImageData(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
       },
       picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    c.fill(data);
    const auto got = pieceFromClipboard(data);
    const ClipboardPiece& piece = pieceOf(got);
    EXPECT_FALSE(piece.origin.has_value());
    expectCellsOfImage(piece.cells, c.expected);
  }
}

TEST(ClipboardCells, NoPictureIsNothingToPaste) {
  struct Case {
    const char* name;
    std::function<void(QMimeData&)> fill;
  };
  const Case cases[] = {
      {"empty", [](QMimeData&) {}},
      {"only text", [](QMimeData& data) { data.setText(QStringLiteral("hello")); }},
      {"text and a link",
       [](QMimeData& data) {
         data.setText(QStringLiteral("hello"));
         // The link ends like a picture's name, but links are not followed, so there is still
         // nothing to paste.
         data.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
       }},
      {"a damaged png", [](QMimeData& data) { data.setData("image/png", "\x89PNG\r\n broken"); }},
      {"damaged own cells alone",
       [](QMimeData& data) { data.setData(kCellsMimeType, QByteArray(20, '\x01')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    c.fill(data);
    // An empty result and not a message: data that cannot be read counts as no picture, while a
    // picture that is too large is refused with words.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(pieceFromClipboard(data)));
  }
}

TEST(ClipboardCells, DamagedOwnCellsFallBackToThePicture) {
  const PixelData cells = samplePiece(5, 4);
  // The clipboard object is gone after this statement; the bytes stay, since data() returns them
  // by value.
  const QByteArray good = clipboardData(cells, QPoint(1, 1))->data(kCellsMimeType);
  const auto withSize = [&](qint32 width, qint32 height) {
    QByteArray bytes = good;
    // The payload starts with width and height as little-endian 32-bit numbers, followed by 4
    // bytes a cell. Changing the size alone leaves 20 cells behind it that no longer match.
    qToLittleEndian(width, bytes.data());
    qToLittleEndian(height, bytes.data() + 4);
    return bytes;
  };
  struct Case {
    const char* name;
    QByteArray payload;
  };
  // The swapped size, 4 x 5, would also come to 20 cells, so that case drops one cell as well. In
  // the last case each side is within its limit and only the product is too large.
  const Case cases[] = {
      {"empty", QByteArray()},
      {"header cut short", good.left(10)},
      {"one cell missing", good.left(good.size() - 4)},
      {"one byte more", good + QByteArray(1, '\0')},
      {"width 0", withSize(0, 4)},
      {"negative height", withSize(5, -4)},
      {"size swapped", withSize(4, 5).left(good.size() - 4)},
      {"size larger than the cells", withSize(6, 4)},
      {"size over the limit", withSize(kMaxPasteSide + 1, 1)},
      {"size of too many cells in all", withSize(kMaxPasteSide, kMaxPasteSide)},
  };
  // Its 3 x 2 size differs from the 5 x 4 of the own cells, so the result tells which of the two
  // was read.
  const QImage picture = otherProgramsPicture(3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    data.setData(kCellsMimeType, c.payload);
    data.setData("image/png", encoded(picture, "PNG"));
    const auto got = pieceFromClipboard(data);
    const ClipboardPiece& piece = pieceOf(got);
    EXPECT_FALSE(piece.origin.has_value());
    expectCellsOfImage(piece.cells, picture);
  }
}

TEST(ClipboardCells, PicturesTooLargeAreRefusedWithTheirSize) {
  struct Case {
    const char* name;
    std::function<void(QMimeData&)> fill;
    const char* size;
  };
  // The longest side allowed is 16384, so 16385 is one too many. With 16000 x 16001 both sides are
  // allowed, and it is the product, 256,016,000 pixels, that is refused.
  const Case cases[] = {
      {"png wider than a side may be",
       [](QMimeData& data) { data.setData("image/png", pngHeaderOnly(16385, 1)); }, "16385\u00D71"},
      {"png taller than a side may be",
       [](QMimeData& data) { data.setData("image/png", pngHeaderOnly(3, 100000)); },
       "3\u00D7100000"},
      {"png of too many pixels in all",
       [](QMimeData& data) { data.setData("image/png", pngHeaderOnly(16000, 16001)); },
       "16000\u00D716001"},
      {"image object wider than a side may be",
       [](QMimeData& data) {
         // An image object has no header to fake, so it is really made; one row keeps it to 16385
         // x 4 = 65,540 bytes.
         QImage wide(kMaxPasteSide + 1, 1, QImage::Format_ARGB32);
         wide.fill(Qt::red);
         data.setImageData(wide);
       },
       "16385\u00D71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    c.fill(data);
    const auto got = pieceFromClipboard(data);
    ASSERT_TRUE(std::holds_alternative<QString>(got));
    const QString message = std::get<QString>(got);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Picture too large to paste: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.size))) << message.toStdString();
  }
}

TEST(ClipboardCells, PicturesAtTheSideLimitArePasted) {
  QImage longest(kMaxPasteSide, 1, QImage::Format_ARGB32);
  // Under an alpha of 4, premultiplying would round the colours 1, 2 and 3 down to 0, so this
  // strip also shows that such faint colours survive.
  longest.fill(QColor(1, 2, 3, 4));
  QMimeData data;
  data.setData("image/png", encoded(longest, "PNG"));
  const auto got = pieceFromClipboard(data);
  expectCellsOfImage(pieceOf(got).cells, longest);
}

}  // namespace
}  // namespace mosalint
