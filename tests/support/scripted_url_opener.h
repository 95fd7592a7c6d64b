#pragma once

#include <QUrl>
#include <utility>
#include <vector>

#include "app/platform/url_opener.h"
#include "support/pending_answers.h"

namespace mosalint {

/// A URL opener for tests: records every address and answers when the test says how it went.
class ScriptedUrlOpener final : public UrlOpener {
 public:
  void openUrl(const QUrl& url, Done done) override {
    m_urls.push_back(url);
    m_pending.add(std::move(done));
  }

  /// Every address handed over, oldest first.
  const std::vector<QUrl>& urls() const { return m_urls; }
  int pendingCount() const { return m_pending.count(); }

  /// Answers the oldest open request. False when none is open.
  bool finishNext(UrlOpenResult result) { return m_pending.answerOldest(std::move(result)); }

 private:
  std::vector<QUrl> m_urls;
  testing::PendingAnswers<Done> m_pending;
};

}  // namespace mosalint
