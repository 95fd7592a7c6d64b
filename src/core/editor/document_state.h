#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/editor/command.h"
#include "core/editor/document.h"
#include "core/editor/undo_redo_manager.h"
#include "core/tools/base_tool.h"

namespace mosalint {

/// The open document with the frame being edited, its undo history and whether it changed since
/// it was created, loaded or saved. Every change goes through here: a command, a stroke's cell
/// event, an undo or a redo; so the rules of what marks the work unsaved live in one place
/// (changed). The frame index always names an existing frame.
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

  /// The grid of the current frame, read afresh at every use.
  const PixelData& currentPixelData() const {
    return m_document.animation().frame(m_frameIndex).pixelData();
  }
  std::shared_ptr<const PixelData> sharedCurrentPixelData() const {
    return m_document.animation().frame(m_frameIndex).sharedPixelData();
  }

  const UndoRedoManager& history() const { return m_history; }

  /// Applies command; a recorded one goes into the undo history. False, and nothing changed,
  /// when the document refused it.
  bool apply(std::unique_ptr<Command> command);

  // The stroke protocol, for the current tool on the current frame. The stroke is recorded for
  // undo at the first call of the step's recordUndo (the tool decides when); every cell event
  // marks the work unsaved, whatever the tool did.
  void beginStroke(BaseTool& tool, Cell press);
  StrokeEffect strokeCell(BaseTool& tool, CellEvent event, Cell cell, std::uint32_t color);
  void endStroke(BaseTool& tool);

  /// Takes back the newest recorded change whose frame still exists; that frame becomes
  /// current. False when there is nothing to undo. A stroke's grid stays the same object: its
  /// cell buffer is exchanged with the entry's, so views must rebuild straight after.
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

  /// Installs another document: frame 0, a new empty history sized for it, nothing unsaved, no
  /// file name.
  void replace(Document document);

 private:
  // The one place a change is noted: part is what changed in the document, if anything did.
  void changed(std::optional<Document::Part> part, bool marksUnsaved);
  bool showChange(const Command* command);

  Document m_document;
  int m_frameIndex = 0;
  UndoRedoManager m_history;
  bool m_hasUnsavedChanges = false;
  std::string m_fileName;
  // A stroke has begun and is not yet recorded for undo.
  bool m_strokePending = false;
};

}  // namespace mosalint
