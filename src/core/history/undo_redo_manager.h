#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/model/pixel_data.h"

namespace mosalint {

/// Identifies the frame a history entry belongs to; the editor uses the frame grid's id().
using FrameKey = std::uint64_t;

/// A copy of a frame's cells together with the frame it was taken from.
struct HistoryEntry {
  FrameKey frameKey;
  PixelData pixels;
};

/// Bounded undo and redo stacks of whole-grid copies.
class UndoRedoManager {
 public:
  static constexpr int kDefaultMaxHistory = 50;

  /// Finds the present grid of a frame, or nullptr when the frame no longer exists.
  using FrameLookup = std::function<PixelData*(FrameKey)>;

  explicit UndoRedoManager(int maxHistory = kDefaultMaxHistory);

  /// Records the grid's present cells before a change; empties the redo stack.
  void captureBeforeStroke(const PixelData& pixelData, FrameKey frameKey);

  /// Takes the newest undo entry whose frame still exists (entries of missing frames are
  /// dropped on the way) and exchanges its cells with that frame's grid, which stays the same
  /// object with a higher revision; the entry, now holding the cells the frame had, goes onto
  /// the redo stack. Returns the key of the restored frame; nothing when no entry is left.
  std::optional<FrameKey> undo(const FrameLookup& frameFor);
  /// The same in the other direction.
  std::optional<FrameKey> redo(const FrameLookup& frameFor);

  bool canUndo() const { return !m_undoStack.empty(); }
  bool canRedo() const { return !m_redoStack.empty(); }
  int undoCount() const { return static_cast<int>(m_undoStack.size()); }
  int redoCount() const { return static_cast<int>(m_redoStack.size()); }
  int maxHistory() const { return m_maxHistory; }

  /// The bound that keeps one history near 200 MiB of cells: floor(200 MiB / (w*h*4)),
  /// clamped to 5..50.
  static int calculateMaxHistory(int width, int height);

 private:
  static std::optional<FrameKey> moveTop(std::vector<HistoryEntry>& from,
                                         std::vector<HistoryEntry>& to,
                                         const FrameLookup& frameFor);

  // Oldest first, newest last.
  std::vector<HistoryEntry> m_undoStack;
  std::vector<HistoryEntry> m_redoStack;
  int m_maxHistory;
};

}  // namespace mosalint
