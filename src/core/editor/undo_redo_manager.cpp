#include "core/editor/undo_redo_manager.h"

#include <algorithm>
#include <cmath>

#include "core/editor/stroke_command.h"

namespace mosalint {

UndoRedoManager::UndoRedoManager(int maxHistory) : m_maxHistory(std::max(maxHistory, 1)) {}

void UndoRedoManager::captureBeforeStroke(const PixelData& pixelData) {
  clearRedo();
  // A full history drops its oldest entry for this one: its memory takes the copy.
  std::vector<std::uint32_t> spare;
  if (undoCount() >= m_maxHistory) {
    std::unique_ptr<Command> oldest = dropOldest();
    if (auto* stroke = dynamic_cast<StrokeCommand*>(oldest.get()))
      spare = std::move(*stroke).takeCells();
  }
  push(std::make_unique<StrokeCommand>(pixelData, std::move(spare)));
}

void UndoRedoManager::record(std::unique_ptr<Command> command) {
  clearRedo();
  // A change of the same gesture as the newest entry joins it; its memory figure stays.
  if (!m_undoStack.empty() && m_undoStack.back()->absorb(*command)) return;
  push(std::move(command));
}

void UndoRedoManager::push(std::unique_ptr<Command> command) {
  m_bytes += command->memoryBytes();
  m_undoStack.push_back(std::move(command));
  while (undoCount() > m_maxHistory || (m_bytes > kMaxBytes && undoCount() > 1))
    dropOldest();
}

std::unique_ptr<Command> UndoRedoManager::dropOldest() {
  std::unique_ptr<Command> oldest = std::move(m_undoStack.front());
  m_undoStack.erase(m_undoStack.begin());
  m_bytes -= oldest->memoryBytes();
  return oldest;
}

void UndoRedoManager::clearRedo() {
  for (const std::unique_ptr<Command>& command : m_redoStack)
    m_bytes -= command->memoryBytes();
  m_redoStack.clear();
}

const Command* UndoRedoManager::moveTop(Stack& from, Stack& to, Document& document, bool undo) {
  while (!from.empty()) {
    std::unique_ptr<Command> top = std::move(from.back());
    from.pop_back();
    // Made room for before anything changes: should the push fail, the entry is lost but the
    // document stays as it was.
    to.reserve(to.size() + 1);
    if (undo ? top->undo(document) : top->redo(document)) {
      to.push_back(std::move(top));
      return to.back().get();
    }
    // Its target has gone: it can never apply again.
    m_bytes -= top->memoryBytes();
  }
  return nullptr;
}

const Command* UndoRedoManager::undo(Document& document) {
  return moveTop(m_undoStack, m_redoStack, document, true);
}

const Command* UndoRedoManager::redo(Document& document) {
  return moveTop(m_redoStack, m_undoStack, document, false);
}

int UndoRedoManager::calculateMaxHistory(int width, int height) {
  const double bytes = static_cast<double>(width) * static_cast<double>(height) * 4.0;
  if (bytes <= 0) return kDefaultMaxHistory;
  const double n = std::floor(209715200.0 / bytes);
  return static_cast<int>(std::clamp(n, 5.0, 50.0));
}

}  // namespace mosalint
