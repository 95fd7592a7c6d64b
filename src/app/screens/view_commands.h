#pragma once

#include <functional>

#include "app/screens/command_registry.h"
#include "app/screens/home_screen_state.h"

namespace mosalint {

/// Commands on what the editor shows around the canvas: the desktop sidebar and the frame strip.
class ViewCommands {
 public:
  ViewCommands(HomeScreenState& state, std::function<void()> rebuild);

  void addTo(CommandRegistry& registry);

  void toggleSidebar();
  void toggleFramePanel();

 private:
  HomeScreenState& m_state;
  std::function<void()> m_rebuild;
};

}  // namespace mosalint
