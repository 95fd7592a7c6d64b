/*
 * Runs the editing of one document: commands, strokes, undo and redo, the selection and a floating
 * piece. Edits report through changed, which advances the revisions, marks the work unsaved and
 * drops a selection made for another canvas size. A stroke goes from beginStroke through
 * strokeCell to endStroke or cancelStroke, and m_strokePending lets it enter the history once. A
 * floating piece keeps its history entry in m_floatingEntry until it is settled, so commands,
 * redo, painting strokes and a switch of frame or layer put it down first.
 */
#include "core/editor/document_state.h"

#include <algorithm>

#include "core/editor/stroke_command.h"

namespace mosalint {

DocumentState::DocumentState()
    : m_history(UndoRedoManager::calculateMaxHistory(Document::kInitialWidth,
                                                     Document::kInitialHeight)) {}

bool DocumentState::selectFrame(int index) {
  if (index < 0 || index >= animation().frameCount()) return false;
  // Committed while m_frameIndex still names the old frame, because commitFloating keys the
  // selection by the current indexes. Selecting the same frame again leaves the piece floating.
  if (index != m_frameIndex) commitFloating();
  m_frameIndex = index;
  return true;
}

bool DocumentState::selectLayer(int index) {
  if (index < 0 || index >= animation().layerCount()) return false;
  if (index != m_layerIndex) commitFloating();
  m_layerIndex = index;
  return true;
}

// Without a part the revisions stay, yet the work can still be marked unsaved. A false
// marksUnsaved leaves the flag as it is and does not clear it.
void DocumentState::changed(std::optional<Document::Part> part, bool marksUnsaved) {
  if (part) m_document.noteChanged(*part);
  if (marksUnsaved) m_hasUnsavedChanges = true;
  // A canvas of a new size has no selection; those drawing it learn it.
  if (!m_selection.isEmpty() &&
      (animation().width() != m_selectionWidth || animation().height() != m_selectionHeight)) {
    m_selection = {};
    ++m_selectionRevision;
  }
}

// With three frames an index of 5 becomes 2. There must be at least one frame and one layer, since
// std::clamp is undefined for an upper bound of -1.
void DocumentState::keepIndexesInRange() {
  m_frameIndex = std::clamp(m_frameIndex, 0, animation().frameCount() - 1);
  m_layerIndex = std::clamp(m_layerIndex, 0, animation().layerCount() - 1);
}

bool DocumentState::apply(std::unique_ptr<Command> command) {
  commitFloating();
  if (!command->apply(m_document)) return false;
  m_frameIndex = command->frameAfterApply(m_document, m_frameIndex);
  m_layerIndex = command->layerAfterApply(m_document, m_layerIndex);
  keepIndexesInRange();
  changed(command->part(), command->marksUnsaved());
  // Recorded last: the move leaves command null, so its part and rules are read before.
  if (command->recorded()) m_history.record(std::move(command));
  return true;
}

PaintRefusal DocumentState::paintRefusal(const BaseTool& tool) const {
  return tool.paints() ? layerRefusal() : PaintRefusal::None;
}

// A layer both locked and hidden is reported as locked.
PaintRefusal DocumentState::layerRefusal() const {
  const Layer& layer = currentLayer();
  if (layer.locked()) return PaintRefusal::LayerLocked;
  if (!layer.visible()) return PaintRefusal::LayerHidden;
  return PaintRefusal::None;
}

PaintRefusal DocumentState::beginStroke(BaseTool& tool, Cell press) {
  // The stroke's history entry must come after the piece's.
  if (tool.paints()) commitFloating();
  // Set even when the layer refuses painting; onGrid checks again and returns before anything can
  // be recorded.
  m_strokePending = true;
  m_newCel.reset();
  tool.beginStroke(press);
  return paintRefusal(tool);
}

template <typename Step>
StrokeEffect DocumentState::onGrid(const BaseTool& tool, std::uint32_t color, bool constrained,
                                   Step&& step) {
  if (paintRefusal(tool) != PaintRefusal::None) return {};
  AnimationData& animation = m_document.mutableAnimation();
  AnimationFrame& frame = animation.frame(m_frameIndex);
  std::shared_ptr<PixelData> grid = frame.mutableSharedCel(m_layerIndex);
  // A tool that does not paint reads no cel: an empty one stays empty.
  static PixelData standIn(1, 1);
  if (!grid && tool.paints()) {
    // Kept out of the frame until recordUndo runs, and reused by the stroke's later events, so a
    // stroke that never records leaves the cel empty.
    if (!m_newCel) m_newCel = std::make_shared<PixelData>(animation.width(), animation.height());
    grid = m_newCel;
  }
  PixelData& target = grid ? *grid : standIn;
  const int layer = m_layerIndex;
  // Captures locals by reference, so a tool may call it during the step but must not keep it.
  const std::function<void()> recordUndo = [this, &frame, &grid, layer, &animation] {
    if (!m_strokePending) return;
    // Cleared before recording, so a drag over ten cells that asks ten times still makes one
    // entry.
    m_strokePending = false;
    if (grid && grid == m_newCel) {
      frame.replaceCel(layer, grid);
      m_history.record(std::make_unique<StrokeCommand>(frame.id(), animation.layer(layer).id(),
                                                       std::move(m_newCel)));
      m_newCel.reset();
    } else if (grid) {
      m_history.captureBeforeStroke(*grid);
    }
  };
  const std::int64_t before = target.revision();
  target.beginChanges();
  const std::function<std::uint32_t(Cell)> shown = [this](Cell at) {
    return currentPicture().cellAt(at.col, at.row);
  };
  const StrokeEffect effect = step(StrokeStep{target, color, recordUndo, shown, constrained});
  // Every cell event counts as an edit; the revision moves only when cells did.
  changed(target.revision() != before ? std::optional(Document::Part::Cells) : std::nullopt, true);
  return effect;
}

StrokeEffect DocumentState::strokeCell(BaseTool& tool, CellEvent event, Cell cell,
                                       std::uint32_t color, bool constrained) {
  // Kept for endStroke, which is given no colour of its own.
  m_strokeColor = color;
  return onGrid(tool, color, constrained,
                [&](const StrokeStep& step) { return tool.strokeCell(step, event, cell); });
}

StrokeEffect DocumentState::endStroke(BaseTool& tool) {
  StrokeEffect effect;
  // Only a tool that paints at the end counts as an edit here.
  if (tool.preview()) {
    effect = onGrid(tool, m_strokeColor, false,
                    [&](const StrokeStep& step) { return tool.finishStroke(step); });
  }
  cancelStroke(tool);
  return effect;
}

// Takes back no painted cells; it closes the stroke and lets go of a grid that never reached the
// frame.
void DocumentState::cancelStroke(BaseTool& tool) {
  m_strokePending = false;
  m_newCel.reset();
  tool.endStroke();
}

bool DocumentState::undo() {
  // The piece's entry is not in the history yet, so this undo cancels the piece and leaves the
  // recorded entries for the next one.
  if (m_floating) {
    cancelFloating();
    return true;
  }
  return showChange(m_history.undo(m_document));
}

bool DocumentState::redo() {
  commitFloating();
  return showChange(m_history.redo(m_document));
}

// Makes the place of an undone or redone change current. A null command changes nothing, and a
// frame or layer that is gone gives a negative index, which keeps the current one.
bool DocumentState::showChange(const Command* command) {
  if (!command) return false;
  const std::optional<std::uint64_t> cel = command->cel();
  const std::optional<AnimationData::CelPlace> place =
      cel ? animation().findCel(*cel) : std::nullopt;
  if (place) {
    m_frameIndex = place->frame;
    m_layerIndex = place->layer;
  } else if (const std::optional<FrameKey> frame = command->frame()) {
    const int index = animation().indexOfFrame(*frame);
    if (index >= 0) m_frameIndex = index;
  }
  if (const std::optional<LayerKey> layer = command->layer(); layer && !place) {
    const int index = animation().indexOfLayer(*layer);
    if (index >= 0) m_layerIndex = index;
  }
  keepIndexesInRange();
  changed(command->part(), true);
  return true;
}

void DocumentState::replace(Document document) {
  // Sized before document is moved from. The old entries go too, as they name frames and grids of
  // the document being replaced.
  m_history =
      UndoRedoManager(UndoRedoManager::calculateMaxHistory(document.width(), document.height()));
  m_document = std::move(document);
  m_frameIndex = 0;
  m_layerIndex = animation().layerCount() - 1;
  m_hasUnsavedChanges = false;
  m_fileName.clear();
  m_strokePending = false;
  m_newCel.reset();
  m_floating.reset();
  m_floatingEntry.reset();
  m_selection = {};
  ++m_selectionRevision;
}

// A stored selection counts only on the frame, layer and canvas size it was keyed to. It is hidden
// elsewhere, not cleared, so returning to that frame and layer shows it again.
const Selection& DocumentState::selection() const {
  static const Selection none;
  if (m_floating) return m_floating->selection();
  const AnimationData& frames = animation();
  if (m_selectionFrame != frames.frame(m_frameIndex).id() ||
      m_selectionLayer != frames.layer(m_layerIndex).id() || m_selectionWidth != frames.width() ||
      m_selectionHeight != frames.height()) {
    return none;
  }
  return m_selection;
}

void DocumentState::keyCurrentSelection() {
  m_selectionFrame = animation().frame(m_frameIndex).id();
  m_selectionLayer = animation().layer(m_layerIndex).id();
  m_selectionWidth = animation().width();
  m_selectionHeight = animation().height();
  ++m_selectionRevision;
}

void DocumentState::setSelection(Selection selection) {
  commitFloating();
  m_selection = selection.clipped(animation().width(), animation().height());
  keyCurrentSelection();
}

// Readies the current cel for a floating piece, or returns null with nothing changed when the
// layer refuses. The entry for an existing grid is made before the caller touches its cells; an
// empty cel first gets a blank grid in the frame.
PixelData* DocumentState::beginCelChange() {
  if (layerRefusal() != PaintRefusal::None) return nullptr;
  AnimationData& frames = m_document.mutableAnimation();
  AnimationFrame& frame = frames.frame(m_frameIndex);
  std::shared_ptr<PixelData> grid = frame.mutableSharedCel(m_layerIndex);
  if (grid) {
    m_floatingEntry = std::make_unique<StrokeCommand>(*grid);
  } else {
    grid = std::make_shared<PixelData>(frames.width(), frames.height());
    frame.replaceCel(m_layerIndex, grid);
    m_floatingEntry =
        std::make_unique<StrokeCommand>(frame.id(), frames.layer(m_layerIndex).id(), grid);
  }
  return grid.get();
}

bool DocumentState::liftSelection() {
  if (m_floating) return true;
  const Selection& selected = selection();
  // A refusing layer is the one case where beginCelChange returns null, so its result can be
  // dereferenced below.
  if (selected.isEmpty() || layerRefusal() != PaintRefusal::None || !currentCel()) return false;
  const Selection lifted = selected;
  PixelData* grid = beginCelChange();
  m_floating = FloatingPiece::lift(*grid, lifted);
  ++m_selectionRevision;
  changed(Document::Part::Cells, true);
  return true;
}

bool DocumentState::floatPiece(FloatingPiece piece) {
  // m_floatingEntry holds one entry at a time, so an earlier piece is settled first.
  commitFloating();
  if (piece.isEmpty() || !beginCelChange()) return false;
  m_floating = std::move(piece);
  keyCurrentSelection();
  // A cel made for the piece changes what the frame holds.
  changed(Document::Part::Cells, true);
  return true;
}

void DocumentState::commitFloating() {
  if (!m_floating) return;
  // The grid is found by id, wherever it is now. If it is gone no cells are put down, but the
  // entry is still recorded.
  const std::optional<std::uint64_t> gridId = m_floatingEntry->cel();
  const std::optional<AnimationData::CelPlace> place =
      gridId ? animation().findCel(*gridId) : std::nullopt;
  if (place)
    m_floating->putDown(*m_document.mutableAnimation().frame(place->frame).cel(place->layer));
  m_selection = m_floating->selection().clipped(animation().width(), animation().height());
  m_floating.reset();
  m_history.record(std::move(m_floatingEntry));
  keyCurrentSelection();
  changed(Document::Part::Cells, true);
}

void DocumentState::cancelFloating() {
  if (!m_floating) return;
  // Undone directly, since the entry never entered the history. Frames is noted below because this
  // may take away a cel made for the piece.
  m_floatingEntry->undo(m_document);
  m_floatingEntry.reset();
  m_floating.reset();
  ++m_selectionRevision;
  changed(Document::Part::Frames, false);
}

// Ends like commitFloating but without putDown: the cel stays as it was under the piece, and the
// recorded entry lets undo take that back.
void DocumentState::discardFloating() {
  if (!m_floating) return;
  m_selection = m_floating->selection().clipped(animation().width(), animation().height());
  m_floating.reset();
  m_history.record(std::move(m_floatingEntry));
  keyCurrentSelection();
  changed(Document::Part::Cells, true);
}

}  // namespace mosalint
