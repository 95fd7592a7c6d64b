#pragma once

// The requests a scripted service holds until the test answers them.
#include <utility>
#include <vector>

namespace mosalint::testing {

/// Callbacks of requests not answered yet, oldest first.
template <typename Callback>
class PendingAnswers {
 public:
  void add(Callback done) { m_pending.push_back(std::move(done)); }
  int count() const { return static_cast<int>(m_pending.size()); }

  /// Answers the oldest request with answer. False when none is waiting.
  template <typename Answer>
  bool answerOldest(Answer&& answer) {
    if (m_pending.empty()) return false;
    // Taken out first: the answer may start another request.
    Callback done = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    done(std::forward<Answer>(answer));
    return true;
  }

 private:
  std::vector<Callback> m_pending;
};

}  // namespace mosalint::testing
