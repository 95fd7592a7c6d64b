#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace mosalint {

/// How handing an address to the browser ended.
struct UrlOpenResult {
  bool opened = false;
  /// Why it failed, when it failed with an error; empty when it merely did not open.
  QString error;
};

/// Hands web addresses to the system's default browser.
class UrlOpener {
 public:
  using Done = std::function<void(UrlOpenResult result)>;

  virtual ~UrlOpener() = default;

  /// Opens url and then calls done exactly once on the UI thread (the system opener before it
  /// returns). A caller whose screen may be gone by then checks that it still exists.
  virtual void openUrl(const QUrl& url, Done done) = 0;
};

}  // namespace mosalint
