#include "core/editor/canvas_resize.h"

#include <algorithm>
#include <vector>

#include "core/util/parallel_copy.h"

namespace mosalint {
namespace {

// The grid of a width x height canvas holding grid's cells moved by offset. Each cell is written
// once, the old cells or 0, row by row.
std::shared_ptr<PixelData> moved(const PixelData& grid, int width, int height, Cell offset) {
  // The source columns and rows that land inside the new canvas.
  const int firstCol = std::max(0, -offset.col);
  const int endCol = std::max(firstCol, std::min(grid.width(), width - offset.col));
  const int firstRow = std::max(0, -offset.row);
  const int endRow = std::min(grid.height(), height - offset.row);
  const auto before = static_cast<std::size_t>(endCol > firstCol ? firstCol + offset.col : width);
  const auto count = static_cast<std::size_t>(endCol - firstCol);
  const std::size_t after = static_cast<std::size_t>(width) - before - count;
  std::vector<std::uint32_t> cells;
  cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::uint32_t* source = grid.pixels().data();
  for (int row = 0; row < height; ++row) {
    const int oldRow = row - offset.row;
    if (oldRow < firstRow || oldRow >= endRow || count == 0) {
      cells.insert(cells.end(), static_cast<std::size_t>(width), 0u);
      continue;
    }
    const std::uint32_t* start =
        source + static_cast<std::size_t>(oldRow) * static_cast<std::size_t>(grid.width()) +
        static_cast<std::size_t>(firstCol);
    cells.insert(cells.end(), before, 0u);
    cells.insert(cells.end(), start, start + count);
    cells.insert(cells.end(), after, 0u);
  }
  return std::make_shared<PixelData>(width, height, std::move(cells));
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
  using Key = std::pair<FrameKey, LayerKey>;
  const auto fits = [&](const std::shared_ptr<PixelData>& grid) {
    return !grid || (grid->width() == width && grid->height() == height);
  };
  // The cels that have no grid of the size held get one made, all of them at once on several
  // threads: a full document is 640 of them.
  struct Made {
    Key key;
    const PixelData* from;
    std::shared_ptr<PixelData> grid;
  };
  std::vector<Made> made;
  const AnimationData& animation = document.animation();
  for (const AnimationFrame& frame : animation.frames()) {
    for (int layer = 0; layer < animation.layerCount(); ++layer) {
      const Key key(frame.id(), animation.layer(layer).id());
      const auto held = m_held.find(key);
      if (held != m_held.end() && fits(held->second)) continue;
      if (const PixelData* grid = frame.cel(layer)) made.push_back({key, grid, nullptr});
    }
  }
  forEachPart(made.size(), 1, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i)
      made[i].grid = moved(*made[i].from, width, height, offset);
  });
  std::map<Key, std::shared_ptr<PixelData>> madeByCel;
  for (Made& one : made)
    madeByCel.emplace(one.key, std::move(one.grid));

  std::map<Key, std::shared_ptr<PixelData>> outgoing;
  document.mutableAnimation().resizeCanvas(
      width, height, [&](FrameKey frame, LayerKey layer, std::shared_ptr<PixelData> grid) {
        const Key key(frame, layer);
        std::shared_ptr<PixelData> incoming;
        if (const auto held = m_held.find(key); held != m_held.end() && fits(held->second)) {
          incoming = std::move(held->second);
        } else if (const auto fresh = madeByCel.find(key); fresh != madeByCel.end()) {
          incoming = std::move(fresh->second);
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
