/*
 * Fits a width and height to a bound on the longer side, with one scale for both sides.
 */
#include "core/image/picture_size.h"

#include <algorithm>
#include <cmath>

namespace mosalint {

PictureSize scaledToLongSide(int width, int height, int longSide) {
  const double scale = static_cast<double>(longSide) / std::max(width, height);
  // Without the minimum a thin side would vanish: 1000 x 2 scaled to 64 gives 0.128, rounded to 0.
  return PictureSize{std::max(1, static_cast<int>(std::lround(width * scale))),
                     std::max(1, static_cast<int>(std::lround(height * scale)))};
}

PictureSize limitedToSide(int width, int height, int limit) {
  if (width <= limit && height <= limit) return PictureSize{width, height};
  return scaledToLongSide(width, height, limit);
}

}  // namespace mosalint
