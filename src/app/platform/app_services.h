#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/platform/app_info.h"
#include "app/platform/file_dialog_service.h"
#include "app/platform/url_opener.h"
#include "app/settings/settings_store.h"

namespace mosalint {

/// The platform services the editor uses: file dialogs, the version lookup, the URL opener, the
/// remembered settings and the desktop's list of recent files. Tests put scripted ones in their
/// place.
struct AppServices {
  std::shared_ptr<FileDialogService> fileDialogs;
  std::shared_ptr<AppInfo> appInfo;
  std::shared_ptr<UrlOpener> urlOpener;
  /// The folder of the recovery copies of unsaved work. Empty: none are kept or offered (tests and
  /// tools); the editor's entry sets RecoveryCommands::standardFolder().
  QString recoveryFolder = {};
  /// The remembered settings. Missing: settings in memory, nothing read or written (tests and
  /// tools); the editor's entry gives the user's file.
  std::shared_ptr<SettingsStore> settings = {};
  /// Tells the desktop that a project file was opened or saved (its recent-files list). Missing:
  /// nothing is told (tests and tools); the editor's entry sets desktopRecentFiles().
  std::function<void(const QString& path)> noteRecentFile = {};

  /// The system's services: QFileDialog, the version this program carries, QDesktopServices.
  static AppServices system();
  /// These services, the system's one in place of each that is missing (the recovery folder
  /// and the desktop's list stay as they are; missing settings are kept in memory).
  AppServices completed() const;
  /// The desktop's list of recent files on Linux (recently-used.xbel); elsewhere nothing.
  static std::function<void(const QString& path)> desktopRecentFiles();
};

}  // namespace mosalint
