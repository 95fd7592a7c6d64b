#pragma once

#include "app/platform/url_opener.h"

namespace mosalint {

/// The URL opener over QDesktopServices.
class QtUrlOpener final : public UrlOpener {
 public:
  void openUrl(const QUrl& url, Done done) override;
};

}  // namespace mosalint
