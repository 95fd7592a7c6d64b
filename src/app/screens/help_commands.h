#pragma once

#include <memory>

#include "app/commands/command_registry.h"
#include "app/screens/command_context.h"

namespace mosalint {

class AppInfo;
class UrlOpener;

/// The commands about the editor itself: the about dialog.
class HelpCommands {
 public:
  /// A snack shows the browser's failure.
  HelpCommands(CommandContext& context, std::shared_ptr<AppInfo> appInfo,
               std::shared_ptr<UrlOpener> urlOpener);

  void addTo(CommandRegistry& registry);

  /// Shows the about dialog, with the version looked up afresh.
  void about();

 private:
  CommandContext& m_context;
  std::shared_ptr<AppInfo> m_appInfo;
  std::shared_ptr<UrlOpener> m_urlOpener;
};

}  // namespace mosalint
