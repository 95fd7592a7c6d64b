#include "interchange/resize_and_extract.h"

namespace mosalint {

std::optional<std::vector<std::uint32_t>> resizeAndExtract(const QImage& picture, int width,
                                                           int height, ResampleFilter filter) {
  if (picture.isNull() || width <= 0 || height <= 0) return std::nullopt;
  // ARGB32 is straight 0xAARRGGBB; RGB32 is the same with alpha always 0xFF.
  const bool direct =
      picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32;
  const QImage source = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  if (source.isNull()) return std::nullopt;
  const ArgbImageView view{reinterpret_cast<const std::uint32_t*>(source.constBits()),
                           source.width(), source.height(),
                           static_cast<std::ptrdiff_t>(source.bytesPerLine() / 4)};
  std::vector<std::uint32_t> cells = resampleArgb(view, width, height, filter);
  if (cells.empty()) return std::nullopt;
  return cells;
}

}  // namespace mosalint
