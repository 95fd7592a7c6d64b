#pragma once

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

/// Commands on what the editor shows: the desktop sidebar, the frame strip, the narrow layers
/// section and the canvas's view.
class ViewCommands {
 public:
  explicit ViewCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  void toggleSidebar();
  void toggleFramePanel();
  /// Folds or unfolds the narrow arrangement's layers section.
  void toggleLayersPanel();
  /// Zooms and centres the view so the whole grid shows as large as the viewport allows; the
  /// view then follows the viewport's size again until the user zooms or pans.
  void fitToView();

 private:
  CommandContext& m_context;
};

}  // namespace mosalint
