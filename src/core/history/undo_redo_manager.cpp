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

std::optional<HistoryEntry> UndoRedoManager::moveTop(std::vector<HistoryEntry>& from,
                                                     std::vector<HistoryEntry>& to,
                                                     const FrameLookup& frameFor) {
  while (!from.empty()) {
    HistoryEntry entry = std::move(from.back());
    from.pop_back();
    const PixelData* current = frameFor ? frameFor(entry.frameKey) : nullptr;
    if (current == nullptr) continue;  // its frame was deleted: the entry can never apply
    to.push_back({entry.frameKey, current->clone()});
    return entry;
  }
  return std::nullopt;
}

std::optional<HistoryEntry> UndoRedoManager::undo(const FrameLookup& frameFor) {
  return moveTop(m_undoStack, m_redoStack, frameFor);
}

std::optional<HistoryEntry> UndoRedoManager::redo(const FrameLookup& frameFor) {
  return moveTop(m_redoStack, m_undoStack, frameFor);
}

int UndoRedoManager::calculateMaxHistory(int width, int height) {
  const double bytes = static_cast<double>(width) * static_cast<double>(height) * 4.0;
  if (bytes <= 0) return kDefaultMaxHistory;
  const double n = std::floor(209715200.0 / bytes);
  return static_cast<int>(std::clamp(n, 5.0, 50.0));
}

}  // namespace mosalint
