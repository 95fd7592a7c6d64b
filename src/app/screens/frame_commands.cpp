#include "app/screens/frame_commands.h"

#include "core/editor/frame_commands.h"
#include "core/editor/setting_commands.h"

namespace mosalint {

FrameCommands::FrameCommands(CommandContext& context) : m_context(context) {}

void FrameCommands::addTo(CommandRegistry& registry) {
  registry.add(
      CommandId::SelectPreviousFrame, [this] { selectPreviousFrame(); },
      [this] { return canSelectPreviousFrame(); });
  registry.add(
      CommandId::SelectNextFrame, [this] { selectNextFrame(); },
      [this] { return canSelectNextFrame(); });
}

void FrameCommands::apply(std::unique_ptr<Command> command) {
  if (m_context.state.document().apply(std::move(command))) m_context.rebuild();
}

void FrameCommands::onFrameSelected(int index) {
  if (m_context.state.document().selectFrame(index)) m_context.rebuild();
}

void FrameCommands::addFrame() {
  apply(std::make_unique<AddFrame>());
}

void FrameCommands::duplicateFrame(int index) {
  apply(std::make_unique<DuplicateFrame>(index));
}

void FrameCommands::deleteFrame(int index) {
  apply(std::make_unique<DeleteFrame>(index));
}

void FrameCommands::setFrameRate(int frameRate) {
  apply(std::make_unique<SetFrameRate>(frameRate));
}

bool FrameCommands::canSelectPreviousFrame() const {
  return m_context.state.document().frameIndex() > 0;
}

bool FrameCommands::canSelectNextFrame() const {
  const DocumentState& document = m_context.state.document();
  return document.frameIndex() < document.animation().frameCount() - 1;
}

void FrameCommands::selectPreviousFrame() {
  onFrameSelected(m_context.state.document().frameIndex() - 1);
}

void FrameCommands::selectNextFrame() {
  onFrameSelected(m_context.state.document().frameIndex() + 1);
}

}  // namespace mosalint
