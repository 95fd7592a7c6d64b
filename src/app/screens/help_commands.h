#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/screens/command_registry.h"

class QWidget;

namespace mosalint {

class AppInfo;
class Theme;
class UrlOpener;

/// The commands about the editor itself: the about dialog.
class HelpCommands {
 public:
  /// owner: the screen the dialog belongs to; showSnack shows the browser's failure.
  HelpCommands(const Theme& theme, QWidget* owner, std::shared_ptr<AppInfo> appInfo,
               std::shared_ptr<UrlOpener> urlOpener, std::function<void(const QString&)> showSnack);

  void addTo(CommandRegistry& registry);

  /// Shows the about dialog, with the version looked up afresh.
  void about();

 private:
  const Theme& m_theme;
  QWidget* m_owner;
  std::shared_ptr<AppInfo> m_appInfo;
  std::shared_ptr<UrlOpener> m_urlOpener;
  std::function<void(const QString&)> m_showSnack;
};

}  // namespace mosalint
