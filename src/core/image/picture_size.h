#pragma once

namespace mosalint {

/// The size of a picture in pixels, or of a grid in cells.
struct PictureSize {
  int width = 1;
  int height = 1;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

/// width x height scaled so that the longer side becomes longSide and the other follows in
/// proportion, rounded to the nearest whole number (halves away from zero) and at least 1:
/// 100 x 30 scaled to 64 gives 64 x 19.
PictureSize scaledToLongSide(int width, int height, int longSide);

/// width x height as it is when no side is longer than limit, else scaled to it on the longer
/// side (scaledToLongSide): a picture too large keeps its shape, 3000 x 10 within 2048 gives
/// 2048 x 7.
PictureSize limitedToSide(int width, int height, int limit);

}  // namespace mosalint
