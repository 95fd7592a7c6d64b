#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/model/animation_data.h"
#include "core/util/chunk_writer.h"
#include "interchange/animation_export.h"

namespace mosalint {

/// A document as an animated GIF of what its frames show (the composite of their visible
/// layers) with its exact colours: cells of alpha 0 are transparent, every
/// other cell is shown opaque with its red, green and blue. Each frame is shown for its own
/// duration, or the playback interval for a frame without one, in hundredths of a second
/// (rounded to the nearest, at least 2). The file holds what
/// GifFramePlan leaves: consecutive frames that look the same are one frame shown for their
/// delays together, and each later frame covers only the rectangle that changed, writing the
/// cells in it that stay as they were as the transparent index or in their own colour, whichever
/// compresses better (GifFrameEncoder). There is one global colour table when the whole
/// animation has at most 255 colours; a frame takes a table of its own, of only the colours it
/// writes, when the animation has more or when the smaller table pays for itself. The document
/// must outlive the export.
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

  /// The delay of a frame shown for durationMs, in the hundredths of a second GIF counts in.
  static int delayHundredths(int durationMs);

  /// True when the file cannot show some frame of document for exactly its duration (its own or
  /// the playback interval): one that is not a whole number of hundredths of a second, or less
  /// than 2.
  static bool roundsDurations(const AnimationData& document);

 private:
  GifExport(const AnimationData& document, std::vector<std::shared_ptr<const PixelData>> pictures,
            const AnimationExportOptions& options,
            std::optional<std::vector<std::uint32_t>> globalColors);

  const AnimationData* m_document;
  // What each frame shows, first frame first.
  std::vector<std::shared_ptr<const PixelData>> m_pictures;
  AnimationExportOptions m_options;
  // Every colour of the animation (0xFFRRGGBB) in order of first appearance, when at most 255.
  std::optional<std::vector<std::uint32_t>> m_globalColors;
};

}  // namespace mosalint
