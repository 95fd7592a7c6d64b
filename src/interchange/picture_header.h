#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace mosalint {

/// What a picture file's bytes say about it before any decoding: which of the five import
/// formats it is (told by its content, never by its name) and the size it declares.
struct PictureHeader {
  enum class Format { Png, Jpeg, Gif, Bmp, Webp };

  Format format = Format::Png;
  // The declared size of the first frame; 0 when the header does not give it (a broken file,
  // which the decoder then refuses).
  qint64 width = 0;
  qint64 height = 0;

  /// The header of bytes, or nothing when they are none of the five formats.
  static std::optional<PictureHeader> read(QByteArrayView bytes);

  /// The Qt image format name that decodes it ("png", "jpeg", "gif", "bmp", "webp").
  const char* qtFormat() const;

  /// Whether the bytes stop before the end of the first frame's data, for the formats whose
  /// decoder would fill the missing part in (JPEG with grey, GIF and BMP with whatever it had);
  /// PNG and WebP decoders refuse such data themselves. Call only for a size within the limit.
  bool endsEarly(QByteArrayView bytes) const;

  /// The delay of each frame of a GIF's bytes, in hundredths of a second, first frame first, as
  /// the graphic control extension before it gives it (0 for a frame without one), up to the
  /// trailer or a broken block; nothing when the data ends inside a frame. Qt's reader keeps the
  /// last delay for a frame of delay 0, so the import reads them here.
  static std::optional<std::vector<int>> gifDelays(QByteArrayView bytes);
};

}  // namespace mosalint
