#pragma once

#include <cstdint>
#include <functional>

#include "app/screens/command_registry.h"
#include "app/screens/home_screen_state.h"

namespace mosalint {

/// The edit path from the canvas's stroke and cell events to the current tool, with one undo
/// entry per stroke; undo, redo and tool selection.
class EditCommands {
 public:
  /// onColorPicked is the colour-chosen action an eyedropper pick goes through.
  EditCommands(HomeScreenState& state, std::function<void(std::uint32_t)> onColorPicked,
               std::function<void()> rebuild);

  void addTo(CommandRegistry& registry);

  // Canvas events.
  void onStrokeStart(Cell press);
  void onCellTap(Cell cell);
  void onCellDrag(Cell cell);
  /// Also ends a stroke in progress when another document replaces the one it was drawn on.
  void onStrokeEnd();

  bool canUndo() const { return m_state.document().history().canUndo(); }
  bool canRedo() const { return m_state.document().history().canRedo(); }
  void undo();
  void redo();

  void selectTool(ToolId id);

  /// Cells take pointer input unless the pan tool is current or the frames are playing.
  bool canvasInputOn() const;

 private:
  void onCell(CellEvent event, Cell cell);

  HomeScreenState& m_state;
  std::function<void(std::uint32_t)> m_onColorPicked;
  std::function<void()> m_rebuild;
  // A stroke has begun and is not yet recorded for undo.
  bool m_strokePending = false;
};

}  // namespace mosalint
