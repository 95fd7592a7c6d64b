#include "app/screens/view_commands.h"

#include "app/dialogs/interface_scale_dialog.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"

namespace mosalint {

ViewCommands::ViewCommands(CommandContext& context) : m_context(context) {}

void ViewCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::ToggleSidebar, [this] { toggleSidebar(); });
  registry.add(CommandId::ToggleFramePanel, [this] { toggleFramePanel(); });
  registry.add(CommandId::FitToView, [this] { fitToView(); });
  registry.add(CommandId::InterfaceScale, [this] { openInterfaceScale(); });
}

void ViewCommands::toggleSidebar() {
  m_context.state.view().toggleSidebar();
  m_context.settings.setValue(settings::sidebarCollapsed,
                              m_context.state.view().sidebarCollapsed());
  m_context.rebuild();
}

void ViewCommands::toggleFramePanel() {
  m_context.state.view().toggleFramePanel();
  m_context.settings.setValue(settings::framePanelShown, m_context.state.view().showFramePanel());
  m_context.rebuild();
}

void ViewCommands::fitToView() {
  m_context.state.view().requestFit();
  m_context.rebuild();
}

InterfaceScaleDialog* ViewCommands::openInterfaceScale() {
  SettingsStore& store = m_context.settings;
  return showInterfaceScaleDialog(
      m_context.theme, m_context.owner, store.value(settings::interfaceScale),
      [&store](int percent) { store.setValue(settings::interfaceScale, percent); });
}

}  // namespace mosalint
