#include "core/editor/document_state.h"

#include <algorithm>

namespace mosalint {

DocumentState::DocumentState()
    : m_history(UndoRedoManager::calculateMaxHistory(Document::kInitialWidth,
                                                     Document::kInitialHeight)) {}

bool DocumentState::selectFrame(int index) {
  if (index < 0 || index >= animation().frameCount()) return false;
  m_frameIndex = index;
  return true;
}

void DocumentState::changed(std::optional<Document::Part> part, bool marksUnsaved) {
  if (part) m_document.noteChanged(*part);
  if (marksUnsaved) m_hasUnsavedChanges = true;
}

bool DocumentState::apply(std::unique_ptr<Command> command) {
  if (!command->apply(m_document)) return false;
  const int shown = command->frameAfterApply(m_document, m_frameIndex);
  m_frameIndex = std::clamp(shown, 0, animation().frameCount() - 1);
  changed(command->part(), command->marksUnsaved());
  if (command->recorded()) m_history.record(std::move(command));
  return true;
}

void DocumentState::beginStroke(BaseTool& tool, Cell press) {
  m_strokePending = true;
  tool.beginStroke(press);
}

StrokeEffect DocumentState::strokeCell(BaseTool& tool, CellEvent event, Cell cell,
                                       std::uint32_t color) {
  PixelData& grid = m_document.mutableAnimation().frame(m_frameIndex).pixelData();
  const std::function<void()> recordUndo = [this, &grid] {
    if (!m_strokePending) return;
    m_strokePending = false;
    m_history.captureBeforeStroke(grid);
  };
  const std::int64_t before = grid.revision();
  const StrokeEffect effect = tool.strokeCell(StrokeStep{grid, color, recordUndo}, event, cell);
  // Every cell event counts as an edit; the revision moves only when cells did.
  changed(grid.revision() != before ? std::optional(Document::Part::Cells) : std::nullopt, true);
  return effect;
}

void DocumentState::endStroke(BaseTool& tool) {
  m_strokePending = false;
  tool.endStroke();
}

bool DocumentState::undo() {
  return showChange(m_history.undo(m_document));
}

bool DocumentState::redo() {
  return showChange(m_history.redo(m_document));
}

bool DocumentState::showChange(const Command* command) {
  if (!command) return false;
  if (const std::optional<FrameKey> frame = command->frame()) {
    const int index = animation().indexOfGrid(*frame);
    if (index >= 0) m_frameIndex = index;
  }
  m_frameIndex = std::min(m_frameIndex, animation().frameCount() - 1);
  changed(command->part(), true);
  return true;
}

void DocumentState::replace(Document document) {
  m_history =
      UndoRedoManager(UndoRedoManager::calculateMaxHistory(document.width(), document.height()));
  m_document = std::move(document);
  m_frameIndex = 0;
  m_hasUnsavedChanges = false;
  m_fileName.clear();
  m_strokePending = false;
}

}  // namespace mosalint
