/*
 * Carries out the selection commands and the pointer gestures that select or move cells. A gesture
 * runs from beginGesture through dragGesture or tapGesture to endGesture, with m_gesture holding
 * its start, its last cell and the selection it began with. Changes to selected cells share one
 * path: the selection is lifted into a floating piece, the piece is changed, and it is then put
 * down, thrown away or left afloat. Methods that would lift from or paste onto the current layer
 * first ask refused, and the screen is rebuilt after a change.
 */
#include "app/screens/selection_commands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/screens/edit_commands.h"
#include "core/tools/floating_piece.h"
#include "interchange/clipboard_cells.h"

namespace mosalint {

SelectionCommands::SelectionCommands(CommandContext& context) : m_context(context) {}

void SelectionCommands::addTo(CommandRegistry& registry) {
  // Shared by the commands that need selected cells. Select All and Paste are registered without
  // it and work with nothing selected.
  const auto selected = [this] { return hasSelection(); };
  registry.add(CommandId::SelectAll, [this] { selectAll(); });
  registry.add(
      CommandId::Deselect, [this] { deselect(); }, selected);
  registry.add(
      CommandId::ClearSelection, [this] { clearSelection(); }, selected);
  registry.add(
      CommandId::FlipHorizontal, [this] { flipHorizontal(); }, selected);
  registry.add(
      CommandId::FlipVertical, [this] { flipVertical(); }, selected);
  registry.add(
      CommandId::RotateClockwise, [this] { rotateClockwise(); }, selected);
  registry.add(
      CommandId::RotateCounterclockwise, [this] { rotateCounterclockwise(); }, selected);
  registry.add(
      CommandId::Copy, [this] { copy(); }, selected);
  registry.add(
      CommandId::Cut, [this] { cut(); }, selected);
  registry.add(CommandId::Paste, [this] { paste(); });
}

bool SelectionCommands::hasSelection() const {
  return !m_context.state.document().selection().isEmpty();
}

// True means the layer takes no change and the user has been told why, so callers just return.
// They skip the question while a piece is already afloat.
bool SelectionCommands::refused() {
  DocumentState& document = m_context.state.document();
  const PaintRefusal refusal = document.layerRefusal();
  if (refusal == PaintRefusal::None) return false;
  m_context.showSnack(EditCommands::refusalText(refusal, document.currentLayer()));
  return true;
}

void SelectionCommands::beginGesture(Cell press, SelectionMode mode) {
  DocumentState& document = m_context.state.document();
  // Only a plain press inside the selection moves it. With a mode that combines selections, the
  // same press changes which cells are selected.
  const bool moves = mode == SelectionMode::Replace && document.selection().contains(press);
  // A press outside the piece puts it down where it lies.
  if (!moves) document.commitFloating();
  // Built after the commit above, so the selection kept as the gesture's start is the one left
  // once the piece is down.
  m_gesture = Gesture{press, press, mode, moves, document.selection()};
  // Tools that do not select along a drag take their cells from the press alone. The others wait
  // for a drag or a tap.
  if (!moves && !m_context.state.tools().current().selectsAlongDrag()) selectOnGesture(press);
}

void SelectionCommands::selectOnGesture(Cell cell) {
  DocumentState& document = m_context.state.document();
  const PixelData* cel = document.currentCel();
  // An empty cel holds 0 everywhere.
  const PixelData blank(cel ? 1 : document.animation().width(),
                        cel ? 1 : document.animation().height());
  const Selection cells =
      m_context.state.tools().current().selectedCells(cel ? *cel : blank, m_gesture->press, cell);
  // Combined with the selection from the start of the gesture, not the current one. A drag that
  // grows to ten cells and shrinks back to four therefore adds four, not ten.
  document.setSelection(m_gesture->before.combined(cells, m_gesture->mode));
  m_context.rebuild();
}

void SelectionCommands::dragGesture(Cell cell) {
  if (!m_gesture || cell == m_gesture->last) return;
  // Moves are passed on as steps from the last cell. A press in column 3 dragged to 5 and back to
  // 4 gives +2 and then -1, which adds up to +1.
  const Cell from = std::exchange(m_gesture->last, cell);
  if (m_gesture->moves) {
    moveBy(cell.col - from.col, cell.row - from.row);
  } else if (m_context.state.tools().current().selectsAlongDrag()) {
    selectOnGesture(cell);
  }
}

void SelectionCommands::tapGesture(Cell cell) {
  // A tap inside the selection leaves both the cells and the selection as they are.
  if (!m_gesture || m_gesture->moves) return;
  // A click of the rectangle with no key held drops what was selected, as a click outside a
  // selection is expected to; otherwise it selects the one cell.
  if (m_context.state.tools().current().selectsAlongDrag() &&
      m_gesture->mode == SelectionMode::Replace && !m_gesture->before.isEmpty()) {
    m_context.state.document().setSelection({});
    m_context.rebuild();
    return;
  }
  // A tool that works from the press alone has already selected in beginGesture.
  if (m_context.state.tools().current().selectsAlongDrag()) selectOnGesture(cell);
}

void SelectionCommands::endGesture() {
  // Nothing is put down here: a moved piece stays afloat until commit, cancel, a press outside it
  // or another command deals with it. Further drags are ignored until the next beginGesture.
  m_gesture.reset();
}

bool SelectionCommands::moveBy(int dx, int dy) {
  DocumentState& document = m_context.state.document();
  // False means there was no selection to move. A refused layer or a failed lift still returns
  // true, since the request was meant for the selection even though nothing moved.
  if (!hasSelection()) return false;
  if (!document.floatingPiece() && refused()) return true;
  if (!document.liftSelection()) return true;
  document.changeFloatingPiece([&](FloatingPiece& piece) { piece.moveBy(dx, dy); });
  m_context.rebuild();
  return true;
}

bool SelectionCommands::commit() {
  DocumentState& document = m_context.state.document();
  // The result tells whether a piece was afloat; without one nothing is rebuilt.
  if (!document.floatingPiece()) return false;
  document.commitFloating();
  m_context.rebuild();
  return true;
}

bool SelectionCommands::cancel() {
  DocumentState& document = m_context.state.document();
  // One step per call: a floating piece is cancelled first, and the selection is dropped only when
  // no piece is afloat. False means there was neither.
  if (document.floatingPiece()) {
    document.cancelFloating();
  } else if (hasSelection()) {
    document.setSelection({});
  } else {
    return false;
  }
  m_context.rebuild();
  return true;
}

void SelectionCommands::selectAll() {
  DocumentState& document = m_context.state.document();
  // The rectangle's last column and row are included, hence the -1: a 16 by 8 canvas runs from 0,
  // 0 to 15, 7.
  document.setSelection(Selection::rectangle(
      CellRect{0, 0, document.animation().width() - 1, document.animation().height() - 1}));
  m_context.rebuild();
}

void SelectionCommands::deselect() {
  m_context.state.document().setSelection({});
  m_context.rebuild();
}

void SelectionCommands::clearSelection() {
  DocumentState& document = m_context.state.document();
  if (!hasSelection() || (!document.floatingPiece() && refused())) return;
  // An empty cel has nothing to clear.
  if (!document.floatingPiece() && !document.currentCel()) return;
  // Cells are cleared by lifting them and throwing the piece away. A piece already afloat, such as
  // a pasted one, goes the same way.
  if (document.liftSelection()) document.discardFloating();
  m_context.rebuild();
}

template <typename Change>
void SelectionCommands::changeSelectedCells(Change&& change) {
  DocumentState& document = m_context.state.document();
  if (!hasSelection()) return;
  // Must be read before the lift, after which a piece is afloat in either case and the two could
  // not be told apart.
  const bool floated = document.floatingPiece() != nullptr;
  if (!floated && refused()) return;
  if (!document.liftSelection()) return;
  document.changeFloatingPiece(change);
  // The selection's own cells are put down again at once: one history entry. A floating piece
  // stays afloat, the change part of its entry.
  if (!floated) document.commitFloating();
  m_context.rebuild();
}

void SelectionCommands::flipHorizontal() {
  changeSelectedCells([](FloatingPiece& piece) { piece.flipHorizontal(); });
}

void SelectionCommands::flipVertical() {
  changeSelectedCells([](FloatingPiece& piece) { piece.flipVertical(); });
}

void SelectionCommands::rotateClockwise() {
  changeSelectedCells([](FloatingPiece& piece) { piece.rotateClockwise(); });
}

void SelectionCommands::rotateCounterclockwise() {
  changeSelectedCells([](FloatingPiece& piece) { piece.rotateCounterclockwise(); });
}

// Leaves the document as it is, so it does not ask refused, and a layer that takes no changes can
// still be copied from.
void SelectionCommands::copy() {
  const DocumentState& document = m_context.state.document();
  if (!hasSelection()) return;
  std::unique_ptr<QMimeData> data;
  // While a piece floats, its own cells and present position are copied rather than those of the
  // cel beneath. The position goes along so that paste can put the cells back there.
  if (const FloatingPiece* piece = document.floatingPiece()) {
    data = clipboardData(piece->cells(), QPoint(piece->origin().col, piece->origin().row));
  } else {
    const Selection& selection = document.selection();
    // An empty cel's cells are all 0.
    const PixelData blank(document.animation().width(), document.animation().height());
    const PixelData* cel = document.currentCel();
    data = clipboardData(FloatingPiece::cellsUnder(cel ? *cel : blank, selection),
                         QPoint(selection.bounds().left, selection.bounds().top));
  }
  // The clipboard takes ownership of the data, so the pointer is released to it.
  QGuiApplication::clipboard()->setMimeData(data.release());
}

void SelectionCommands::cut() {
  if (!hasSelection()) return;
  // Copied first, because clearing takes the cells away. If the layer refuses the change, the
  // cells are on the clipboard and the layer keeps them.
  copy();
  clearSelection();
}

void SelectionCommands::paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Three outcomes: nothing usable, a piece, or a text saying why the content is refused. A null
  // clipboard content counts as the first.
  std::variant<std::monostate, ClipboardPiece, QString> taken =
      data ? pieceFromClipboard(*data) : std::variant<std::monostate, ClipboardPiece, QString>();
  if (std::holds_alternative<std::monostate>(taken)) {
    m_context.showSnack(QStringLiteral("Nothing to paste"));
    return;
  }
  if (const QString* refusal = std::get_if<QString>(&taken)) {
    m_context.showSnack(*refusal);
    return;
  }
  // Asked after the clipboard has been read, so with nothing to paste the user hears that and not
  // about the layer.
  if (refused()) return;
  // The origin is chosen in order: the position carried with the cells, the visible top left if a
  // source for it was set, else a default Cell. The cells themselves are moved out of taken, which
  // is not used afterwards.
  ClipboardPiece& piece = std::get<ClipboardPiece>(taken);
  // Cells copied here go back where they came from; a picture from elsewhere comes in at the
  // top left of what is in sight.
  const Cell origin = piece.origin       ? Cell{piece.origin->x(), piece.origin->y()}
                      : m_visibleTopLeft ? m_visibleTopLeft()
                                         : Cell{};
  m_context.state.document().floatPiece(FloatingPiece(std::move(piece.cells), origin));
  // A drag then moves the piece; a painting tool would put it down at its first stroke.
  if (!m_context.state.tools().current().selects())
    m_context.state.tools().select(CommandId::SelectRectangleSelect);
  m_context.rebuild();
}

}  // namespace mosalint
