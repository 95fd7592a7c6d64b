#include "app/screens/help_commands.h"

#include "app/dialogs/about_dialog.h"
#include "app/platform/app_info.h"

namespace mosalint {

HelpCommands::HelpCommands(const Theme& theme, QWidget* owner, std::shared_ptr<AppInfo> appInfo,
                           std::shared_ptr<UrlOpener> urlOpener,
                           std::function<void(const QString&)> showSnack)
    : m_theme(theme),
      m_owner(owner),
      m_appInfo(std::move(appInfo)),
      m_urlOpener(std::move(urlOpener)),
      m_showSnack(std::move(showSnack)) {}

void HelpCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::About, [this] { about(); });
}

void HelpCommands::about() {
  const std::string_view url = moreAppsUrl();
  showAboutAppDialog(m_theme, m_owner, *m_appInfo, m_urlOpener,
                     QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                     m_showSnack);
}

}  // namespace mosalint
