#include "app/screens/view_commands.h"

namespace mosalint {

ViewCommands::ViewCommands(CommandContext& context) : m_context(context) {}

void ViewCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::ToggleSidebar, [this] { toggleSidebar(); });
  registry.add(CommandId::ToggleFramePanel, [this] { toggleFramePanel(); });
  registry.add(CommandId::FitToView, [this] { fitToView(); });
  registry.add(CommandId::ToggleLayersPanel, [this] { toggleLayersPanel(); });
}

void ViewCommands::toggleSidebar() {
  m_context.state.view().toggleSidebar();
  m_context.rebuild();
}

void ViewCommands::toggleFramePanel() {
  m_context.state.view().toggleFramePanel();
  m_context.rebuild();
}

void ViewCommands::toggleLayersPanel() {
  m_context.state.view().toggleLayersUnfolded();
  m_context.rebuild();
}

void ViewCommands::fitToView() {
  m_context.state.view().requestFit();
  m_context.rebuild();
}

}  // namespace mosalint
