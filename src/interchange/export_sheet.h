#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/animation_data.h"
#include "core/model/pixel_data.h"
#include "core/util/chunk_writer.h"

namespace mosalint {

/// All frames' pictures (every visible layer) of a document in one picture, left to right and top
/// to bottom, each cell enlarged to scale x scale pixels; the document must outlive the sheet.
class SpriteSheet {
 public:
  /// The sheet of columns frames to a row, or the message refusing it: more columns than frames,
  /// or a sheet too large to export.
  static std::variant<SpriteSheet, QString> prepare(const AnimationData& document, int columns,
                                                    int scale);

  int columns() const { return m_columns; }
  int rows() const { return m_rows; }
  int width() const { return m_columns * m_frameWidth; }
  int height() const { return m_rows * m_frameHeight; }

  /// Streams the sheet as an 8-bit RGBA PNG, band by band from the frames; cells of alpha 0 are
  /// (0, 0, 0, 0) and every other cell keeps its straight colour. Throws what out throws.
  void write(const ChunkWriter& out) const;

  /// The sheet's description as sprite-sheet importers read it: "frames" in order with each
  /// frame's name as "filename", its place as "frame" {x, y, w, h} and its "duration" in ms (its
  /// own, else the playback interval), and "meta" with the "image" file name, the sheet's "size"
  /// {w, h}, the "scale" and the tags as "frameTags", each {"name", "from", "to", "direction"}
  /// with the frames counted from 0 and the direction "forward", "reverse" or "pingpong". Names
  /// are written as valid UTF-8 JSON strings.
  std::string dataJson(std::string_view imageName) const;

 private:
  SpriteSheet(const AnimationData& document, int columns, int scale);

  // Fills sheet rows as RGBA, straight from the frames' cells.
  void fillRows(int firstRow, int rowCount, std::uint8_t* rgba) const;

  const AnimationData* m_document;
  std::vector<std::shared_ptr<const PixelData>> m_pictures;  // one per frame
  int m_columns;
  int m_rows;
  int m_scale;
  int m_frameWidth;
  int m_frameHeight;
};

}  // namespace mosalint
