/*
 * Keeps the open animation, the index of its current frame, its undo history and the unsaved flag
 * in step with each other. Strokes are recorded under the id of the grid they change, and undo and
 * redo find the frame again by that id, not by its index.
 */
#include "app/screens/document_state.h"

#include <algorithm>

namespace mosalint {

DocumentState::DocumentState()
    : m_animation(AnimationData::empty(kInitialWidth, kInitialHeight)),
      m_history(UndoRedoManager::calculateMaxHistory(kInitialWidth, kInitialHeight)) {}

bool DocumentState::selectFrame(int index) {
  if (index < 0 || index >= m_animation.frameCount()) return false;
  m_frameIndex = index;
  return true;
}

void DocumentState::captureBeforeStroke() {
  const PixelData& grid = currentPixelData();
  // The id is the key that frameLookup and showRestoredFrame later turn back into a frame.
  m_history.captureBeforeStroke(grid, grid.id());
}

UndoRedoManager::FrameLookup DocumentState::frameLookup() {
  return [this](FrameKey key) -> PixelData* {
    const int index = m_animation.indexOfGrid(key);
    // A null answer tells the history that no frame holds this grid any more, for example after
    // its frame was removed.
    return index < 0 ? nullptr : &m_animation.frame(index).pixelData();
  };
}

bool DocumentState::undo() {
  return showRestoredFrame(m_history.undo(frameLookup()));
}

bool DocumentState::redo() {
  return showRestoredFrame(m_history.redo(frameLookup()));
}

bool DocumentState::showRestoredFrame(std::optional<FrameKey> frameKey) {
  if (!frameKey) return false;
  // The history has put the cells back into the frame they were taken from; it becomes the
  // current frame.
  const int index = m_animation.indexOfGrid(*frameKey);
  if (index < 0) return false;
  m_frameIndex = index;
  m_hasUnsavedChanges = true;
  return true;
}

void DocumentState::replace(AnimationData animation) {
  // Built before the move below, because the size is read from animation, which must not be relied
  // on once it has been moved from.
  m_history =
      UndoRedoManager(UndoRedoManager::calculateMaxHistory(animation.width(), animation.height()));
  m_animation = std::move(animation);
  m_frameIndex = 0;
  m_hasUnsavedChanges = false;
}

bool DocumentState::addFrame() {
  return m_animation.addFrame();
}

bool DocumentState::duplicateFrame(int index) {
  return m_animation.duplicateFrame(index);
}

bool DocumentState::removeFrame(int index) {
  if (!m_animation.removeFrame(index)) return false;
  // Brings an index past the end back to the last frame: with frame 2 of three current, a removal
  // leaves two frames and gives min(2, 1) = 1.
  m_frameIndex = std::min(m_frameIndex, m_animation.frameCount() - 1);
  return true;
}

}  // namespace mosalint
