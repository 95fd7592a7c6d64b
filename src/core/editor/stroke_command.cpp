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
    : m_gridId(grid.id()), m_cells(copyOf(grid, std::move(spare))) {}

StrokeCommand::StrokeCommand(FrameKey frame, LayerKey layer, std::shared_ptr<PixelData> grid)
    : m_gridId(grid->id()),
      m_cells(1, 1),
      m_frame(frame),
      m_layer(layer),
      m_madeCel(true),
      m_madeCelCells(grid->cellCount()) {}

std::size_t StrokeCommand::memoryBytes() const {
  // The cell count, not the buffer's capacity: undo and redo exchange buffers with the grid. A
  // made cel's grid counts for as much, as the entry holds it while undone; the figure must not
  // change while the entry is in the history.
  const int cells = m_madeCel ? m_madeCelCells : m_cells.cellCount();
  return static_cast<std::size_t>(cells) * sizeof(std::uint32_t);
}

bool StrokeCommand::undo(Document& document) {
  if (!m_madeCel) return exchange(document);
  AnimationData& animation = document.mutableAnimation();
  const std::optional<AnimationData::CelPlace> place = animation.findCel(m_gridId);
  // The frame or the layer went: the entry can never apply again.
  if (!place) return false;
  m_newGrid = animation.frame(place->frame).replaceCel(place->layer, nullptr);
  return true;
}

bool StrokeCommand::redo(Document& document) {
  if (!m_madeCel) return exchange(document);
  AnimationData& animation = document.mutableAnimation();
  const int frame = animation.indexOfFrame(m_frame);
  const int layer = animation.indexOfLayer(m_layer);
  if (frame < 0 || layer < 0 || !m_newGrid || animation.frame(frame).cel(layer)) return false;
  animation.frame(frame).replaceCel(layer, std::move(m_newGrid));
  m_newGrid.reset();
  return true;
}

bool StrokeCommand::exchange(Document& document) {
  AnimationData& animation = document.mutableAnimation();
  const std::optional<AnimationData::CelPlace> place = animation.findCel(m_gridId);
  // The cel's frame or layer was deleted, or it no longer fits the copy: the entry can never
  // apply again.
  if (!place) return false;
  PixelData& grid = *animation.frame(place->frame).cel(place->layer);
  if (grid.width() != m_cells.width() || grid.height() != m_cells.height()) return false;
  grid.swapCells(m_cells);
  return true;
}

}  // namespace mosalint
