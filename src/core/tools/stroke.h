#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/model/cell.h"
#include "core/model/pixel_data.h"
#include "core/tools/cell_spans.h"

namespace mosalint {

/// How the pointer produced a cell event: a press and release in place, or a movement.
enum class CellEvent { Tap, Drag };

/// What a tool did with one cell event, for the edit path to act on without knowing the tool.
struct StrokeEffect {
  /// Cells of the grid were written.
  bool painted = false;
  /// The tool read a colour that should become the drawing colour.
  std::optional<std::uint32_t> pickedColor;
  /// The tool's preview changed: what the canvas shows over the frame.
  bool previewChanged = false;

  /// Cells were written, nothing else.
  static StrokeEffect paintedCells() {
    StrokeEffect effect;
    effect.painted = true;
    return effect;
  }

  StrokeEffect& operator|=(const StrokeEffect& other) {
    painted = painted || other.painted;
    previewChanged = previewChanged || other.previewChanged;
    if (other.pickedColor) pickedColor = other.pickedColor;
    return *this;
  }
};

/// What one cell event of a stroke works on.
struct StrokeStep {
  PixelData& grid;
  std::uint32_t color;
  /// Records the grid for undo as it is now. Only the stroke's first call records; a tool calls it
  /// before it changes any cell.
  const std::function<void()>& recordUndo;
  /// The colour the frame shows at a cell, all its visible layers together; empty where the grid
  /// is all there is.
  std::function<std::uint32_t(Cell)> shownColor = {};
  /// The user holds the key that constrains shapes (lines to the pixel-art angles, boxes to
  /// squares).
  bool constrained = false;
};

/// What a tool shows over the frame without changing it: the cells a shape being dragged would
/// paint, clipped to the grid, and their colour.
struct ToolPreview {
  CellSpans cells;
  std::uint32_t color = 0;
};

}  // namespace mosalint
