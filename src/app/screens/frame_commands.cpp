#include "app/screens/frame_commands.h"

namespace mosalint {

FrameCommands::FrameCommands(HomeScreenState& state, std::function<void()> rebuild)
    : m_state(state), m_rebuild(std::move(rebuild)) {}

void FrameCommands::onFrameSelected(int index) {
  if (m_state.document().selectFrame(index)) m_rebuild();
}

void FrameCommands::onFramesChanged() {
  m_state.document().markChanged();
  m_rebuild();
}

}  // namespace mosalint
