#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/editor/command.h"
#include "core/editor/document.h"
#include "core/editor/stroke_command.h"
#include "core/editor/undo_redo_manager.h"
#include "core/image/frame_picture.h"
#include "core/tools/base_tool.h"
#include "core/tools/floating_piece.h"
#include "core/tools/selection.h"

namespace mosalint {

/// Why a painting tool may not paint on the layer being edited.
enum class PaintRefusal { None, LayerLocked, LayerHidden };

/// The open document with the frame and the layer being edited, its undo history and whether it
/// changed since it was created, loaded or saved. Every change goes through here: a command, a
/// stroke's cell event, an undo or a redo; so the rules of what marks the work unsaved live in
/// one place (changed). The frame and layer indexes always name an existing frame and layer.
class DocumentState {
 public:
  /// A blank 16x16 document of one frame, with an empty history sized for it.
  DocumentState();

  const Document& document() const { return m_document; }
  const AnimationData& animation() const { return m_document.animation(); }
  const ColorState& colors() const { return m_document.colors(); }

  int frameIndex() const { return m_frameIndex; }
  /// Makes another frame current; false and no change for an index that names no frame.
  bool selectFrame(int index);

  /// The layer tools paint on, in every frame.
  int layerIndex() const { return m_layerIndex; }
  const Layer& currentLayer() const { return animation().layer(m_layerIndex); }
  /// Makes another layer current; false and no change for an index that names no layer.
  bool selectLayer(int index);

  /// The grid of the current layer's cel in the current frame, read afresh at every use; null
  /// while that cel is empty.
  const PixelData* currentCel() const { return animation().frame(m_frameIndex).cel(m_layerIndex); }
  std::shared_ptr<const PixelData> sharedCurrentCel() const {
    return animation().frame(m_frameIndex).sharedCel(m_layerIndex);
  }
  /// What the current frame shows: its visible layers.
  FramePicture currentPicture() const { return FramePicture::of(animation(), m_frameIndex); }

  const UndoRedoManager& history() const { return m_history; }

  /// Applies command; a recorded one goes into the undo history (or into the entry at its top
  /// that absorbs it). False, and nothing changed, when the document refused it.
  bool apply(std::unique_ptr<Command> command);

  /// Why tool may not paint on the current layer now, if it may not: a tool that paints refuses a
  /// locked or hidden layer.
  PaintRefusal paintRefusal(const BaseTool& tool) const;
  /// Why the current layer's cells may not be changed now, if they may not (locked or hidden).
  PaintRefusal layerRefusal() const;

  // The selection. Each frame and layer pair has its own; making one is no history entry. Its
  // cells can be lifted into a floating piece, which moves and turns over the cel until it is
  // put down: the lift, everything done to the piece and the putting down are one history entry.
  // A floating piece is put down before anything else changes the document, the current frame or
  // the current layer, or a painting tool starts a stroke; undo puts it back where it was lifted
  // from.

  /// The cells selected in the current frame and layer: where the floating piece lies while one
  /// floats; empty when nothing is selected.
  const Selection& selection() const;
  /// Makes selection that of the current frame and layer (clipped to the grid), after putting
  /// down a floating piece.
  void setSelection(Selection selection);
  /// Advances on every change of the selection or of the floating piece.
  std::uint64_t selectionRevision() const { return m_selectionRevision; }

  /// The floating piece; null when none floats.
  const FloatingPiece* floatingPiece() const { return m_floating ? &*m_floating : nullptr; }
  /// Lifts the selected cells of the current cel into a floating piece, their cells becoming 0;
  /// true when a piece floats afterwards (one already did, or the lift took place). False when
  /// nothing is selected or the layer refuses changes.
  bool liftSelection();
  /// Floats piece over the current cel (a paste), after putting down the one floating before. An
  /// empty cel gets a blank grid for it. False when the layer refuses changes.
  bool floatPiece(FloatingPiece piece);
  /// Changes the floating piece (moves and turns); false, without calling change, when none
  /// floats.
  template <typename Change>
  bool changeFloatingPiece(Change&& change) {
    if (!m_floating) return false;
    change(*m_floating);
    ++m_selectionRevision;
    return true;
  }
  /// Puts the floating piece down: its cells written into the cel where they lie on it, the
  /// history entry recorded, the selection where the piece lay. Nothing when none floats.
  void commitFloating();
  /// Puts the lifted cells back where they were lifted from, and a pasted piece goes; nothing is
  /// recorded.
  void cancelFloating();
  /// Forgets the floating piece's cells: those it was lifted from stay 0. One history entry; the
  /// selection stays where the piece lay.
  void discardFloating();

  // The stroke protocol, for the current tool on the current layer's cel of the current frame.
  // The stroke is recorded for undo at the first call of the step's recordUndo (the tool decides
  // when); every cell event marks the work unsaved, whatever the tool did. A painting tool on an
  // empty cel paints on a new grid, which becomes the cel's when the stroke is recorded. While
  // the tool may not paint (paintRefusal), beginStroke says why and the cell events change
  // nothing. constrained: the user holds the key that constrains shapes.
  PaintRefusal beginStroke(BaseTool& tool, Cell press);
  StrokeEffect strokeCell(BaseTool& tool, CellEvent event, Cell cell, std::uint32_t color,
                          bool constrained = false);
  /// The last pointer went up: the tool finishes the stroke (a shape is painted now, with the
  /// colour of its last cell event) and the stroke ends.
  StrokeEffect endStroke(BaseTool& tool);
  /// The stroke ends without finishing: a shape being dragged is dropped, the cells a freehand
  /// tool painted stay.
  void cancelStroke(BaseTool& tool);

  /// Takes back the newest recorded change whose frame, layer and grid still exist; its frame
  /// and layer become current. False when there is nothing to undo. A stroke's grid stays the
  /// same object: its cell buffer is exchanged with the entry's, so views must rebuild straight
  /// after.
  bool undo();
  /// The same for the newest undone change.
  bool redo();

  bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
  /// The document as it is now was written to a project file.
  void markSaved() { m_hasUnsavedChanges = false; }
  /// Marks the work unsaved although no change was applied: work recovered from a copy that no
  /// save wrote.
  void markUnsaved() { m_hasUnsavedChanges = true; }

  /// The name (UTF-8, no folder) of the project file the document was last loaded from or saved
  /// to; empty for a document that no file holds (new, imported, recovered).
  const std::string& fileName() const { return m_fileName; }
  void setFileName(std::string fileName) { m_fileName = std::move(fileName); }

  /// Installs another document: frame 0, its top layer, a new empty history sized for it,
  /// nothing unsaved, no file name.
  void replace(Document document);

 private:
  // The one place a change is noted: part is what changed in the document, if anything did.
  void changed(std::optional<Document::Part> part, bool marksUnsaved);
  // Runs one step of the current tool on the current frame's grid.
  template <typename Step>
  StrokeEffect onGrid(const BaseTool& tool, std::uint32_t color, bool constrained, Step&& step);
  bool showChange(const Command* command);
  // The grid of the current cel, made when it is empty, with the entry that takes the change of
  // its cells back; null when the layer refuses changes.
  PixelData* beginCelChange();
  void keyCurrentSelection();
  void keepIndexesInRange();

  Document m_document;
  int m_frameIndex = 0;
  int m_layerIndex = 0;
  UndoRedoManager m_history;
  bool m_hasUnsavedChanges = false;
  std::string m_fileName;
  // A stroke has begun and is not yet recorded for undo.
  bool m_strokePending = false;
  // The grid a stroke on an empty cel paints on, until it is recorded and becomes the cel's.
  std::shared_ptr<PixelData> m_newCel;
  // The colour of the stroke's last cell event, which a shape is finished with.
  std::uint32_t m_strokeColor = 0;
  // The selection and the frame and layer it belongs to.
  Selection m_selection;
  FrameKey m_selectionFrame = 0;
  LayerKey m_selectionLayer = 0;
  // The canvas's size when the selection was made: a selection of another size (the canvas
  // resized or cropped, or that undone) is no selection.
  int m_selectionWidth = 0;
  int m_selectionHeight = 0;
  std::uint64_t m_selectionRevision = 0;
  std::optional<FloatingPiece> m_floating;
  // The floating piece's history entry: the cel's cells before the lift or the paste.
  std::unique_ptr<StrokeCommand> m_floatingEntry;
};

}  // namespace mosalint
