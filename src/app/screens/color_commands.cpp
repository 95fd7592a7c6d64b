/*
 * Changes the two drawing colours, the recent colours and the checkerboard colours, then rebuilds
 * the screen. Drawing colours live in the tool state, while recent and checkerboard colours go to
 * the document as commands. Dialog answers come back through callbacks that use the same paths.
 */
#include "app/screens/color_commands.h"

#include "app/dialogs/checker_settings_dialog.h"
#include "app/dialogs/color_picker_dialog.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "core/editor/setting_commands.h"

namespace mosalint {

ColorCommands::ColorCommands(CommandContext& context) : m_context(context) {}

void ColorCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::CheckerboardSettings, [this] { openCheckerSettings(); });
  registry.add(CommandId::SwapColors, [this] { swapColors(); });
}

void ColorCommands::chooseColor(std::uint32_t color) {
  m_context.state.tools().setDrawingColor(color);
  // Whether the document accepted the command does not matter here: the tool's colour was set
  // above, so the rebuild follows in either case.
  m_context.state.document().apply(std::make_unique<AddRecentColor>(color));
  m_context.rebuild();
}

void ColorCommands::chooseSecondaryColor(std::uint32_t color) {
  m_context.state.tools().setSecondaryColor(color);
  m_context.state.document().apply(std::make_unique<AddRecentColor>(color));
  m_context.rebuild();
}

void ColorCommands::swapColors() {
  // A swap brings in no new colour, so the recent colours are left alone.
  m_context.state.tools().swapColors();
  m_context.rebuild();
}

ColorPickerDialog* ColorCommands::openColorPicker() {
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showColorPickerDialog(m_context.theme, m_context.owner,
                               m_context.state.tools().drawingColor(),
                               [this](std::optional<std::uint32_t> color) {
                                 if (color) chooseColor(*color);
                               });
}

CheckerSettingsDialog* ColorCommands::openCheckerSettings() {
  // Read only for the dialog's starting colours. The callback does not capture this reference and
  // goes through the context again when it runs.
  const ColorState& colors = m_context.state.document().colors();
  return showCheckerSettingsDialog(
      m_context.theme, m_context.owner, colors.checkerColor1(), colors.checkerColor2(),
      [this](std::uint32_t color1, std::uint32_t color2) {
        // The user's choice is what the next start shows; a project file's own colours are not.
        m_context.settings.setValue(settings::checkerColor1, color1);
        m_context.settings.setValue(settings::checkerColor2, color2);
        // The settings above are written in any case; the rebuild waits for the document to accept
        // the colours.
        if (m_context.state.document().apply(std::make_unique<SetCheckerColors>(color1, color2)))
          m_context.rebuild();
      });
}

}  // namespace mosalint
