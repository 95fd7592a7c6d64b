#include "app/screens/color_commands.h"

#include "app/dialogs/checker_settings_dialog.h"
#include "app/dialogs/color_picker_dialog.h"

namespace mosalint {

ColorCommands::ColorCommands(HomeScreenState& state, const Theme& theme, QWidget* dialogOwner,
                             std::function<void()> rebuild)
    : m_state(state), m_theme(theme), m_dialogOwner(dialogOwner), m_rebuild(std::move(rebuild)) {}

void ColorCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::CheckerboardSettings, [this] { openCheckerSettings(); });
}

void ColorCommands::chooseColor(std::uint32_t color) {
  m_state.colors().choose(color);
  m_rebuild();
}

ColorPickerDialog* ColorCommands::openColorPicker() {
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showColorPickerDialog(m_theme, m_dialogOwner, m_state.colors().current(),
                               [this](std::optional<std::uint32_t> color) {
                                 if (color) chooseColor(*color);
                               });
}

CheckerSettingsDialog* ColorCommands::openCheckerSettings() {
  const ColorState& colors = m_state.colors();
  return showCheckerSettingsDialog(m_theme, m_dialogOwner, colors.checkerColor1(),
                                   colors.checkerColor2(),
                                   [this](std::uint32_t color1, std::uint32_t color2) {
                                     m_state.colors().setCheckerColors(color1, color2);
                                     m_rebuild();
                                   });
}

}  // namespace mosalint
