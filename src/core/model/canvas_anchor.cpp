#include "core/model/canvas_anchor.h"

namespace mosalint {
namespace {

// Where along a side of oldSize cells the old ones start in a side of size cells: at the start
// (place 0), in the middle (1) or at the end (2).
int sideOffset(int oldSize, int size, int place) {
  const int difference = size - oldSize;
  if (place == 0) return 0;
  // Truncated toward zero, so that growing and shrinking by the same odd number undo each other.
  if (place == 1) return difference / 2;
  return difference;
}

}  // namespace

Cell anchorOffset(int oldWidth, int oldHeight, int width, int height, CanvasAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return Cell{sideOffset(oldWidth, width, index % 3), sideOffset(oldHeight, height, index / 3)};
}

}  // namespace mosalint
