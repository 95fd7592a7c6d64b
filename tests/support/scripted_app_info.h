#pragma once

#include <utility>
#include <vector>

#include "app/platform/app_info.h"

namespace mosalint {

/// An AppInfo for tests: every getVersion waits until the test answers it, so a test can see what
/// a screen shows while the lookup runs and after it ends either way.
class ScriptedAppInfo final : public AppInfo {
 public:
  void getVersion(VersionCallback done) override { m_pending.push_back(std::move(done)); }

  /// Lookups started and not answered yet.
  int pendingCount() const { return static_cast<int>(m_pending.size()); }

  /// Answers the oldest pending lookup with version (nothing: the lookup failed). False when
  /// none is pending.
  bool finishNext(std::optional<std::string> version) {
    if (m_pending.empty()) return false;
    VersionCallback done = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    done(std::move(version));
    return true;
  }

 private:
  std::vector<VersionCallback> m_pending;
};

}  // namespace mosalint
