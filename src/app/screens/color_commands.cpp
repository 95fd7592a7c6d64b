#include "app/screens/color_commands.h"

namespace mosalint {

ColorCommands::ColorCommands(HomeScreenState& state, std::function<void()> rebuild)
    : m_state(state), m_rebuild(std::move(rebuild)) {}

void ColorCommands::chooseColor(std::uint32_t color) {
  m_state.colors().choose(color);
  m_rebuild();
}

}  // namespace mosalint
