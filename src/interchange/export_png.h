#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "core/model/pixel_data.h"
#include "core/util/chunk_writer.h"

namespace mosalint {

/// A grid as a PNG file, one pixel per cell with the cell's straight ARGB colour; cells of alpha
/// 0 come out fully transparent (0, 0, 0, 0). The file takes the smallest layout that holds the
/// colours exactly (PngCellLayout: a palette, RGB or RGBA), and a large frame is compressed on
/// several threads. The grid must outlive the export.
class PngExport {
 public:
  /// The export, or the message refusing it (a grid too large to export).
  static std::variant<PngExport, QString> prepare(const PixelData& grid);

  /// Hands the PNG to out. Throws what out throws, or std::runtime_error when the compressor
  /// fails.
  void write(const ChunkWriter& out) const;

  /// The PNG file's bytes; empty when the compressor fails.
  QByteArray encoded() const;

 private:
  explicit PngExport(const PixelData& grid) : m_grid(&grid) {}

  const PixelData* m_grid;
};

/// The PNG file of the grid's PngExport; nothing when it is refused or encoding yields no data.
std::optional<QByteArray> exportToPng(const PixelData& pixelData);

}  // namespace mosalint
