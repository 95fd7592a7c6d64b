#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/editor/document.h"

namespace mosalint {

/// One change of the document, applied through DocumentState. A command names what it changes by
/// identity, never by pointer: the history outlives frames, layers and their grids.
///
/// Two rules tell the kinds apart: whether the command goes into the undo history (strokes and
/// the edits that come after them) and whether it marks the work unsaved (everything but the
/// settings a project file merely remembers: the frame rate, the recent and checkerboard colours).
class Command {
 public:
  virtual ~Command() = default;

  /// Makes the change; false, with nothing changed, when the document refuses it.
  virtual bool apply(Document& document) = 0;
  /// Takes the change back (recorded commands); false, with nothing changed, when what it
  /// changed no longer exists in the document.
  virtual bool undo(Document&) { return false; }
  /// Makes the change again after undo; false as for undo.
  virtual bool redo(Document& document) { return apply(document); }

  /// What the change touches, for the views that compare revisions.
  virtual Document::Part part() const = 0;
  virtual bool recorded() const = 0;
  virtual bool marksUnsaved() const = 0;

  /// The bytes the command keeps while it is in the history.
  virtual std::size_t memoryBytes() const { return 0; }
  /// The id() of the cel's grid it changed, whose frame and layer undo and redo make current;
  /// nothing for changes of more than one cel.
  virtual std::optional<std::uint64_t> cel() const { return std::nullopt; }
  /// The frame it changed, which undo and redo make current when cel() names no grid of the
  /// document (a stroke that made a cel's grid, undone).
  virtual std::optional<FrameKey> frame() const { return std::nullopt; }
  /// The layer it changed, which undo and redo make current.
  virtual std::optional<LayerKey> layer() const { return std::nullopt; }
  /// The frame to show once apply has changed document, given the one shown before.
  virtual int frameAfterApply(const Document&, int frameIndex) const { return frameIndex; }
  /// The layer to edit once apply has changed document, given the one edited before.
  virtual int layerAfterApply(const Document&, int layerIndex) const { return layerIndex; }
  /// Takes in next, a change of the same gesture that follows this one at the top of the history
  /// (an opacity slider's drag): this entry then takes both back at once. False for any other.
  virtual bool absorb(const Command&) { return false; }
};

/// A command of a kind whose rules are fixed: what it touches, whether it is recorded for undo
/// and whether it marks the work unsaved.
template <Document::Part kPart, bool kRecorded, bool kMarksUnsaved>
class CommandOfKind : public Command {
 public:
  Document::Part part() const override { return kPart; }
  bool recorded() const override { return kRecorded; }
  bool marksUnsaved() const override { return kMarksUnsaved; }
};

}  // namespace mosalint
