#pragma once

#include "core/model/cell.h"

namespace mosalint {

/// Where the old picture stays when the canvas changes size: a corner, the middle of an edge, or
/// the centre; in reading order.
enum class CanvasAnchor {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

/// The cell of a width x height canvas where the top-left cell of an oldWidth x oldHeight one
/// lands when anchored at anchor. Centred, an odd difference goes to the right or bottom side, so
/// that a resize back to the old size with the same anchor gives the old cells again.
Cell anchorOffset(int oldWidth, int oldHeight, int width, int height, CanvasAnchor anchor);

}  // namespace mosalint
