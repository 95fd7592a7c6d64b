/*
 * Supplies the editor's platform services and the hook that tells a Unix desktop about a project
 * file. system() completes an empty set, so the defaults are chosen in one place. The gaps are
 * filled in a copy, leaving the caller's set unchanged.
 */
#include "app/platform/app_services.h"

#include <QDateTime>
#include <QtGlobal>

#include "app/platform/qt_file_dialog_service.h"
#include "app/platform/qt_url_opener.h"
#include "interchange/recently_used_list.h"

namespace mosalint {

AppServices AppServices::system() {
  return AppServices{}.completed();
}

AppServices AppServices::completed() const {
  AppServices services = *this;
  // Before the dialogs, which share this store: with it still null they would remember folders in
  // one of their own.
  if (!services.settings) services.settings = std::make_shared<SettingsStore>();
  if (!services.fileDialogs)
    services.fileDialogs = std::make_shared<QtFileDialogService>(services.settings);
  if (!services.appInfo) services.appInfo = AppInfo::system();
  if (!services.urlOpener) services.urlOpener = std::make_shared<QtUrlOpener>();
  return services;
}

std::function<void(const QString&)> AppServices::desktopRecentFiles() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return [](const QString& path) {
    const RecentlyUsedList::Use use{path, RecentlyUsedList::projectMimeType(path),
                                    QStringLiteral("Mosalint"), QStringLiteral("'mosalint %f'"),
                                    QDateTime::currentDateTimeUtc()};
    // The editor's own list has the file already; the desktop's is a courtesy, so a failure is
    // only logged.
    if (const std::optional<QString> failure =
            RecentlyUsedList::add(RecentlyUsedList::standardPath(), use))
      qWarning("The desktop's recent files were not updated: %s", qPrintable(*failure));
  };
#else
  // Empty: test it before a call, which would throw std::bad_function_call.
  return {};
#endif
}

}  // namespace mosalint
