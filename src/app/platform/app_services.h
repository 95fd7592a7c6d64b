#pragma once

#include <QString>
#include <memory>

#include "app/platform/app_info.h"
#include "app/platform/file_dialog_service.h"
#include "app/platform/url_opener.h"

namespace mosalint {

/// The platform services the editor uses: file dialogs, the version lookup and the URL opener.
/// Tests put scripted ones in their place.
struct AppServices {
  std::shared_ptr<FileDialogService> fileDialogs;
  std::shared_ptr<AppInfo> appInfo;
  std::shared_ptr<UrlOpener> urlOpener;
  /// The folder of the recovery copies of unsaved work. Empty: none are kept or offered (tests and
  /// tools); the editor's entry sets RecoveryCommands::standardFolder().
  QString recoveryFolder = {};

  /// The system's services: QFileDialog, the version this program carries, QDesktopServices.
  static AppServices system();
  /// These services, the system's one in place of each that is missing (the recovery folder
  /// stays as it is).
  AppServices completed() const;
};

}  // namespace mosalint
