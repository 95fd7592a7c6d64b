#include "core/history/undo_redo_manager.h"

#include <algorithm>
#include <cmath>

namespace mosalint {

UndoRedoManager::UndoRedoManager(int maxHistory) : m_maxHistory(std::max(maxHistory, 1)) {}

void UndoRedoManager::captureBeforeStroke(const PixelData& pixelData, FrameKey frameKey) {
  m_undoStack.push_back({frameKey, pixelData.clone()});
  if (static_cast<int>(m_undoStack.size()) > m_maxHistory) {
    m_undoStack.erase(m_undoStack.begin());
  }
  m_redoStack.clear();
}

std::optional<FrameKey> UndoRedoManager::moveTop(std::vector<HistoryEntry>& from,
                                                 std::vector<HistoryEntry>& to,
                                                 const FrameLookup& frameFor) {
  while (!from.empty()) {
    HistoryEntry& top = from.back();
    PixelData* current = frameFor ? frameFor(top.frameKey) : nullptr;
    // An entry whose frame was deleted (or that no longer fits it) can never apply again.
    if (current == nullptr || current->width() != top.pixels.width() ||
        current->height() != top.pixels.height()) {
      from.pop_back();
      continue;
    }
    // Moved across before anything changes: should the push fail, both stacks and the frame
    // stay as they were.
    to.push_back(std::move(top));
    from.pop_back();
    current->swapCells(to.back().pixels);
    return to.back().frameKey;
  }
  return std::nullopt;
}

std::optional<FrameKey> UndoRedoManager::undo(const FrameLookup& frameFor) {
  return moveTop(m_undoStack, m_redoStack, frameFor);
}

std::optional<FrameKey> UndoRedoManager::redo(const FrameLookup& frameFor) {
  return moveTop(m_redoStack, m_undoStack, frameFor);
}

int UndoRedoManager::calculateMaxHistory(int width, int height) {
  const double bytes = static_cast<double>(width) * static_cast<double>(height) * 4.0;
  if (bytes <= 0) return kDefaultMaxHistory;
  const double n = std::floor(209715200.0 / bytes);
  return static_cast<int>(std::clamp(n, 5.0, 50.0));
}

}  // namespace mosalint
