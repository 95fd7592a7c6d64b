#include "app/screens/frame_commands.h"

namespace mosalint {

FrameCommands::FrameCommands(HomeScreenState& state, std::function<void()> rebuild)
    : m_state(state), m_rebuild(std::move(rebuild)) {}

void FrameCommands::addTo(CommandRegistry& registry) {
  registry.add(
      CommandId::SelectPreviousFrame, [this] { selectPreviousFrame(); },
      [this] { return canSelectPreviousFrame(); });
  registry.add(
      CommandId::SelectNextFrame, [this] { selectNextFrame(); },
      [this] { return canSelectNextFrame(); });
}

void FrameCommands::onFrameSelected(int index) {
  if (m_state.document().selectFrame(index)) m_rebuild();
}

void FrameCommands::onFramesChanged() {
  m_state.document().markChanged();
  m_rebuild();
}

void FrameCommands::framesChanged(int index) {
  m_state.document().selectFrame(index);
  onFramesChanged();
}

void FrameCommands::addFrame() {
  DocumentState& document = m_state.document();
  if (document.addFrame()) framesChanged(document.animation().frameCount() - 1);
}

void FrameCommands::duplicateFrame(int index) {
  if (m_state.document().duplicateFrame(index)) framesChanged(index + 1);
}

void FrameCommands::deleteFrame(int index) {
  DocumentState& document = m_state.document();
  if (!document.removeFrame(index)) return;
  const int count = document.animation().frameCount();
  framesChanged(index < count ? index : count - 1);
}

void FrameCommands::setFrameRate(int frameRate) {
  if (frameRate == m_state.document().animation().frameRate()) return;
  m_state.document().setFrameRate(frameRate);
  m_rebuild();
}

bool FrameCommands::canSelectPreviousFrame() const {
  return m_state.document().frameIndex() > 0;
}

bool FrameCommands::canSelectNextFrame() const {
  const DocumentState& document = m_state.document();
  return document.frameIndex() < document.animation().frameCount() - 1;
}

void FrameCommands::selectPreviousFrame() {
  onFrameSelected(m_state.document().frameIndex() - 1);
}

void FrameCommands::selectNextFrame() {
  onFrameSelected(m_state.document().frameIndex() + 1);
}

}  // namespace mosalint
