#pragma once

#include <optional>
#include <string>

namespace mosalint {

/// How a sprite sheet is cut into frames: columns x rows cells of cellWidth x cellHeight pixels
/// from its top left corner, read left to right, then top to bottom. Pixels beyond the last whole
/// cell (on the right, at the bottom) belong to no frame.
struct SheetGrid {
  int columns = 1;
  int rows = 1;
  int cellWidth = 1;
  int cellHeight = 1;

  int frameCount() const { return columns * rows; }
  /// The left and top pixel of frame index's cell.
  int cellLeft(int index) const { return (index % columns) * cellWidth; }
  int cellTop(int index) const { return (index / columns) * cellHeight; }

  /// A width x height picture cut into columns x rows equal cells, each as large as fits
  /// (width / columns by height / rows, rounded down); nothing unless 1 <= columns <= width and
  /// 1 <= rows <= height.
  static std::optional<SheetGrid> byCount(int width, int height, int columns, int rows);
  /// A width x height picture cut into cells of cellWidth x cellHeight, as many as fit whole;
  /// nothing unless 1 <= cellWidth <= width and 1 <= cellHeight <= height.
  static std::optional<SheetGrid> byCellSize(int width, int height, int cellWidth, int cellHeight);
  /// The first guess for a sheet: a strip of square cells as long as its short side (a 256 x 64
  /// picture gives 4 columns of 64 x 64) when the long side is a whole multiple of the short one
  /// and that makes at most maxFrames frames, else the whole picture as one frame.
  static SheetGrid guess(int width, int height, int maxFrames);

  friend bool operator==(const SheetGrid&, const SheetGrid&) = default;
};

/// Nothing when frames is at most maxFrames, else the message refusing that many: "Too many
/// frames (48). Maximum is 40."
std::optional<std::string> frameCountRefusal(long long frames, int maxFrames);

}  // namespace mosalint
