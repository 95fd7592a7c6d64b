#include "interchange/export_png.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <stdexcept>

#include "interchange/animation_export.h"

namespace mosalint {

std::variant<PngExport, QString> PngExport::prepare(const PixelData& grid) {
  if (auto refusal = exportSizeRefusal(grid.width(), grid.height())) return *refusal;
  return PngExport(grid);
}

QByteArray PngExport::encoded() const {
  const int width = m_grid->width();
  const int height = m_grid->height();
  // Format_ARGB32 holds each pixel as the native 0xAARRGGBB value, exactly a cell's layout.
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const std::uint32_t* cells = m_grid->pixels().data();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* row =
        cells + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x)
      line[x] = exportedColor(row[x]);
  }
  // Encoded in memory (a frame is at most 16 MB of pixels): a writer that fails halfway must
  // not reach the PNG library, which reports it on standard error.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return {};
  return bytes;
}

void PngExport::write(const ChunkWriter& out) const {
  const QByteArray bytes = encoded();
  if (bytes.isEmpty()) throw std::runtime_error("Failed to export PNG");
  out(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<QByteArray> exportToPng(const PixelData& pixelData) {
  const auto prepared = PngExport::prepare(pixelData);
  if (!std::holds_alternative<PngExport>(prepared)) return std::nullopt;
  QByteArray bytes = std::get<PngExport>(prepared).encoded();
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

}  // namespace mosalint
