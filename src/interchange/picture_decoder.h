#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <atomic>
#include <variant>

namespace mosalint {

/// A decoded picture, or why it could not be decoded.
struct DecodedPicture {
  QImage image;   // null on failure
  QString error;  // the decoder's text on failure, else empty

  bool ok() const { return !image.isNull(); }
};

/// Pictures larger than this many pixels are refused before any pixel memory is taken.
inline constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;

/// What refuses picture data that stops before its end.
QString endsEarlyRefusal();

/// Decodes the first frame of a picture file's bytes: PNG, JPEG, GIF, BMP or WebP, told by the
/// content. Anything else, a picture over the size limit (checked from its header, before any
/// pixel memory is taken) and data that ends early are refused with a reason.
DecodedPicture decodePicture(const QByteArray& bytes);

/// The bytes of the picture file at path, or why they could not be read. A pipe or a device is
/// read as it gives its bytes; stop, when given, is looked at while it is waited for, and once set
/// the read ends with InputFile::Stopped.
std::variant<QByteArray, QString> readPictureFile(const QString& path,
                                                  const std::atomic<bool>* stop = nullptr);

/// As decodePicture, reading the file at path. A pipe or a device is read as it gives its bytes;
/// stop, when given, is looked at while it is waited for, and once set the read ends with
/// InputFile::Stopped.
DecodedPicture decodePictureFile(const QString& path, const std::atomic<bool>* stop = nullptr);

}  // namespace mosalint
