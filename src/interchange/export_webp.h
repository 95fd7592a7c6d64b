#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>
#include <variant>

#include "core/image/frame_picture.h"
#include "core/model/animation_data.h"
#include "core/model/pixel_data.h"
#include "core/util/chunk_writer.h"
#include "interchange/animation_export.h"

namespace mosalint {

/// Largest side of a WebP picture.
inline constexpr int kMaxWebpSide = 16383;

/// A document as a lossless animated WebP of its frames' pictures (every visible layer) with full
/// alpha: every frame for its own duration, or the playback interval (the rate clamped to 1..30)
/// for a frame without one, cells of alpha 0 as (0, 0, 0, 0), looping forever unless
/// options.plays says otherwise. Consecutive frames that are alike are kept as one frame shown
/// for their time together. The encoder holds the whole file until it is done, so an export
/// whose memory estimate (memoryEstimate) is over kMaxExportMemory is refused. The document must
/// outlive the export.
class WebpExport {
 public:
  /// Full-size pictures the encoder holds at once (measured: 6.1 to 6.7 at 3 to 205 megapixels).
  static constexpr std::int64_t kEncoderPictures = 7;

  /// The export, or the message refusing it: an output too large for a picture, for WebP or for
  /// the memory it needs (with the largest scale that fits).
  static std::variant<WebpExport, QString> prepare(const AnimationData& document,
                                                   const AnimationExportOptions& options);

  /// The bytes of memory encoding takes, beyond the document: kEncoderPictures ARGB pictures of
  /// the output's size, and twice the encoded frames (kept, then copied into the file), which
  /// lossless coding keeps within about the frames' own cells, 4 bytes each.
  static std::int64_t memoryEstimate(const AnimationData& document, int scale);

  /// Encodes the animation and hands the file to out. Throws what out throws, or
  /// std::runtime_error when the encoder fails.
  void write(const ChunkWriter& out) const;

 private:
  WebpExport(const AnimationData& document, const AnimationExportOptions& options)
      : m_document(&document), m_pictures(framePictures(document)), m_options(options) {}

  const AnimationData* m_document;
  std::vector<std::shared_ptr<const PixelData>> m_pictures;  // one per frame
  AnimationExportOptions m_options;
};

}  // namespace mosalint
