#pragma once

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

class InterfaceScaleDialog;

/// Commands on what the editor shows: the desktop sidebar, the frame strip, the canvas's view and
/// the interface's size. The panels shown and the size are remembered for the next start.
class ViewCommands {
 public:
  explicit ViewCommands(CommandContext& context);

  void addTo(CommandRegistry& registry);

  void toggleSidebar();
  void toggleFramePanel();
  /// Zooms and centres the view so the whole grid shows as large as the viewport allows; the
  /// view then follows the viewport's size again until the user zooms or pans.
  void fitToView();
  /// The dialog choosing the interface's size, which the next start applies.
  InterfaceScaleDialog* openInterfaceScale();

 private:
  CommandContext& m_context;
};

}  // namespace mosalint
