#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "core/model/animation_data.h"
#include "core/model/pixel_data.h"
#include "core/util/chunk_writer.h"
#include "interchange/animation_export.h"

namespace mosalint {

/// A document as an animated GIF of its frames' pictures (every visible layer) with their exact
/// colours: cells of alpha 0 are the transparent
/// index, every other cell is written opaque with its red, green and blue. One global colour
/// table when the whole animation has at most 255 colours, else one per frame. Each frame is
/// shown for the playback interval in hundredths of a second (rounded to the nearest, at least
/// 2) and cleared to transparency after it. The document must outlive the export.
class GifExport {
 public:
  static constexpr int kMaxColors = 255;  // the 256th index is the transparent one

  /// The export, or the message refusing it: an output too large, or a frame with more than 255
  /// colours (named, with its colour count).
  static std::variant<GifExport, QString> prepare(const AnimationData& document,
                                                  const AnimationExportOptions& options);

  /// Streams the GIF to out. Throws what out throws, or std::runtime_error when the encoder
  /// fails.
  void write(const ChunkWriter& out) const;

  /// The delay of a frame shown for intervalMs, in the hundredths of a second GIF counts in.
  static int delayHundredths(int intervalMs);

 private:
  // One colour table: the colours as 0xRRGGBB in order of first appearance.
  struct Palette {
    std::vector<std::uint32_t> colors;
    bool transparent = false;  // a cell of alpha 0 uses it: its index follows the colours
  };

  GifExport(const AnimationData& document, std::vector<std::shared_ptr<const PixelData>> pictures,
            const AnimationExportOptions& options, bool global, std::vector<Palette> palettes);

  const AnimationData* m_document;
  std::vector<std::shared_ptr<const PixelData>> m_pictures;  // one per frame
  AnimationExportOptions m_options;
  bool m_global;                    // one table for all frames
  std::vector<Palette> m_palettes;  // the global table, or one per frame
};

}  // namespace mosalint
