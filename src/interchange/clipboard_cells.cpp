#include "interchange/clipboard_cells.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

#include "interchange/png_stream_writer.h"

namespace mosalint {

namespace {

// Our own format: width, height, origin column and origin row as signed 32-bit little-endian
// integers, then width x height cells, row-major, each a 32-bit little-endian 0xAARRGGBB.
constexpr qsizetype kCellsHeaderBytes = 16;

bool sizeWithinLimit(qint64 width, qint64 height) {
  return width >= 1 && height >= 1 && width <= kMaxPasteSide && height <= kMaxPasteSide &&
         width * height <= kMaxPastePixels;
}

QString tooLarge(qint64 width, qint64 height) {
  return QStringLiteral(
             "Picture too large to paste: %1\u00D7%2 pixels. At most %3 pixels on a side and %4 "
             "megapixels in all can be pasted.")
      .arg(width)
      .arg(height)
      .arg(kMaxPasteSide)
      .arg(kMaxPastePixels / 1'000'000);
}

// A cell of alpha 0 is 0 whatever colour it carried, so pasted transparency matches drawn.
std::uint32_t cleared(std::uint32_t cell) {
  return (cell >> 24) == 0 ? 0u : cell;
}

QByteArray encodeCells(const PixelData& cells, QPoint origin) {
  const qsizetype count = cells.cellCount();
  QByteArray bytes(kCellsHeaderBytes + count * 4, Qt::Uninitialized);
  auto* out = reinterpret_cast<uchar*>(bytes.data());
  qToLittleEndian<qint32>(cells.width(), out);
  qToLittleEndian<qint32>(cells.height(), out + 4);
  qToLittleEndian<qint32>(origin.x(), out + 8);
  qToLittleEndian<qint32>(origin.y(), out + 12);
  qToLittleEndian<quint32>(cells.pixels().data(), count, out + kCellsHeaderBytes);
  return bytes;
}

// Our own cells, or nothing when the bytes are not exactly what encodeCells writes for a size
// within the limit: then the picture beside them is used instead.
std::optional<ClipboardPiece> decodeCells(const QByteArray& bytes) {
  if (bytes.size() < kCellsHeaderBytes) return std::nullopt;
  const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
  const qint64 width = qFromLittleEndian<qint32>(in);
  const qint64 height = qFromLittleEndian<qint32>(in + 4);
  if (!sizeWithinLimit(width, height)) return std::nullopt;
  if (bytes.size() != kCellsHeaderBytes + width * height * 4) return std::nullopt;
  const QPoint origin(qFromLittleEndian<qint32>(in + 8), qFromLittleEndian<qint32>(in + 12));
  PixelData cells(static_cast<int>(width), static_cast<int>(height));
  std::vector<std::uint32_t>& values = cells.pixels();
  qFromLittleEndian<quint32>(in + kCellsHeaderBytes, static_cast<qsizetype>(values.size()),
                             values.data());
  for (std::uint32_t& cell : values)
    cell = cleared(cell);
  cells.markChanged();
  return ClipboardPiece{std::move(cells), origin};
}

// The cells as a PNG of 8-bit straight RGBA; empty when it cannot be written.
QByteArray encodePng(const PixelData& cells) {
  const int width = cells.width();
  const std::uint32_t* values = cells.pixels().data();
  QByteArray bytes;
  try {
    writeRgbaPng(
        width, cells.height(),
        [&](int firstRow, int rowCount, std::uint8_t* rows) {
          const std::uint32_t* cell = values + static_cast<std::size_t>(firstRow) * width;
          const std::size_t count = static_cast<std::size_t>(rowCount) * width;
          for (std::size_t i = 0; i < count; ++i, rows += 4) {
            const std::uint32_t value = cleared(cell[i]);
            rows[0] = static_cast<std::uint8_t>(value >> 16);
            rows[1] = static_cast<std::uint8_t>(value >> 8);
            rows[2] = static_cast<std::uint8_t>(value);
            rows[3] = static_cast<std::uint8_t>(value >> 24);
          }
        },
        [&bytes](std::string_view chunk) {
          bytes.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
        });
  } catch (const std::exception&) {
    return {};
  }
  return bytes;
}

// The image's cells in straight ARGB, alpha 0 cells 0. The image must be within the limit.
ClipboardPiece pieceOfImage(QImage image) {
  image.convertTo(QImage::Format_ARGB32);
  const int width = image.width();
  PixelData cells(width, image.height());
  std::uint32_t* out = cells.pixels().data();
  for (int row = 0; row < image.height(); ++row, out += width) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int col = 0; col < width; ++col)
      out[col] = cleared(line[col]);
  }
  cells.markChanged();
  return ClipboardPiece{std::move(cells), std::nullopt};
}

using Decoded = std::variant<std::monostate, ClipboardPiece, QString>;

// The picture in bytes of the named format, refused from its declared size before its pixels
// are decoded; nothing when the bytes do not decode.
Decoded decodePicture(QByteArray bytes, const QByteArray& format) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // Only the format the clipboard names decodes it, never another installed plugin.
  reader.setAutoDetectImageFormat(false);
  const QSize declared = reader.size();
  if (declared.isValid() && !sizeWithinLimit(declared.width(), declared.height())) {
    return tooLarge(declared.width(), declared.height());
  }
  // Qt's own allocation limit must let every picture within ours through, even at 16 bits a
  // channel; set for this read only, as other readers keep a smaller one.
  const int previousLimit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(static_cast<int>(kMaxPastePixels * 8 / (1024 * 1024)) + 1);
  QImage image = reader.read();
  QImageReader::setAllocationLimit(previousLimit);
  if (image.isNull()) return std::monostate{};
  if (!sizeWithinLimit(image.width(), image.height())) {
    return tooLarge(image.width(), image.height());
  }
  return pieceOfImage(std::move(image));
}

}  // namespace

std::unique_ptr<QMimeData> clipboardData(const PixelData& cells, QPoint origin) {
  auto data = std::make_unique<QMimeData>();
  const QByteArray png = encodePng(cells);
  if (!png.isEmpty()) data->setData(QStringLiteral("image/png"), png);
  data->setData(QString::fromLatin1(kCellsMimeType), encodeCells(cells, origin));
  return data;
}

std::variant<std::monostate, ClipboardPiece, QString> pieceFromClipboard(const QMimeData& data) {
  const QString cellsType = QString::fromLatin1(kCellsMimeType);
  if (data.hasFormat(cellsType)) {
    if (auto piece = decodeCells(data.data(cellsType))) return std::move(*piece);
  }
  // image/png first, as most programs offer it; then any other picture format Qt reads, in the
  // order the clipboard lists them.
  const QString pngType = QStringLiteral("image/png");
  if (data.hasFormat(pngType)) {
    Decoded decoded = decodePicture(data.data(pngType), QByteArrayLiteral("png"));
    if (!std::holds_alternative<std::monostate>(decoded)) return decoded;
  }
  const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
  for (const QString& type : data.formats()) {
    if (type == pngType || !readable.contains(type.toLatin1())) continue;
    const QList<QByteArray> formats = QImageReader::imageFormatsForMimeType(type.toLatin1());
    if (formats.isEmpty()) continue;
    Decoded decoded = decodePicture(data.data(type), formats.front());
    if (!std::holds_alternative<std::monostate>(decoded)) return decoded;
  }
  // A picture the platform hands over only as an image (a bitmap on some desktops).
  if (data.hasImage()) {
    QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull()) {
      if (!sizeWithinLimit(image.width(), image.height())) {
        return tooLarge(image.width(), image.height());
      }
      return pieceOfImage(std::move(image));
    }
  }
  return std::monostate{};
}

}  // namespace mosalint
