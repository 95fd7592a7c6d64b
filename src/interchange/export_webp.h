#pragma once

#include <QString>
#include <cstdint>
#include <variant>

#include "core/model/animation_data.h"
#include "core/util/chunk_writer.h"
#include "interchange/animation_export.h"

namespace mosalint {

/// Largest side of a WebP picture.
inline constexpr int kMaxWebpSide = 16383;

/// A document as a lossless animated WebP with full alpha: every frame at the playback interval
/// (the rate clamped to 1..30), cells of alpha 0 as (0, 0, 0, 0), looping forever unless
/// options.plays says otherwise. Consecutive frames that are alike are kept as one frame shown
/// for their time together. The document must outlive the export.
class WebpExport {
 public:
  /// The export, or the message refusing it: an output too large for a picture or for WebP.
  static std::variant<WebpExport, QString> prepare(const AnimationData& document,
                                                   const AnimationExportOptions& options);

  /// Encodes the animation and hands the file to out. Throws what out throws, or
  /// std::runtime_error when the encoder fails.
  void write(const ChunkWriter& out) const;

 private:
  WebpExport(const AnimationData& document, const AnimationExportOptions& options)
      : m_document(&document), m_options(options) {}

  const AnimationData* m_document;
  AnimationExportOptions m_options;
};

}  // namespace mosalint
