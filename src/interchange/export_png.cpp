#include "interchange/export_png.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace mosalint {

std::optional<QByteArray> exportToPng(const PixelData& pixelData) {
  const int width = pixelData.width();
  const int height = pixelData.height();
  // Format_ARGB32 holds each pixel as the native 0xAARRGGBB value, exactly a cell's layout.
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return std::nullopt;
  const std::uint32_t* cells = pixelData.pixels().data();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* row =
        cells + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x)
      line[x] = (row[x] >> 24) == 0 ? 0u : row[x];
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image) || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

}  // namespace mosalint
