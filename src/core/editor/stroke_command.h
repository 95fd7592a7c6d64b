#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/editor/command.h"
#include "core/model/pixel_data.h"

namespace mosalint {

/// A stroke's history entry, keyed by the grid of the cel it painted. The tool changes the grid
/// afterwards, cell by cell, so apply changes nothing.
///
/// A stroke on a cel that had a grid keeps a copy of its cells as they were before; undo and redo
/// exchange the copy's cell buffer with the grid's, which costs no copy. A stroke that began on
/// an empty cel put a new grid there: undo takes that grid out again (the cel is empty) and keeps
/// it, redo puts it back, so no copy is made at all.
class StrokeCommand final : public CommandOfKind<Document::Part::Cells, true, true> {
 public:
  /// Copies grid's cells, into spare when it already has room for them (the memory of an entry
  /// the history has just dropped: no fresh pages to fault in).
  explicit StrokeCommand(const PixelData& grid, std::vector<std::uint32_t> spare = {});
  /// The stroke that put grid into the empty cel of frame and layer.
  StrokeCommand(FrameKey frame, LayerKey layer, std::shared_ptr<PixelData> grid);

  bool apply(Document&) override { return true; }
  bool undo(Document& document) override;
  bool redo(Document& document) override;

  std::size_t memoryBytes() const override;
  std::optional<std::uint64_t> cel() const override { return m_gridId; }
  std::optional<FrameKey> frame() const override {
    return m_madeCel ? std::optional(m_frame) : std::nullopt;
  }
  std::optional<LayerKey> layer() const override {
    return m_madeCel ? std::optional(m_layer) : std::nullopt;
  }

  /// Hands the copy's cell buffer over; the command is spent.
  std::vector<std::uint32_t> takeCells() && { return std::move(m_cells.pixels()); }

 private:
  bool exchange(Document& document);

  std::uint64_t m_gridId;
  // A stroke on a grid: the cells before it (or after it, while undone).
  PixelData m_cells;
  // A stroke on an empty cel: where its grid goes, and the grid while the stroke is undone.
  FrameKey m_frame = 0;
  LayerKey m_layer = 0;
  std::shared_ptr<PixelData> m_newGrid;
  bool m_madeCel = false;
  int m_madeCelCells = 0;
};

}  // namespace mosalint
