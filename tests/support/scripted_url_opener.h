#pragma once

#include <QUrl>
#include <utility>
#include <vector>

#include "app/platform/url_opener.h"

namespace mosalint {

/// A URL opener for tests: records every address and answers when the test says how it went.
class ScriptedUrlOpener final : public UrlOpener {
 public:
  void openUrl(const QUrl& url, Done done) override {
    m_urls.push_back(url);
    m_pending.push_back(std::move(done));
  }

  /// Every address handed over, oldest first.
  const std::vector<QUrl>& urls() const { return m_urls; }
  int pendingCount() const { return static_cast<int>(m_pending.size()); }

  /// Answers the oldest open request. False when none is open.
  bool finishNext(UrlOpenResult result) {
    if (m_pending.empty()) return false;
    Done done = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    done(std::move(result));
    return true;
  }

 private:
  std::vector<QUrl> m_urls;
  std::vector<Done> m_pending;
};

}  // namespace mosalint
