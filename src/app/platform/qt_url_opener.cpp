#include "app/platform/qt_url_opener.h"

#include <QDesktopServices>

namespace mosalint {

void QtUrlOpener::openUrl(const QUrl& url, Done done) {
  // The system reports only whether a program took the address; a refusal is the one failure
  // there is, and the user is told about it.
  if (QDesktopServices::openUrl(url)) {
    done(UrlOpenResult{true, QString()});
  } else {
    done(UrlOpenResult{
        false, QStringLiteral("no program could be started for %1").arg(url.toDisplayString())});
  }
}

}  // namespace mosalint
