/*
 * Builds and opens the about dialog, then fills in its version line when the lookup answers. Two
 * callbacks can arrive after the dialog has gone, the browser's result and the version, so both
 * hold guarded pointers and check them before touching a widget. The dialog is opened before the
 * version is asked for, with a placeholder in its place.
 */
#include "app/dialogs/about_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/dialogs/dialog_parts.h"
#include "app/platform/app_info.h"
#include "app/platform/url_opener.h"
#include "app/theme/theme.h"
#include "app/widgets/modal_dialog.h"

namespace mosalint {

// The outer optional says whether an answer has come, the inner one whether it holds a version.
// The outer must be tested first, as reading *lookup while it is empty is undefined. An answer of
// "1.2" gives "Version 1.2".
QString aboutVersionLine(const std::optional<std::optional<std::string>>& lookup) {
  if (!lookup) return QStringLiteral("Version ...");
  if (!*lookup) return QStringLiteral("Version ?");
  return QStringLiteral("Version ") + QString::fromStdString(**lookup);
}

ModalDialog* showAboutAppDialog(const Theme& theme, QWidget* owner, AppInfo& appInfo,
                                std::shared_ptr<UrlOpener> urlOpener, const QString& moreAppsUrl,
                                std::function<void(const QString&)> showSnack) {
  auto* dialog = new ModalDialog(theme, owner);
  dialog->setObjectName("aboutDialog");

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(0);
  QLabel* heading = dialogLine(QStringLiteral("Mosalint"),
                               theme.font(Theme::kHeadlineSmall, QFont::Bold), theme.onSurface());
  heading->setObjectName("aboutName");
  column->addWidget(heading, 0, Qt::AlignHCenter);
  column->addSpacing(4);
  QLabel* version = dialogLine(aboutVersionLine(std::nullopt), theme.font(Theme::kBodyMedium),
                               theme.onSurfaceVariant());
  version->setObjectName("aboutVersion");
  column->addWidget(version, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  QLabel* description =
      dialogLine(QStringLiteral("A pixel art editor.\n"
                                "A digital creative space where your imagination meets beautiful, "
                                "retro-style pixel art."),
                 theme.font(Theme::kBodySmall), theme.onSurface());
  description->setObjectName("aboutDescription");
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  column->addWidget(description);
  dialog->setContent(withPreferredWidth(content, 360));

  const QPointer<ModalDialog> shown(dialog);
  const QUrl url(moreAppsUrl);
  // The lambda keeps its own share of urlOpener and copies of the address and showSnack, so a
  // click does not depend on this function's arguments, which are gone by then.
  dialog->addButton(
      QStringLiteral("More Apps"), ModalDialog::ButtonKind::Text,
      [shown, url, urlOpener, showSnack] {
        urlOpener->openUrl(url, [shown, showSnack](UrlOpenResult result) {
          // Only an error is reported, and only while the dialog is still there to explain.
          if (result.opened || result.error.isEmpty() || !shown || !shown->isOpen()) return;
          if (showSnack) showSnack(QStringLiteral("Failed to open browser: ") + result.error);
        });
      },
      "apps");
  dialog->addButton(QStringLiteral("Close"), ModalDialog::ButtonKind::Filled,
                    [dialog] { dialog->dismiss(); });
  dialog->open();

  // The answer may come at once or later; the line may be gone by then.
  const QPointer<QLabel> versionLine(version);
  // Passing the answer on wraps it in the outer optional, so a failed lookup becomes a set outer
  // with an empty inner and shows "Version ?", not the "Version ..." that std::nullopt gave above.
  appInfo.getVersion([versionLine](std::optional<std::string> answer) {
    if (versionLine) versionLine->setText(aboutVersionLine(std::move(answer)));
  });
  return dialog;
}

}  // namespace mosalint
