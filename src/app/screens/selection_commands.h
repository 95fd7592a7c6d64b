#pragma once

#include <QString>
#include <optional>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"
#include "core/model/cell.h"
#include "core/tools/selection.h"

namespace mosalint {

class FloatingPiece;

/// The selection of the cel being edited: the drags of the selecting tools (a new selection, one
/// added or taken away, or the selected cells lifted and moved), the keys that move the selected
/// cells, select all, deselect, clearing the selected cells, flips and quarter turns, and copy,
/// cut and paste through the system clipboard. Making a selection is no history entry; every
/// change of cells is one.
class SelectionCommands {
 public:
  explicit SelectionCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  // A selecting tool's drag. A press inside the selection (with no key held) lifts the selected
  // cells at the first move and drags them by whole cells; any other press puts a floating piece
  // down and selects afresh, adds (mode Add) or takes away (Subtract).
  void beginGesture(Cell press, SelectionMode mode);
  void dragGesture(Cell cell);
  /// The pointer went up where it went down.
  void tapGesture(Cell cell);
  void endGesture();
  bool inGesture() const { return m_gesture.has_value(); }

  /// The selected cells moved by (dx, dy), lifted first; false when nothing is selected.
  bool moveBy(int dx, int dy);
  /// Enter: the floating piece is put down; false when none floats.
  bool commit();
  /// Escape: the floating piece goes back where it was lifted from, else the selection is
  /// dropped; false when there was neither.
  bool cancel();

  bool hasSelection() const;
  void selectAll();
  void deselect();
  /// The selected cells become 0 (a floating piece's cells are dropped).
  void clearSelection();
  void flipHorizontal();
  void flipVertical();
  void rotateClockwise();
  void rotateCounterclockwise();

  void copy();
  void cut();
  /// The clipboard's picture as a floating piece: where it was copied from when it came from this
  /// editor, else at the top-left cell in sight.
  void paste();
  /// The cell at the top left of what the canvas shows, for pastes; set by the screen.
  void setVisibleTopLeft(std::function<Cell()> topLeft) { m_visibleTopLeft = std::move(topLeft); }

 private:
  struct Gesture {
    Cell press;
    Cell last;
    SelectionMode mode;
    bool moves;
    Selection before;
  };
  // Changes the selected cells with change: the floating piece's, else those lifted and put down
  // again at once (one history entry).
  template <typename Change>
  void changeSelectedCells(Change&& change);
  // Snack when the layer refuses changes; true when it does.
  bool refused();
  void selectOnGesture(Cell cell);

  CommandContext& m_context;
  std::optional<Gesture> m_gesture;
  std::function<Cell()> m_visibleTopLeft;
};

}  // namespace mosalint
