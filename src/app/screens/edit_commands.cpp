/*
 * Turns the canvas's pointer events into strokes on the document, and carries undo, redo, tool
 * choice and tool options. A stroke runs from onStrokeStart through taps and drags to onStrokeEnd,
 * or is cut short by abandonStroke or cancelShape; m_secondaryStroke, set at the press, decides
 * its colour throughout. Drags of a selecting tool are passed to the selection commands instead.
 * Methods that change what is shown rebuild the screen themselves, except abandonStroke, which
 * leaves that to its caller.
 */
#include "app/screens/edit_commands.h"

#include <utility>

#include "app/commands/tool_table.h"
#include "app/screens/color_commands.h"
#include "app/screens/selection_commands.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"

namespace mosalint {

EditCommands::EditCommands(CommandContext& context, ColorCommands& colors,
                           SelectionCommands& selection)
    : m_context(context), m_colors(colors), m_selection(selection) {}

void EditCommands::addTo(CommandRegistry& registry) {
  // Undo and redo with an empty history are no-ops rather than refusals: the keys stay live.
  registry.add(CommandId::Undo, [this] { undo(); });
  registry.add(CommandId::Redo, [this] { redo(); });
  for (const ToolInfo& tool : toolTable()) {
    // Copied so that the lambdas below hold the id itself and not a reference to the loop's entry.
    const CommandId command = tool.command;
    // There is no condition for running, so a tool can be chosen at any time; the last function
    // tells whether this tool is the current one.
    registry.add(
        command, [this, command] { selectTool(command); }, nullptr,
        [this, command] { return m_context.state.tools().currentId() == command; });
  }
  // Reads the size each time it is asked, so the two conditions below follow later changes of the
  // options.
  const auto brushSize = [this] { return m_context.state.tools().options().brushSize; };
  // This condition is what stops the size at its lower end: changeBrushSize adds the step without
  // a check of its own.
  registry.add(
      CommandId::SmallerBrush, [this] { changeBrushSize(-1); },
      [brushSize] { return brushSize() > ToolOptions::kMinBrushSize; });
  registry.add(
      CommandId::LargerBrush, [this] { changeBrushSize(+1); },
      [brushSize] { return brushSize() < ToolOptions::kMaxBrushSize; });
  // One command serves both a dragged shape and a selection, so it can run when either is there;
  // cancelShape decides which one it acts on.
  registry.add(
      CommandId::CancelShape, [this] { cancelShape(); },
      [this] { return isDraggingShape() || m_selection.hasSelection(); });
}

QString EditCommands::refusalText(PaintRefusal refusal, const Layer& layer) {
  const QString name = QString::fromStdString(layer.name());
  switch (refusal) {
    case PaintRefusal::LayerLocked:
      return QStringLiteral("Layer \"%1\" is locked. Unlock it to draw on it.").arg(name);
    case PaintRefusal::LayerHidden:
      return QStringLiteral("Layer \"%1\" is hidden. Show it to draw on it.").arg(name);
    case PaintRefusal::None:
      break;
  }
  return QString();
}

void EditCommands::onStrokeStart(Cell press, bool secondary, SelectionMode mode) {
  // Set at every press, before the branch for selecting tools. The end of a selection gesture does
  // not reset it, so the next press must.
  m_secondaryStroke = secondary;
  if (m_context.state.tools().current().selects()) {
    m_selection.beginGesture(press, mode);
    return;
  }
  DocumentState& document = m_context.state.document();
  const PaintRefusal refusal = document.beginStroke(m_context.state.tools().current(), press);
  if (refusal != PaintRefusal::None)
    m_context.showSnack(refusalText(refusal, document.currentLayer()));
}

void EditCommands::onCellTap(Cell cell, bool constrained) {
  // Asks whether a gesture is in progress, not which tool is current, so the event follows what
  // the press began.
  if (m_selection.inGesture()) return m_selection.tapGesture(cell);
  onCell(CellEvent::Tap, cell, constrained);
}

void EditCommands::onCellDrag(Cell cell, bool constrained) {
  if (m_selection.inGesture()) return m_selection.dragGesture(cell);
  onCell(CellEvent::Drag, cell, constrained);
}

void EditCommands::onCell(CellEvent event, Cell cell, bool constrained) {
  HomeScreenState& state = m_context.state;
  DocumentState& document = state.document();
  // Taken before strokeCell, which may change both this flag and the history. Comparing before and
  // after shows whether anything outside the canvas, such as the state of undo and redo, needs a
  // rebuild.
  const bool wasUnsaved = document.hasUnsavedChanges();
  const auto historyShown = [&document] {
    return std::pair(document.history().undoCount(), document.history().redoCount());
  };
  // Both counts are compared: a change from (3, 1) to (4, 0) leads to a rebuild even if the event
  // reports nothing painted.
  const auto historyBefore = historyShown();
  const StrokeEffect effect =
      document.strokeCell(state.tools().current(), event, cell,
                          state.tools().strokeColor(m_secondaryStroke), constrained);
  // The colour commands rebuild on their own, so a pick needs no rebuild here.
  if (effect.pickedColor) {
    // The right button picks into the secondary colour.
    if (m_secondaryStroke)
      m_colors.chooseSecondaryColor(*effect.pickedColor);
    else
      m_colors.chooseColor(*effect.pickedColor);
  } else if (effect.painted || effect.previewChanged || historyShown() != historyBefore ||
             !wasUnsaved) {
    // Otherwise nothing shown has changed (another event in a cell already drawn), and the
    // rebuild is skipped.
    m_context.rebuild();
  }
}

void EditCommands::onStrokeEnd() {
  if (m_selection.inGesture()) return m_selection.endGesture();
  const StrokeEffect effect =
      m_context.state.document().endStroke(m_context.state.tools().current());
  // Cleared only after endStroke; every press sets it anew in any case.
  m_secondaryStroke = false;
  if (effect.painted || effect.previewChanged) m_context.rebuild();
}

void EditCommands::abandonStroke() {
  // Called without asking inGesture first, as the caller wants whichever kind of stroke is in
  // progress ended.
  m_selection.endGesture();
  m_context.state.document().cancelStroke(m_context.state.tools().current());
  m_secondaryStroke = false;
}

bool EditCommands::isDraggingShape() const {
  // The current tool has a preview just while a shape is being dragged, so no separate flag is
  // kept.
  return m_context.state.tools().current().preview() != nullptr;
}

void EditCommands::cancelShape() {
  // With no shape in progress the command falls through to the selection, whose own cancel takes
  // care of the screen.
  if (!isDraggingShape()) {
    m_selection.cancel();
    return;
  }
  // The pointer stays down; the rest of its drag draws nothing.
  m_context.state.document().cancelStroke(m_context.state.tools().current());
  m_context.rebuild();
}

void EditCommands::setToolOptions(const ToolOptions& options) {
  ToolState& tools = m_context.state.tools();
  tools.setOptions(options);
  // The options are read back from the tool state, so what is remembered is what the tools hold,
  // not merely what was passed in.
  rememberToolOptions(m_context.settings, tools.options());
  m_context.rebuild();
}

ToolOptions EditCommands::rememberedToolOptions(const SettingsStore& store) {
  ToolOptions options;
  options.brushSize = store.value(settings::brushSize);
  // The shape is stored as a yes or no: true is Round, false is Square. rememberToolOptions writes
  // it the same way, and an option added to one of the two functions must be added to the other or
  // it is lost at the next start.
  options.brushShape = store.value(settings::brushRound) ? BrushShape::Round : BrushShape::Square;
  options.filled = store.value(settings::shapesFilled);
  options.pixelPerfect = store.value(settings::pixelPerfect);
  options.mirrorVertical = store.value(settings::mirrorVertical);
  options.mirrorHorizontal = store.value(settings::mirrorHorizontal);
  return options;
}

void EditCommands::rememberToolOptions(SettingsStore& store, const ToolOptions& options) {
  store.setValue(settings::brushSize, options.brushSize);
  store.setValue(settings::brushRound, options.brushShape == BrushShape::Round);
  store.setValue(settings::shapesFilled, options.filled);
  store.setValue(settings::pixelPerfect, options.pixelPerfect);
  store.setValue(settings::mirrorVertical, options.mirrorVertical);
  store.setValue(settings::mirrorHorizontal, options.mirrorHorizontal);
}

void EditCommands::changeBrushSize(int by) {
  // Works on a copy and goes through setToolOptions, so a size changed by key is remembered like
  // one set in the options.
  ToolOptions options = m_context.state.tools().options();
  options.brushSize += by;
  setToolOptions(options);
}

void EditCommands::undo() {
  // False means nothing was restored; skipping the rebuild then is what makes the command a no-op.
  if (m_context.state.document().undo()) m_context.rebuild();
}

void EditCommands::redo() {
  if (m_context.state.document().redo()) m_context.rebuild();
}

void EditCommands::selectTool(CommandId command) {
  m_context.state.tools().select(command);
  m_context.rebuild();
}

bool EditCommands::canvasInputOn() const {
  return !m_context.state.playback().isActive() &&
         m_context.state.tools().currentId() != CommandId::SelectPan;
}

}  // namespace mosalint
