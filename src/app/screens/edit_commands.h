#pragma once

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"
#include "core/model/cell.h"
#include "core/tools/selection.h"
#include "core/tools/tool_options.h"

namespace mosalint {

class SettingsStore;

class ColorCommands;
class SelectionCommands;

/// The edit path from the canvas's stroke and cell events to the current tool, with one undo
/// entry per stroke; undo, redo, tool selection and the tools' options.
class EditCommands {
 public:
  /// An eyedropper pick goes through colors' colour-chosen action; the drags of a selecting tool
  /// go to selection.
  EditCommands(CommandContext& context, ColorCommands& colors, SelectionCommands& selection);

  void addTo(CommandRegistry& registry);

  // Canvas events. A stroke that may not paint on the current layer (locked or hidden) says why
  // in a snack as it starts, and changes nothing. A secondary stroke (the right button) paints
  // the secondary colour; constrained: the key that constrains shapes is held. mode: what a
  // selecting tool's drag does with the selection (the keys held at the press).
  void onStrokeStart(Cell press, bool secondary = false,
                     SelectionMode mode = SelectionMode::Replace);
  void onCellTap(Cell cell, bool constrained = false);
  void onCellDrag(Cell cell, bool constrained = false);
  /// The last pointer went up: a shape being dragged is painted.
  void onStrokeEnd();
  /// Ends a stroke in progress without finishing it, when the frame, the document or the canvas
  /// it was drawn on goes away; a shape being dragged is dropped. The caller rebuilds.
  void abandonStroke();
  /// Escape during a shape's drag: the shape is dropped; otherwise a floating piece goes back
  /// where it was lifted from, or else the selection is dropped.
  void cancelShape();
  bool isDraggingShape() const;

  /// New options for every tool, remembered for the next start.
  void setToolOptions(const ToolOptions& options);
  /// The options the last run chose (a first start's: the defaults), and their writing.
  static ToolOptions rememberedToolOptions(const SettingsStore& store);
  static void rememberToolOptions(SettingsStore& store, const ToolOptions& options);
  /// The brush one cell larger or smaller, within its range.
  void changeBrushSize(int by);

  /// A floating piece can always be taken back.
  bool canUndo() const {
    return m_context.state.document().history().canUndo() ||
           m_context.state.document().floatingPiece();
  }
  bool canRedo() const { return m_context.state.document().history().canRedo(); }
  void undo();
  void redo();

  void selectTool(CommandId command);

  /// Why a change of the current layer's cells is refused, as the snack says it.
  static QString refusalText(PaintRefusal refusal, const Layer& layer);

  /// Cells take pointer input unless the pan tool is current or the frames are playing.
  bool canvasInputOn() const;

 private:
  void onCell(CellEvent event, Cell cell, bool constrained);

  CommandContext& m_context;
  ColorCommands& m_colors;
  SelectionCommands& m_selection;
  bool m_secondaryStroke = false;
};

}  // namespace mosalint
