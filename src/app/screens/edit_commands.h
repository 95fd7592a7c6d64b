#pragma once

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"
#include "core/model/cell.h"

namespace mosalint {

class ColorCommands;

/// The edit path from the canvas's stroke and cell events to the current tool, with one undo
/// entry per stroke; undo, redo and tool selection.
class EditCommands {
 public:
  /// An eyedropper pick goes through colors' colour-chosen action.
  EditCommands(CommandContext& context, ColorCommands& colors);

  void addTo(CommandRegistry& registry);

  // Canvas events. A stroke that may not paint on the current layer (locked or hidden) says why
  // in a snack as it starts, and changes nothing.
  void onStrokeStart(Cell press);
  void onCellTap(Cell cell);
  void onCellDrag(Cell cell);
  /// Also ends a stroke in progress when another document replaces the one it was drawn on.
  void onStrokeEnd();

  bool canUndo() const { return m_context.state.document().history().canUndo(); }
  bool canRedo() const { return m_context.state.document().history().canRedo(); }
  void undo();
  void redo();

  void selectTool(CommandId command);

  /// Cells take pointer input unless the pan tool is current or the frames are playing.
  bool canvasInputOn() const;

 private:
  void onCell(CellEvent event, Cell cell);

  CommandContext& m_context;
  ColorCommands& m_colors;
};

}  // namespace mosalint
