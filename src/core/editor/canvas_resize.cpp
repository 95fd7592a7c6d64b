#include "core/editor/canvas_resize.h"

#include <algorithm>

#include "core/util/parallel_copy.h"

namespace mosalint {
namespace {

// The grid of a width x height canvas holding grid's cells moved by offset.
std::shared_ptr<PixelData> moved(const PixelData& grid, int width, int height, Cell offset) {
  auto result = std::make_shared<PixelData>(width, height);
  // The source columns and rows that land inside the new canvas.
  const int firstCol = std::max(0, -offset.col);
  const int endCol = std::min(grid.width(), width - offset.col);
  const int firstRow = std::max(0, -offset.row);
  const int endRow = std::min(grid.height(), height - offset.row);
  if (firstCol < endCol) {
    const std::uint32_t* source = grid.pixels().data();
    std::uint32_t* target = result->pixels().data();
    for (int row = firstRow; row < endRow; ++row) {
      copyCells(source + static_cast<std::size_t>(row) * grid.width() + firstCol,
                target + static_cast<std::size_t>(row + offset.row) * width + firstCol + offset.col,
                static_cast<std::size_t>(endCol - firstCol));
    }
  }
  result->markChanged();
  return result;
}

std::size_t gridBytes(const std::shared_ptr<PixelData>& grid) {
  return grid ? static_cast<std::size_t>(grid->cellCount()) * sizeof(std::uint32_t) : 0;
}

}  // namespace

CanvasResize::CanvasResize(int width, int height, Cell offset)
    : m_width(width), m_height(height), m_offset(offset) {}

bool CanvasResize::apply(Document& document) {
  if (m_width < 1 || m_height < 1 || m_width > kMaxSide || m_height > kMaxSide) return false;
  const AnimationData& animation = document.animation();
  if (m_width == animation.width() && m_height == animation.height() && m_offset == Cell{})
    return false;
  m_oldWidth = animation.width();
  m_oldHeight = animation.height();
  m_held.clear();
  change(document, m_width, m_height, m_offset);
  // The history adds and subtracts this figure: it must not change while the entry is there.
  m_bytes = 0;
  for (const auto& [cel, grid] : m_held)
    m_bytes += gridBytes(grid);
  return true;
}

bool CanvasResize::undo(Document& document) {
  if (m_oldWidth < 1) return false;
  change(document, m_oldWidth, m_oldHeight, Cell{-m_offset.col, -m_offset.row});
  return true;
}

bool CanvasResize::redo(Document& document) {
  if (m_oldWidth < 1) return false;
  change(document, m_width, m_height, m_offset);
  return true;
}

void CanvasResize::change(Document& document, int width, int height, Cell offset) {
  std::map<std::pair<FrameKey, LayerKey>, std::shared_ptr<PixelData>> outgoing;
  document.mutableAnimation().resizeCanvas(
      width, height, [&](FrameKey frame, LayerKey layer, std::shared_ptr<PixelData> grid) {
        const std::pair key(frame, layer);
        std::shared_ptr<PixelData> incoming;
        const auto held = m_held.find(key);
        if (held != m_held.end() && (!held->second || (held->second->width() == width &&
                                                       held->second->height() == height))) {
          incoming = std::move(held->second);
        } else if (grid) {
          incoming = moved(*grid, width, height, offset);
        }
        outgoing.emplace(key, std::move(grid));
        return incoming;
      });
  // Grids of frames deleted since are dropped with the rest of what the entry held.
  m_held = std::move(outgoing);
}

std::unique_ptr<Command> resizeCanvas(const Document& document, int width, int height,
                                      CanvasAnchor anchor) {
  return std::make_unique<CanvasResize>(
      width, height, anchorOffset(document.width(), document.height(), width, height, anchor));
}

std::unique_ptr<Command> cropCanvas(const Document& document, CellArea area) {
  area.left = std::max(area.left, 0);
  area.top = std::max(area.top, 0);
  area.right = std::min(area.right, document.width());
  area.bottom = std::min(area.bottom, document.height());
  // An area with no cell of the canvas gives a size of 0, which apply refuses.
  const int width = std::max(area.right - area.left, 0);
  const int height = std::max(area.bottom - area.top, 0);
  return std::make_unique<CanvasResize>(width, height, Cell{-area.left, -area.top});
}

}  // namespace mosalint
