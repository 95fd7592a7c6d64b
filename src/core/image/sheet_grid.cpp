/*
 * Works out how a sheet divides into whole cells and words the message for too many frames.
 */
#include "core/image/sheet_grid.h"

namespace mosalint {

std::optional<SheetGrid> SheetGrid::byCount(int width, int height, int columns, int rows) {
  // Tested before dividing: a zero count would divide by zero, and more columns than pixels would
  // give cells 0 wide.
  if (columns < 1 || rows < 1 || columns > width || rows > height) return std::nullopt;
  return SheetGrid{columns, rows, width / columns, height / rows};
}

std::optional<SheetGrid> SheetGrid::byCellSize(int width, int height, int cellWidth,
                                               int cellHeight) {
  if (cellWidth < 1 || cellHeight < 1 || cellWidth > width || cellHeight > height) {
    return std::nullopt;
  }
  // Division drops the remainder: 100 x 50 in 32 x 32 cells gives 3 x 1.
  return SheetGrid{width / cellWidth, height / cellHeight, cellWidth, cellHeight};
}

SheetGrid SheetGrid::guess(int width, int height, int maxFrames) {
  const int shortSide = width < height ? width : height;
  const int longSide = width < height ? height : width;
  const SheetGrid whole{1, 1, width, height};
  // The short side is tested first because it is the divisor of the remainder.
  if (shortSide < 1 || longSide % shortSide != 0) return whole;
  const int cells = longSide / shortSide;
  if (cells > maxFrames) return whole;
  // A 64 x 256 picture takes the second branch: 1 column of 4 rows.
  return width >= height ? SheetGrid{cells, 1, shortSide, shortSide}
                         : SheetGrid{1, cells, shortSide, shortSide};
}

std::optional<std::string> frameCountRefusal(long long frames, int maxFrames) {
  if (frames <= maxFrames) return std::nullopt;
  return "Too many frames (" + std::to_string(frames) + "). Maximum is " +
         std::to_string(maxFrames) + ".";
}

}  // namespace mosalint
