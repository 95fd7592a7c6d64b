/*
 * Turns one grid of cells into PNG bytes. After the size check in prepare, write picks a pixel
 * layout from all the cells and hands packed rows to the PNG writer on request. The in-memory
 * functions collect that same stream, with empty bytes standing for failure.
 */
#include "interchange/export_png.h"

#include <stdexcept>

#include "interchange/animation_export.h"
#include "interchange/png_cell_layout.h"
#include "interchange/png_stream_writer.h"

namespace mosalint {

std::variant<PngExport, QString> PngExport::prepare(const PixelData& grid) {
  if (auto refusal = exportSizeRefusal(grid.width(), grid.height())) return *refusal;
  return PngExport(grid);
}

void PngExport::write(const ChunkWriter& out) const {
  const int width = m_grid->width();
  const std::uint32_t* cells = m_grid->pixels().data();
  const PngCellLayout layout(m_grid->pixels());
  const std::size_t rowBytes = layout.format().rowBytes(width);
  writePng(
      width, m_grid->height(), layout.format(),
      [&](int firstRow, int rowCount, std::uint8_t* rows) {
        // Rows sit rowBytes apart in the band, so the output pointer restarts with each band while
        // the cell offset counts from the top of the grid.
        for (int row = firstRow; row < firstRow + rowCount; ++row, rows += rowBytes)
          layout.packRow(cells + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                         width, rows);
      },
      out);
}

QByteArray PngExport::encoded() const {
  QByteArray bytes;
  try {
    write([&bytes](std::string_view chunk) {
      bytes.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
    });
  } catch (const std::runtime_error&) {
    // What was appended before the failure is dropped. Other exceptions, such as std::bad_alloc,
    // pass through.
    return {};
  }
  return bytes;
}

std::optional<QByteArray> exportToPng(const PixelData& pixelData) {
  const auto prepared = PngExport::prepare(pixelData);
  if (!std::holds_alternative<PngExport>(prepared)) return std::nullopt;
  QByteArray bytes = std::get<PngExport>(prepared).encoded();
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

}  // namespace mosalint
