#pragma once

#include "core/editor/command.h"

// The changes of the frame list. They mark the work unsaved but leave the undo history as it is
// (an entry of a deleted frame is dropped when undo reaches it); each says which frame is shown
// afterwards.
namespace mosalint {

using FrameListCommand = CommandOfKind<Document::Part::Frames, false, true>;

/// Appends a blank frame "Frame <n+1>" and shows it; refused at 40 frames.
class AddFrame final : public FrameListCommand {
 public:
  bool apply(Document& document) override;
  int frameAfterApply(const Document& document, int frameIndex) const override;
};

/// Inserts a copy named "<name> (copy)" after the frame and shows the copy; refused at 40 frames
/// or for an index that names no frame.
class DuplicateFrame final : public FrameListCommand {
 public:
  explicit DuplicateFrame(int index) : m_index(index) {}
  bool apply(Document& document) override;
  int frameAfterApply(const Document& document, int frameIndex) const override;

 private:
  int m_index;
};

/// Removes the frame and shows the one now at its place, or the new last one; refused for the
/// only frame or an index that names no frame.
class DeleteFrame final : public FrameListCommand {
 public:
  explicit DeleteFrame(int index) : m_index(index) {}
  bool apply(Document& document) override;
  int frameAfterApply(const Document& document, int frameIndex) const override;

 private:
  int m_index;
};

}  // namespace mosalint
