/*
 * Stretches a picture, or a rectangle within it, onto a grid of cells holding straight ARGB
 * values. The overload for a whole picture passes its full rectangle to the other, which checks
 * the input, brings the pixels to a 32-bit format and hands resampleArgb a view into them.
 */
#include "interchange/resize_and_extract.h"

namespace mosalint {

QImage straightArgb(const QImage& picture) {
  // ARGB32 is straight 0xAARRGGBB; RGB32 is the same with alpha always 0xFF.
  const bool direct =
      picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32;
  return direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

std::optional<std::vector<std::uint32_t>> resizeAndExtract(const QImage& picture, int width,
                                                           int height, ResampleFilter filter) {
  return resizeAndExtract(picture, picture.rect(), width, height, filter);
}

std::optional<std::vector<std::uint32_t>> resizeAndExtract(const QImage& picture, QRect part,
                                                           int width, int height,
                                                           ResampleFilter filter) {
  if (picture.isNull() || width <= 0 || height <= 0) return std::nullopt;
  if (part.isEmpty() || !picture.rect().contains(part)) return std::nullopt;
  const QImage source = straightArgb(picture);
  // A conversion that runs out of memory gives a null image, which has no pixels to point at.
  if (source.isNull()) return std::nullopt;
  // In pixels, not bytes: with a stride of 100, a part at left 3, top 2 starts at pixel 203.
  const std::ptrdiff_t stride = source.bytesPerLine() / 4;
  const auto* first = reinterpret_cast<const std::uint32_t*>(source.constBits()) +
                      static_cast<std::ptrdiff_t>(part.top()) * stride + part.left();
  const ArgbImageView view{first, part.width(), part.height(), stride};
  std::vector<std::uint32_t> cells = resampleArgb(view, width, height, filter);
  if (cells.empty()) return std::nullopt;
  return cells;
}

}  // namespace mosalint
