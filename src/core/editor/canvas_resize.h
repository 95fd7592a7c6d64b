#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

#include "core/editor/command.h"
#include "core/model/canvas_anchor.h"

namespace mosalint {

/// Gives the document a new canvas size, for every frame and every layer's cel: the old cell
/// (col, row) moves to (col + offset.col, row + offset.row), cells that come from outside the old
/// canvas are 0, and empty cels stay empty. One history entry. The grids it replaces are kept in
/// the entry, never copied, and come back on undo (so the history's older strokes find them
/// again); the new ones come back on redo. A cel that came into being between (a frame added
/// since) is moved to the size the other way.
class CanvasResize final : public CommandOfKind<Document::Part::Frames, true, true> {
 public:
  static constexpr int kMaxSide = 2048;

  CanvasResize(int width, int height, Cell offset);

  /// False, with nothing changed, for a side outside 1..2048 or a change that moves no cell.
  bool apply(Document& document) override;
  bool undo(Document& document) override;
  bool redo(Document& document) override;
  /// The cells of the grids the first apply replaced, which the entry holds while applied.
  std::size_t memoryBytes() const override { return m_bytes; }

 private:
  void change(Document& document, int width, int height, Cell offset);

  int m_width;
  int m_height;
  Cell m_offset;
  int m_oldWidth = 0;
  int m_oldHeight = 0;
  // The grids (null for an empty cel) of the size the document does not have now, by frame and
  // layer.
  std::map<std::pair<FrameKey, LayerKey>, std::shared_ptr<PixelData>> m_held;
  std::size_t m_bytes = 0;
};

/// The change of the document's canvas to width x height anchored at anchor; its apply refuses a
/// side outside 1..2048 and the same size.
std::unique_ptr<Command> resizeCanvas(const Document& document, int width, int height,
                                      CanvasAnchor anchor);

/// The change of the document's canvas to area (within the canvas; cells outside are dropped):
/// its top-left cell becomes the canvas's. Its apply refuses an area with no cell of the canvas
/// and the whole canvas.
std::unique_ptr<Command> cropCanvas(const Document& document, CellArea area);

}  // namespace mosalint
