#pragma once

#include <cstdint>
#include <vector>

#include "core/editor/command.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// A stroke's history entry: a copy of a frame's cells as they were before the stroke, keyed by
/// the frame's grid. The tool changes the grid afterwards, cell by cell, so apply changes
/// nothing; undo and redo exchange the copy's cell buffer with the grid's, which costs no copy.
class StrokeCommand final : public CommandOfKind<Document::Part::Cells, true, true> {
 public:
  /// Copies grid's cells, into spare when it already has room for them (the memory of an entry
  /// the history has just dropped: no fresh pages to fault in).
  explicit StrokeCommand(const PixelData& grid, std::vector<std::uint32_t> spare = {});

  bool apply(Document&) override { return true; }
  bool undo(Document& document) override { return exchange(document); }
  bool redo(Document& document) override { return exchange(document); }

  std::size_t memoryBytes() const override;
  std::optional<FrameKey> frame() const override { return m_frame; }

  /// Hands the copy's cell buffer over; the command is spent.
  std::vector<std::uint32_t> takeCells() && { return std::move(m_cells.pixels()); }

 private:
  bool exchange(Document& document);

  FrameKey m_frame;
  PixelData m_cells;
};

}  // namespace mosalint
