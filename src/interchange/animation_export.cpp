/*
 * Prepares exports: gathers the frames that one play of a tag shows into a document of their own,
 * and words the refusal of pictures beyond the size limits.
 */
#include "interchange/animation_export.h"

namespace mosalint {

AnimationData tagExcerpt(const AnimationData& document, const FrameTag& tag) {
  std::vector<AnimationFrame> frames;
  for (const int index : playedFrames(tag)) {
    const AnimationFrame& source = document.frame(index);
    std::vector<std::shared_ptr<PixelData>> cels;
    for (int layer = 0; layer < source.celCount(); ++layer)
      cels.push_back(source.mutableSharedCel(layer));
    // The cels are shared, so changing a pixel in the excerpt would change the document too.
    AnimationFrame& frame = frames.emplace_back(source.name(), std::move(cels));
    frame.setDurationMs(source.durationMs());
  }
  // Counted before the call below, whose arguments move frames away and may do so before the tag
  // is built.
  const int count = static_cast<int>(frames.size());
  return AnimationData(document.width(), document.height(), document.frameRate(), std::move(frames),
                       document.layers(),
                       {FrameTag{tag.name, 0, count - 1, TagDirection::Forward, tag.color}});
}

std::optional<QString> exportSizeRefusal(std::int64_t width, std::int64_t height) {
  // The sides are tested first, which keeps the product from overflowing. 16384 by 15625 is
  // exactly 256,000,000 and passes; 16384 by 16384 fails on area alone.
  if (width <= kMaxExportSide && height <= kMaxExportSide && width * height <= kMaxExportPixels) {
    return std::nullopt;
  }
  return QStringLiteral(
             "Output too large: %1\u00D7%2 pixels. At most %3 pixels on a side and %4 megapixels "
             "in all can be exported.")
      .arg(width)
      .arg(height)
      .arg(kMaxExportSide)
      .arg(kMaxExportPixels / 1'000'000);
}

}  // namespace mosalint
