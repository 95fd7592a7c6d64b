#pragma once

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

/// Commands on what the editor shows around the canvas: the desktop sidebar and the frame strip.
class ViewCommands {
 public:
  explicit ViewCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  void toggleSidebar();
  void toggleFramePanel();

 private:
  CommandContext& m_context;
};

}  // namespace mosalint
