#include "core/editor/stroke_command.h"

#include "core/util/parallel_copy.h"

namespace mosalint {
namespace {

PixelData copyOf(const PixelData& grid, std::vector<std::uint32_t> spare) {
  const std::vector<std::uint32_t>& cells = grid.pixels();
  if (spare.size() == cells.size()) {
    copyCells(cells.data(), spare.data(), cells.size());
  } else {
    spare = cells;
  }
  return PixelData(grid.width(), grid.height(), std::move(spare));
}

}  // namespace

StrokeCommand::StrokeCommand(const PixelData& grid, std::vector<std::uint32_t> spare)
    : m_frame(grid.id()), m_cells(copyOf(grid, std::move(spare))) {}

std::size_t StrokeCommand::memoryBytes() const {
  // The cell count, not the buffer's capacity: undo and redo exchange buffers with the grid.
  return static_cast<std::size_t>(m_cells.cellCount()) * sizeof(std::uint32_t);
}

bool StrokeCommand::exchange(Document& document) {
  AnimationData& animation = document.mutableAnimation();
  const int index = animation.indexOfGrid(m_frame);
  // The frame was deleted, or no longer fits the copy: the entry can never apply again.
  if (index < 0) return false;
  PixelData& grid = animation.frame(index).pixelData();
  if (grid.width() != m_cells.width() || grid.height() != m_cells.height()) return false;
  grid.swapCells(m_cells);
  return true;
}

}  // namespace mosalint
