/*
 * Registers the About command and opens its dialog with the shared app information, the URL opener
 * and the context's snack callback.
 */
#include "app/screens/help_commands.h"

#include "app/dialogs/about_dialog.h"
#include "app/platform/app_info.h"

namespace mosalint {

HelpCommands::HelpCommands(CommandContext& context, std::shared_ptr<AppInfo> appInfo,
                           std::shared_ptr<UrlOpener> urlOpener)
    : m_context(context), m_appInfo(std::move(appInfo)), m_urlOpener(std::move(urlOpener)) {}

void HelpCommands::addTo(CommandRegistry& registry) {
  registry.add(CommandId::About, [this] { about(); });
}

void HelpCommands::about() {
  // A string_view need not end in a null character, so its length is passed along to fromUtf8.
  const std::string_view url = moreAppsUrl();
  showAboutAppDialog(m_context.theme, m_context.owner, *m_appInfo, m_urlOpener,
                     QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                     m_context.showSnack);
}

}  // namespace mosalint
