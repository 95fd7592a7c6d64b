#pragma once

#include <memory>

#include "core/history/undo_redo_manager.h"
#include "core/model/animation_data.h"

namespace mosalint {

/// The open document with the frame being edited, its undo history and whether it changed since
/// it was created, loaded or saved. The frame index always names an existing frame.
class DocumentState {
 public:
  static constexpr int kInitialWidth = 16;
  static constexpr int kInitialHeight = 16;

  /// A blank 16x16 document of one frame, with an empty history sized for it.
  DocumentState();

  const AnimationData& animation() const { return m_animation; }
  int frameIndex() const { return m_frameIndex; }
  /// Makes another frame current; false and no change for an index that names no frame.
  bool selectFrame(int index);

  /// The grid of the current frame, read afresh at every use.
  PixelData& currentPixelData() { return m_animation.frame(m_frameIndex).pixelData(); }
  const PixelData& currentPixelData() const { return m_animation.frame(m_frameIndex).pixelData(); }
  std::shared_ptr<const PixelData> sharedCurrentPixelData() const {
    return m_animation.frame(m_frameIndex).sharedPixelData();
  }

  const UndoRedoManager& history() const { return m_history; }
  /// Records the current frame's grid before a stroke changes it.
  void captureBeforeStroke();
  /// Restores the newest undo entry into the frame it was taken from, which becomes current;
  /// false when there is nothing to undo. The grid stays the same object: its cell buffer is
  /// exchanged with the entry's, so views must rebuild straight after.
  bool undo();
  /// The same for the newest redo entry.
  bool redo();

  bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
  void markChanged() { m_hasUnsavedChanges = true; }
  void markSaved() { m_hasUnsavedChanges = false; }

  /// Installs another document: frame 0, a new empty history sized for it, nothing unsaved.
  void replace(AnimationData animation);

  // Frame commands; each keeps the frame index on an existing frame and returns whether the
  // document accepted it.
  bool addFrame();
  bool duplicateFrame(int index);
  bool removeFrame(int index);
  /// The playback rate; not an edit of the frames, so nothing is marked unsaved.
  void setFrameRate(int frameRate) { m_animation.setFrameRate(frameRate); }

 private:
  bool showRestoredFrame(std::optional<FrameKey> frameKey);
  UndoRedoManager::FrameLookup frameLookup();

  AnimationData m_animation;
  int m_frameIndex = 0;
  UndoRedoManager m_history;
  bool m_hasUnsavedChanges = false;
};

}  // namespace mosalint
