/*
 * Builds, combines, moves and clips sets of selected cells, and traces their outline. A selection
 * is a bounding box plus a mask of 0 and 1 stored row by row over that box. Operations that may
 * leave empty edges pass their mask through fromMask, which trims the box to the selected cells
 * and turns a mask without any into the empty selection. Results are new selections; the operands
 * stay as they are.
 */
#include "core/tools/selection.h"

#include <algorithm>

#include "core/tools/bucket_fill_tool.h"

namespace mosalint {
namespace {

CellRect unite(const CellRect& a, const CellRect& b) {
  // An empty box still has coordinates, and its default left and top of 0 would stretch the union
  // to the grid's corner.
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return CellRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
}

CellRect intersect(const CellRect& a, const CellRect& b) {
  const CellRect rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
  // Boxes that do not meet give inverted sides, replaced here by the one default empty box.
  return rect.isEmpty() ? CellRect{} : rect;
}

// A box's mask filled by asking selected(col, row) for each of its cells.
template <typename Selected>
std::vector<std::uint8_t> maskOver(const CellRect& box, Selected&& selected) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(box.width()) * box.height());
  std::size_t i = 0;
  for (int row = box.top; row <= box.bottom; ++row)
    for (int col = box.left; col <= box.right; ++col)
      mask[i++] = selected(col, row) ? 1 : 0;
  return mask;
}

}  // namespace

Selection Selection::rectangle(CellRect rect) {
  if (rect.isEmpty()) return {};
  return Selection(
      rect, std::vector<std::uint8_t>(static_cast<std::size_t>(rect.width()) * rect.height(), 1));
}

Selection Selection::region(const PixelData& grid, Cell start) {
  if (!grid.contains(start.col, start.row)) return {};
  // The span fill paints the region on a copy with a value it cannot hold: the region is then
  // exactly the cells that differ.
  PixelData filled = grid.clone();
  const std::uint32_t target = grid.getPixel(start.col, start.row);
  // ~target flips every bit, so it differs from target whatever the value is, and each filled cell
  // shows up in the comparison.
  BucketFillTool::floodFill(filled, start.col, start.row, target, ~target);
  const std::vector<std::uint32_t>& before = grid.pixels();
  const std::vector<std::uint32_t>& after = filled.pixels();
  std::vector<std::uint8_t> mask(before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    mask[i] = before[i] != after[i] ? 1 : 0;
  return fromMask(CellRect{0, 0, grid.width() - 1, grid.height() - 1}, std::move(mask));
}

// Takes any non-zero byte as selected and expects mask to hold width x height bytes for box.
Selection Selection::fromMask(CellRect box, std::vector<std::uint8_t> mask) {
  if (box.isEmpty()) return {};
  const int width = box.width();
  // Starts inside out, so the first selected cell sets all four sides; if none is found the box
  // stays empty.
  CellRect tight{box.right + 1, box.bottom + 1, box.left - 1, box.top - 1};
  for (int row = 0; row < box.height(); ++row) {
    const std::uint8_t* line = mask.data() + static_cast<std::size_t>(row) * width;
    const auto first = std::find_if(line, line + width, [](std::uint8_t m) { return m != 0; });
    if (first == line + width) continue;
    const auto last =
        std::find_if(std::make_reverse_iterator(line + width), std::make_reverse_iterator(line),
                     [](std::uint8_t m) { return m != 0; });
    tight.left = std::min(tight.left, box.left + static_cast<int>(first - line));
    // base() points one past the last selected cell, hence the -1. With box.left 3 and a row 0 1 1
    // 0, the left side becomes 4 and the right side 5.
    tight.right = std::max(tight.right, box.left + static_cast<int>(last.base() - line) - 1);
    tight.top = std::min(tight.top, box.top + row);
    tight.bottom = std::max(tight.bottom, box.top + row);
  }
  if (tight.isEmpty()) return {};
  if (tight == box) {
    // Stored as exactly 1, because cellCount counts only that value.
    for (std::uint8_t& m : mask)
      m = m != 0 ? 1 : 0;
    return Selection(box, std::move(mask));
  }
  std::vector<std::uint8_t> cut(static_cast<std::size_t>(tight.width()) * tight.height());
  std::size_t i = 0;
  for (int row = tight.top; row <= tight.bottom; ++row) {
    // The rows and columns are grid positions, so the old box's top and left are taken off to
    // index the old mask.
    const std::uint8_t* line = mask.data() + static_cast<std::size_t>(row - box.top) * width;
    for (int col = tight.left; col <= tight.right; ++col)
      cut[i++] = line[col - box.left] != 0 ? 1 : 0;
  }
  return Selection(tight, std::move(cut));
}

bool Selection::contains(Cell cell) const {
  // The bounds are tested first, since at is meant here for cells inside the box.
  if (isEmpty() || cell.col < m_bounds.left || cell.col > m_bounds.right ||
      cell.row < m_bounds.top || cell.row > m_bounds.bottom) {
    return false;
  }
  return at(cell.col, cell.row);
}

std::int64_t Selection::cellCount() const {
  return std::count(m_mask.begin(), m_mask.end(), std::uint8_t{1});
}

Selection Selection::combined(const Selection& other, SelectionMode mode) const {
  switch (mode) {
    case SelectionMode::Replace:
      return other;
    case SelectionMode::Add: {
      if (isEmpty()) return other;
      if (other.isEmpty()) return *this;
      const CellRect box = unite(m_bounds, other.m_bounds);
      // The joined box can hold cells outside either selection, so both are asked through contains
      // and not at.
      return fromMask(box, maskOver(box, [&](int col, int row) {
                        return contains({col, row}) || other.contains({col, row});
                      }));
    }
    case SelectionMode::Subtract:
      if (isEmpty() || intersect(m_bounds, other.m_bounds).isEmpty()) return *this;
      // Every cell asked lies in this selection's own box, so at is enough for it, while other may
      // lie elsewhere. Removing cells can empty whole edges, which fromMask trims.
      return fromMask(m_bounds, maskOver(m_bounds, [&](int col, int row) {
                        return at(col, row) && !other.contains({col, row});
                      }));
  }
  return *this;
}

Selection Selection::translated(int dx, int dy) const {
  if (isEmpty()) return {};
  Selection moved = *this;
  // The mask is relative to the box, so shifting the box moves all cells; the result may lie
  // partly or wholly off the grid.
  moved.m_bounds =
      CellRect{m_bounds.left + dx, m_bounds.top + dy, m_bounds.right + dx, m_bounds.bottom + dy};
  return moved;
}

Selection Selection::clipped(int width, int height) const {
  const CellRect box = intersect(m_bounds, CellRect{0, 0, width - 1, height - 1});
  if (box.isEmpty()) return {};
  if (box == m_bounds) return *this;
  // Cutting a shape that is not a rectangle can leave edge rows or columns without cells, or none
  // at all, so the box is trimmed again.
  return fromMask(box, maskOver(box, [&](int col, int row) { return at(col, row); }));
}

SelectionOutline Selection::outline() const {
  SelectionOutline outline;
  outline.bounds = m_bounds;
  if (isEmpty()) return outline;
  const auto selected = [&](int col, int row) { return contains({col, row}); };
  // Row boundaries, top to bottom: an edge wherever the cells above and below differ.
  for (int line = m_bounds.top; line <= m_bounds.bottom + 1; ++line) {
    int runStart = 0;
    bool inRun = false;
    // Goes one column past the right side, where edge is false, so that a run reaching the side is
    // still closed and stored.
    for (int col = m_bounds.left; col <= m_bounds.right + 1; ++col) {
      const bool edge = col <= m_bounds.right && selected(col, line - 1) != selected(col, line);
      if (edge && !inRun) runStart = col;
      if (!edge && inRun) outline.horizontal.push_back({line, runStart, col - 1});
      inRun = edge;
    }
  }
  for (int line = m_bounds.left; line <= m_bounds.right + 1; ++line) {
    int runStart = 0;
    bool inRun = false;
    for (int row = m_bounds.top; row <= m_bounds.bottom + 1; ++row) {
      const bool edge = row <= m_bounds.bottom && selected(line - 1, row) != selected(line, row);
      if (edge && !inRun) runStart = row;
      if (!edge && inRun) outline.vertical.push_back({line, runStart, row - 1});
      inRun = edge;
    }
  }
  return outline;
}

}  // namespace mosalint
