#include "app/screens/view_commands.h"

namespace mosalint {

ViewCommands::ViewCommands(HomeScreenState& state, std::function<void()> rebuild)
    : m_state(state), m_rebuild(std::move(rebuild)) {}

void ViewCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::ToggleSidebar, [this] { toggleSidebar(); });
  registry.add(CommandId::ToggleFramePanel, [this] { toggleFramePanel(); });
}

void ViewCommands::toggleSidebar() {
  m_state.view().toggleSidebar();
  m_rebuild();
}

void ViewCommands::toggleFramePanel() {
  m_state.view().toggleFramePanel();
  m_rebuild();
}

}  // namespace mosalint
