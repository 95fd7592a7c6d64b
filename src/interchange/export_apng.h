#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/model/animation_data.h"
#include "core/model/pixel_data.h"
#include "core/util/chunk_writer.h"
#include "interchange/animation_export.h"

namespace mosalint {

/// A document as an animated PNG of its frames' pictures (every visible layer), every cell exact
/// with its straight alpha (cells of alpha 0 as (0, 0, 0, 0)) in the one layout all the frames'
/// cells fit (PngCellLayout: a palette, RGB or RGBA), each cell scale x scale pixels. Every frame
/// is shown for its own duration, or the playback interval for a frame without one, to the
/// millisecond; the animation plays options.plays times, forever without. Consecutive frames that
/// are alike are one frame shown for their time together, and each later frame covers only the
/// rectangle of cells that changed, replacing what was there. The file is written frame by frame
/// and band by band through the PNG writer's pieces, so memory stays at the frames' pictures and
/// a few bands; an export whose memoryEstimate is over kMaxExportMemory is refused. The document
/// must outlive the export.
class ApngExport {
 public:
  /// The export, or the message refusing it: an output too large for a picture or for the memory
  /// it needs.
  static std::variant<ApngExport, QString> prepare(const AnimationData& document,
                                                   const AnimationExportOptions& options);

  /// The bytes of memory writing takes beyond the document: a composite picture of each frame
  /// (none is made for a frame of one layer at full opacity, but the estimate does not count on
  /// it), and the bands of rows being filtered and compressed at once.
  static std::int64_t memoryEstimate(const AnimationData& document);

  /// A frame's delay as the file holds it, seconds = numerator / denominator: durationMs / 1000
  /// in lowest terms, or nothing when that does not fit 16 bits each.
  struct Delay {
    int numerator = 0;
    int denominator = 1;
    friend bool operator==(const Delay&, const Delay&) = default;
  };
  static std::optional<Delay> delayOf(std::int64_t durationMs);

  /// Streams the file to out. Throws what out throws, or std::runtime_error when the compressor
  /// fails.
  void write(const ChunkWriter& out) const;

 private:
  ApngExport(const AnimationData& document, const AnimationExportOptions& options);

  const AnimationData* m_document;
  std::vector<std::shared_ptr<const PixelData>> m_pictures;  // one per frame
  AnimationExportOptions m_options;
};

}  // namespace mosalint
