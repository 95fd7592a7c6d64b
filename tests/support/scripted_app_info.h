#pragma once

#include <utility>
#include <vector>

#include "app/platform/app_info.h"
#include "support/pending_answers.h"

namespace mosalint {

/// An AppInfo for tests: every getVersion waits until the test answers it, so a test can see what
/// a screen shows while the lookup runs and after it ends either way.
class ScriptedAppInfo final : public AppInfo {
 public:
  void getVersion(VersionCallback done) override { m_pending.add(std::move(done)); }

  /// Lookups started and not answered yet.
  int pendingCount() const { return m_pending.count(); }

  /// Answers the oldest pending lookup with version (nothing: the lookup failed). False when
  /// none is pending.
  bool finishNext(std::optional<std::string> version) {
    return m_pending.answerOldest(std::move(version));
  }

 private:
  testing::PendingAnswers<VersionCallback> m_pending;
};

}  // namespace mosalint
