/*
 * Cuts selected cells out of a grid, turns or flips them while they float, and writes them back. A
 * piece pairs a block of cells with a selection of the same size; the selection alone holds the
 * position, so moving never touches the cells. Emptiness is also read from the selection, because
 * the block of an empty piece is still 1 x 1.
 */
#include "core/tools/floating_piece.h"

#include <algorithm>

namespace mosalint {

PixelData FloatingPiece::cellsUnder(const PixelData& grid, const Selection& selection) {
  const Selection cut = selection.clipped(grid.width(), grid.height());
  if (cut.isEmpty()) return PixelData(1, 1);
  const CellRect box = cut.bounds();
  PixelData cells(box.width(), box.height());
  const std::vector<std::uint8_t>& mask = cut.mask();
  // The mask is stored row by row over the box, so i must advance for unselected cells too, or
  // mask and cells drift apart.
  std::size_t i = 0;
  for (int row = box.top; row <= box.bottom; ++row) {
    const std::uint32_t* line = grid.pixels().data() + static_cast<std::size_t>(row) * grid.width();
    for (int col = box.left; col <= box.right; ++col, ++i)
      if (mask[i] != 0) cells.pixels()[i] = line[col];
  }
  return cells;
}

FloatingPiece FloatingPiece::lift(PixelData& grid, const Selection& selection) {
  const Selection cut = selection.clipped(grid.width(), grid.height());
  if (cut.isEmpty()) return FloatingPiece(PixelData(1, 1), Selection());
  // The copy has to be taken before the loop below sets the same cells to 0.
  PixelData cells = cellsUnder(grid, cut);
  const CellRect box = cut.bounds();
  const std::vector<std::uint8_t>& mask = cut.mask();
  std::size_t i = 0;
  for (int row = box.top; row <= box.bottom; ++row) {
    std::uint32_t* line = grid.pixels().data() + static_cast<std::size_t>(row) * grid.width();
    for (int col = box.left; col <= box.right; ++col, ++i)
      if (mask[i] != 0) line[col] = 0;
  }
  // The loop writes through a raw pointer, so the changed area is marked here by hand.
  grid.markChanged(box.area());
  return FloatingPiece(std::move(cells), cut);
}

FloatingPiece::FloatingPiece(PixelData cells, Cell origin)
    : m_cells(std::move(cells)),
      m_selection(
          Selection::rectangle(CellRect{origin.col, origin.row, origin.col + m_cells.width() - 1,
                                        origin.row + m_cells.height() - 1})) {}

void FloatingPiece::moveBy(int dx, int dy) {
  m_selection = m_selection.translated(dx, dy);
}

// Needs a piece that is not empty, and a source that returns only cells inside the old block, as
// neither index is checked. Flips and quarter turns carry edge rows and columns onto edges, so a
// tight mask stays tight and fromMask keeps the size equal to that of the cells.
template <typename Source>
void FloatingPiece::remap(int newWidth, int newHeight, Cell newOrigin, Source&& source) {
  const int oldWidth = m_cells.width();
  const std::vector<std::uint8_t>& oldMask = m_selection.mask();
  PixelData cells(newWidth, newHeight);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(newWidth) * newHeight);
  for (int y = 0; y < newHeight; ++y) {
    for (int x = 0; x < newWidth; ++x) {
      const Cell from = source(x, y);
      const std::size_t to = static_cast<std::size_t>(y) * newWidth + x;
      const std::size_t old = static_cast<std::size_t>(from.row) * oldWidth + from.col;
      cells.pixels()[to] = m_cells.pixels()[old];
      mask[to] = oldMask[old];
    }
  }
  m_cells = std::move(cells);
  // Replaced last, since oldMask refers to the mask inside m_selection until the loops are done.
  m_selection =
      Selection::fromMask(CellRect{newOrigin.col, newOrigin.row, newOrigin.col + newWidth - 1,
                                   newOrigin.row + newHeight - 1},
                          std::move(mask));
}

void FloatingPiece::flipHorizontal() {
  if (isEmpty()) return;
  const int width = m_cells.width();
  remap(width, m_cells.height(), origin(), [&](int x, int y) { return Cell{width - 1 - x, y}; });
}

void FloatingPiece::flipVertical() {
  if (isEmpty()) return;
  const int height = m_cells.height();
  remap(m_cells.width(), height, origin(), [&](int x, int y) { return Cell{x, height - 1 - y}; });
}

void FloatingPiece::rotate(bool clockwise) {
  if (isEmpty()) return;
  const int width = m_cells.width();
  const int height = m_cells.height();
  // The centre stays where it was; an odd difference of the sides is rounded towards 0, so the
  // turn back puts the piece where it started.
  const Cell from = origin();
  // A 5 x 2 piece at column 10, row 10 moves to column 11, row 9 as 2 x 5; turning it back adds -1
  // and 1 and returns it to 10, 10.
  const Cell to{from.col + (width - height) / 2, from.row + (height - width) / 2};
  if (clockwise) {
    // The sides swap, and the old bottom-left cell becomes the new top-left one.
    remap(height, width, to, [&](int x, int y) { return Cell{y, height - 1 - x}; });
  } else {
    remap(height, width, to, [&](int x, int y) { return Cell{width - 1 - y, x}; });
  }
}

void FloatingPiece::rotateClockwise() {
  rotate(true);
}

void FloatingPiece::rotateCounterclockwise() {
  rotate(false);
}

CellArea FloatingPiece::putDown(PixelData& grid) const {
  if (isEmpty()) return {};
  const Cell at = origin();
  const int width = m_cells.width();
  // These limits are in the piece's own coordinates. A piece 5 rows high at row -2 of a 16-row
  // grid gives rows 2 up to but not including 5, which land on grid rows 0 to 2.
  const int firstRow = std::max(0, -at.row);
  const int endRow = std::min(m_cells.height(), grid.height() - at.row);
  const int firstCol = std::max(0, -at.col);
  const int endCol = std::min(width, grid.width() - at.col);
  if (firstRow >= endRow || firstCol >= endCol) return {};
  for (int y = firstRow; y < endRow; ++y) {
    const std::uint32_t* from = m_cells.pixels().data() + static_cast<std::size_t>(y) * width;
    std::uint32_t* line =
        grid.pixels().data() + static_cast<std::size_t>(at.row + y) * grid.width() + at.col;
    for (int x = firstCol; x < endCol; ++x)
      if (from[x] != 0) line[x] = from[x];
  }
  // Covers the whole overlap, including cells that transparent parts left alone.
  const CellArea area{at.col + firstCol, at.row + firstRow, at.col + endCol, at.row + endRow};
  grid.markChanged(area);
  return area;
}

}  // namespace mosalint
