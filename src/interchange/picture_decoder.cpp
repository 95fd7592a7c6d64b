#include "interchange/picture_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "core/util/input_file.h"
#include "interchange/native_path.h"
#include "interchange/picture_header.h"
#include "interchange/picture_reader.h"

namespace mosalint {

namespace {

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

QString endsEarlyRefusal() {
  return QStringLiteral("The picture data ends early; the file may be cut short.");
}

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
    return refusal(endsEarlyRefusal());
  }

  PictureReader picture(bytes, *header);
  QImage image = picture.reader().read();
  if (image.isNull()) return refusal(picture.reader().errorString());
  if (overLimit(image.width(), image.height())) {
    return refusal(tooLarge(image.width(), image.height()));
  }
  return {std::move(image), QString()};
}

std::variant<QByteArray, QString> readPictureFile(const QString& path,
                                                  const std::atomic<bool>* stop) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile() && !info.isDir()) {
    try {
      return readToTheEnd(path, stop);
    } catch (const InputFile::Stopped&) {
      throw;
    } catch (const std::runtime_error& failure) {
      return QString::fromUtf8(failure.what());
    }
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString());
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
  }
  return bytes;
}

DecodedPicture decodePictureFile(const QString& path, const std::atomic<bool>* stop) {
  // A mapped file is read in place; a pipe or device, or a file that cannot be mapped, is read
  // whole.
  const QFileInfo info(path);
  if (info.isFile()) {
    QFile file(path);
    const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
    if (uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
      return decodePicture(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size));
    }
  }
  std::variant<QByteArray, QString> bytes = readPictureFile(path, stop);
  if (const QString* failure = std::get_if<QString>(&bytes)) return refusal(*failure);
  return decodePicture(std::get<QByteArray>(bytes));
}

}  // namespace mosalint
