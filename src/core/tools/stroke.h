#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/model/cell.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// How the pointer produced a cell event: a press and release in place, or a movement.
enum class CellEvent { Tap, Drag };

/// What a tool did with one cell event, for the edit path to act on without knowing the tool.
struct StrokeEffect {
  /// Cells of the grid were written.
  bool painted = false;
  /// The tool read a colour that should become the drawing colour.
  std::optional<std::uint32_t> pickedColor;

  StrokeEffect& operator|=(const StrokeEffect& other) {
    painted = painted || other.painted;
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
};

}  // namespace mosalint
