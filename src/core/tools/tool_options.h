#pragma once

namespace mosalint {

/// The brush's outline: a square of size x size cells or the circle inscribed in it.
enum class BrushShape { Square, Round };

/// The options of the drawing tools, one value for all of them: what the tool options bar shows
/// and the editor keeps between sessions.
struct ToolOptions {
  static constexpr int kMinBrushSize = 1;
  static constexpr int kMaxBrushSize = 16;

  /// Side of the brush in cells, for the pencil, the eraser and the shapes' outlines.
  int brushSize = 1;
  BrushShape brushShape = BrushShape::Square;
  /// Rectangles and ellipses are filled rather than outlined.
  bool filled = false;
  /// The pencil reduces the L-shaped corners of a freehand stroke to diagonals.
  bool pixelPerfect = false;
  /// Painting repeats across the vertical (columns) and horizontal (rows) centre axes.
  bool mirrorVertical = false;
  bool mirrorHorizontal = false;

  friend bool operator==(const ToolOptions&, const ToolOptions&) = default;
};

}  // namespace mosalint
