#include "interchange/picture_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <stdexcept>

#include "core/util/input_file.h"
#include "interchange/native_path.h"
#include "interchange/picture_header.h"

namespace mosalint {

namespace {

// The most bytes a decoded picture within the limit takes: 8 per pixel for 16-bit colour.
constexpr qint64 kMaxPictureBytes = kMaxPicturePixels * 8;

QString tooLarge(qint64 width, qint64 height) {
  return QStringLiteral(
             "Picture too large: %1\u00D7%2 pixels. At most %3 megapixels can be imported.")
      .arg(width)
      .arg(height)
      .arg(kMaxPicturePixels / (1024 * 1024));
}

// Whether width x height pixels are more than the limit (sizes up to 2^32 - 1 each).
bool overLimit(qint64 width, qint64 height) {
  return width > 0 && height > kMaxPicturePixels / width;
}

DecodedPicture refusal(const QString& reason) {
  return {QImage(), reason};
}

// The bytes of a pipe or a device, read to its end. QFile would wait on one that gives nothing,
// in its open and in its reads, beyond the reach of a stop.
QByteArray readToTheEnd(const QString& path, const std::atomic<bool>* stop) {
  constexpr qsizetype kPiece = 64 * 1024;
  InputFile file(toNativePath(path), stop);
  QByteArray bytes;
  for (;;) {
    const qsizetype start = bytes.size();
    bytes.resize(start + kPiece);
    const auto count = static_cast<qsizetype>(file.read(bytes.data() + start, kPiece));
    bytes.resize(start + count);
    if (count < kPiece) break;
  }
  file.checkRead();
  return bytes;
}

}  // namespace

DecodedPicture decodePicture(const QByteArray& bytes) {
  const std::optional<PictureHeader> header = PictureHeader::read(bytes);
  if (!header) {
    return refusal(QStringLiteral(
        "Unsupported picture format. PNG, JPEG, GIF, BMP and WebP pictures can be imported."));
  }
  if (overLimit(header->width, header->height)) {
    return refusal(tooLarge(header->width, header->height));
  }
  if (header->endsEarly(bytes)) {
    return refusal(QStringLiteral("The picture data ends early; the file may be cut short."));
  }

  // Qt's own limit stays as a guard behind the header check; it must let every picture within
  // the size limit through, whatever its bit depth.
  QImageReader::setAllocationLimit(static_cast<int>(kMaxPictureBytes / (1024 * 1024)));
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, header->qtFormat());
  // Only the format the content names decodes it, never another installed plugin.
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) return refusal(reader.errorString());
  if (overLimit(image.width(), image.height())) {
    return refusal(tooLarge(image.width(), image.height()));
  }
  return {std::move(image), QString()};
}

DecodedPicture decodePictureFile(const QString& path, const std::atomic<bool>* stop) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile() && !info.isDir()) {
    try {
      return decodePicture(readToTheEnd(path, stop));
    } catch (const InputFile::Stopped&) {
      throw;
    } catch (const std::runtime_error& failure) {
      return refusal(QString::fromUtf8(failure.what()));
    }
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return refusal(QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
  }
  // A mapped file is read in place; a pipe or device is read whole.
  const qint64 size = file.size();
  if (uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
    return decodePicture(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return refusal(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
  }
  return decodePicture(bytes);
}

}  // namespace mosalint
