#include "interchange/picture_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace mosalint {

namespace {

DecodedPicture readFirstFrame(QImageReader& reader) {
  // The limit guards the formats that declare no size up front; the size check below gives
  // the clearer message for those that do.
  QImageReader::setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)));
  const QSize declared = reader.size();
  if (declared.isValid() &&
      static_cast<qint64>(declared.width()) * declared.height() > kMaxPicturePixels) {
    return {QImage(), QStringLiteral("Picture too large: %1\u00D7%2 pixels. At most %3 megapixels "
                                     "can be imported.")
                          .arg(declared.width())
                          .arg(declared.height())
                          .arg(kMaxPicturePixels / (1024 * 1024))};
  }
  QImage image = reader.read();
  if (image.isNull()) return {QImage(), reader.errorString()};
  return {std::move(image), QString()};
}

}  // namespace

DecodedPicture decodePicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return readFirstFrame(reader);
}

DecodedPicture decodePictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {QImage(), QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString())};
  }
  QImageReader reader(&file);
  return readFirstFrame(reader);
}

}  // namespace mosalint
