#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/editor/command.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// The undo and redo stacks of one document's recorded commands, bounded in number (the bound
/// the editor derives from the canvas size, so that stroke copies stay near 200 MiB) and in
/// bytes.
class UndoRedoManager {
 public:
  static constexpr int kDefaultMaxHistory = 50;
  /// The most memory both stacks keep together; the newest entry stays even when it alone is
  /// larger, so the last change can always be taken back.
  static constexpr std::size_t kMaxBytes = 209715200;

  explicit UndoRedoManager(int maxHistory = kDefaultMaxHistory);
  UndoRedoManager(UndoRedoManager&&) noexcept = default;
  UndoRedoManager& operator=(UndoRedoManager&&) noexcept = default;

  /// Records the grid's present cells before a stroke changes them; empties the redo stack.
  void captureBeforeStroke(const PixelData& pixelData);
  /// Records a command that has just been applied; empties the redo stack and drops the oldest
  /// entries beyond the bounds. A command the newest entry absorbs (the same gesture) joins it.
  void record(std::unique_ptr<Command> command);

  /// Takes back the newest command that still applies to document (entries whose frame was
  /// deleted are dropped on the way) and moves it onto the redo stack. Returns it, or null when
  /// no entry is left.
  const Command* undo(Document& document);
  /// The same in the other direction.
  const Command* redo(Document& document);

  bool canUndo() const { return !m_undoStack.empty(); }
  bool canRedo() const { return !m_redoStack.empty(); }
  int undoCount() const { return static_cast<int>(m_undoStack.size()); }
  int redoCount() const { return static_cast<int>(m_redoStack.size()); }
  int maxHistory() const { return m_maxHistory; }
  /// The bytes both stacks keep.
  std::size_t memoryBytes() const { return m_bytes; }

  /// The bound that keeps one history near 200 MiB of cells: floor(200 MiB / (w*h*4)),
  /// clamped to 5..50.
  static int calculateMaxHistory(int width, int height);

 private:
  using Stack = std::vector<std::unique_ptr<Command>>;

  const Command* moveTop(Stack& from, Stack& to, Document& document, bool undo);
  void push(std::unique_ptr<Command> command);
  std::unique_ptr<Command> dropOldest();
  void clearRedo();

  // Oldest first, newest last.
  Stack m_undoStack;
  Stack m_redoStack;
  int m_maxHistory;
  std::size_t m_bytes = 0;
};

}  // namespace mosalint
