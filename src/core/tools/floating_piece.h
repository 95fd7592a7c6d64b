#pragma once

#include "core/model/cell.h"
#include "core/model/pixel_data.h"
#include "core/tools/selection.h"

namespace mosalint {

/// Cells lifted out of a grid, or pasted, that move over it by whole cells until they are put
/// down. The piece may reach past the grid's edges (a pasted picture larger than the canvas): it
/// stays whole while it floats and is clipped only when put down. Cells of value 0 are
/// transparent: putting the piece down leaves the grid's cells under them as they are.
class FloatingPiece {
 public:
  /// The cells of grid that selection (clipped to the grid) holds, lifted: the piece takes them
  /// and grid keeps 0 there. An empty piece when nothing of the selection lies on the grid.
  static FloatingPiece lift(PixelData& grid, const Selection& selection);
  /// The cells of grid that selection holds, over the selection's bounding rectangle (clipped to
  /// the grid), unselected cells 0: what a copy takes.
  static PixelData cellsUnder(const PixelData& grid, const Selection& selection);
  /// Every cell of cells, with its top-left cell at origin.
  FloatingPiece(PixelData cells, Cell origin);

  FloatingPiece(FloatingPiece&&) noexcept = default;
  FloatingPiece& operator=(FloatingPiece&&) noexcept = default;

  bool isEmpty() const { return m_selection.isEmpty(); }
  /// The piece's cells over its bounding rectangle; unselected cells are 0.
  const PixelData& cells() const { return m_cells; }
  /// The grid cell the piece's top-left cell lies over.
  Cell origin() const { return {m_selection.bounds().left, m_selection.bounds().top}; }
  /// The cells the piece covers where it lies now.
  const Selection& selection() const { return m_selection; }

  void moveBy(int dx, int dy);
  void flipHorizontal();
  void flipVertical();
  /// A quarter turn about the piece's centre, rounded to whole cells towards the top left for
  /// one turn and back for the turn the other way, so a turn and its reverse leave it in place.
  void rotateClockwise();
  void rotateCounterclockwise();

  /// Writes the piece's cells that are not 0 into grid where they lie over it; the area of grid
  /// written is marked changed and returned.
  CellArea putDown(PixelData& grid) const;

 private:
  FloatingPiece(PixelData cells, Selection selection)
      : m_cells(std::move(cells)), m_selection(std::move(selection)) {}
  // Rebuilds cells and mask as newWidth x newHeight, the cell at (x, y) of the new piece taken
  // from source(x, y) of the old; the new top-left corner is at newOrigin.
  template <typename Source>
  void remap(int newWidth, int newHeight, Cell newOrigin, Source&& source);
  void rotate(bool clockwise);

  PixelData m_cells;
  Selection m_selection;
};

}  // namespace mosalint
