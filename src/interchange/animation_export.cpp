#include "interchange/animation_export.h"

namespace mosalint {

std::optional<QString> exportSizeRefusal(std::int64_t width, std::int64_t height) {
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
