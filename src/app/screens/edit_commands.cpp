#include "app/screens/edit_commands.h"

#include "app/screens/tool_state.h"

namespace mosalint {
namespace {

constexpr CommandId kSelectCommands[kToolCount] = {
    CommandId::SelectPencil,     CommandId::SelectEraser, CommandId::SelectBucketFill,
    CommandId::SelectEyedropper, CommandId::SelectPan,    CommandId::SelectShift};

}  // namespace

EditCommands::EditCommands(HomeScreenState& state, std::function<void(std::uint32_t)> onColorPicked,
                           std::function<void()> rebuild)
    : m_state(state), m_onColorPicked(std::move(onColorPicked)), m_rebuild(std::move(rebuild)) {}

void EditCommands::addTo(CommandRegistry& registry) {
  // Undo and redo with an empty history are no-ops rather than refusals: the keys stay live.
  registry.add(CommandId::Undo, [this] { undo(); });
  registry.add(CommandId::Redo, [this] { redo(); });
  for (std::size_t i = 0; i < ToolState::kOrder.size(); ++i) {
    const ToolId id = ToolState::kOrder[i];
    registry.add(kSelectCommands[i], [this, id] { selectTool(id); });
  }
}

void EditCommands::onStrokeStart(Cell press) {
  m_strokePending = true;
  m_state.tools().current().beginStroke(press);
}

void EditCommands::onCellTap(Cell cell) {
  onCell(CellEvent::Tap, cell);
}

void EditCommands::onCellDrag(Cell cell) {
  onCell(CellEvent::Drag, cell);
}

void EditCommands::onCell(CellEvent event, Cell cell) {
  DocumentState& document = m_state.document();
  bool recorded = false;
  const std::function<void()> recordUndo = [this, &document, &recorded] {
    if (!m_strokePending) return;
    m_strokePending = false;
    recorded = true;
    document.captureBeforeStroke();
  };
  const StrokeStep step{document.currentPixelData(), m_state.colors().current(), recordUndo};
  const StrokeEffect effect = m_state.tools().current().strokeCell(step, event, cell);
  const bool wasUnsaved = document.hasUnsavedChanges();
  document.markChanged();
  if (effect.pickedColor) {
    m_onColorPicked(*effect.pickedColor);
  } else if (effect.painted || recorded || !wasUnsaved) {
    // Otherwise nothing shown has changed (another event in a cell already drawn), and the
    // rebuild is skipped.
    m_rebuild();
  }
}

void EditCommands::onStrokeEnd() {
  m_strokePending = false;
  m_state.tools().current().endStroke();
}

void EditCommands::undo() {
  if (m_state.document().undo()) m_rebuild();
}

void EditCommands::redo() {
  if (m_state.document().redo()) m_rebuild();
}

void EditCommands::selectTool(ToolId id) {
  m_state.tools().select(id);
  m_rebuild();
}

bool EditCommands::canvasInputOn() const {
  return !m_state.playback().isActive() && m_state.tools().currentId() != ToolId::Pan;
}

}  // namespace mosalint
