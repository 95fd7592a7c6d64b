#include "app/platform/app_services.h"

#include "app/platform/qt_file_dialog_service.h"
#include "app/platform/qt_url_opener.h"

namespace mosalint {

AppServices AppServices::system() {
  return AppServices{}.completed();
}

AppServices AppServices::completed() const {
  AppServices services = *this;
  if (!services.fileDialogs) services.fileDialogs = std::make_shared<QtFileDialogService>();
  if (!services.appInfo) services.appInfo = AppInfo::system();
  if (!services.urlOpener) services.urlOpener = std::make_shared<QtUrlOpener>();
  return services;
}

}  // namespace mosalint
