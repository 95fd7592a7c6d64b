#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/editor/command.h"

namespace mosalint {

/// Every cell of one exact colour (all 32 bits) made another, in one frame or in every frame:
/// one history entry. It keeps which cells it changed, one bit a cell of each grid it changed,
/// and finds those grids again by identity; a grid that has gone since is left out.
class ReplaceColor final : public Command {
 public:
  /// In the frame at frameIndex, or in every frame when there is none.
  ReplaceColor(std::uint32_t from, std::uint32_t to, std::optional<int> frameIndex);

  /// Refused when the colours are the same or no cell has from (or the frame does not exist).
  bool apply(Document& document) override;
  bool undo(Document& document) override { return paint(document, m_from); }
  bool redo(Document& document) override { return paint(document, m_to); }

  Document::Part part() const override { return Document::Part::Frames; }
  bool recorded() const override { return true; }
  bool marksUnsaved() const override { return true; }
  std::size_t memoryBytes() const override;
  std::optional<FrameKey> frame() const override { return m_frame; }

  /// How many cells apply changed.
  std::uint64_t changedCells() const { return m_changedCells; }

 private:
  struct ChangedGrid {
    std::uint64_t grid = 0;
    std::vector<std::uint64_t> cells;  // bit i: cell i was changed
  };

  // Writes color into the changed cells of every grid that still exists; false when none does.
  bool paint(Document& document, std::uint32_t color) const;

  std::uint32_t m_from;
  std::uint32_t m_to;
  std::optional<int> m_frameIndex;
  std::optional<FrameKey> m_frame;
  std::vector<ChangedGrid> m_changed;
  std::uint64_t m_changedCells = 0;
};

}  // namespace mosalint
