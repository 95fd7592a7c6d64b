#include "app/screens/busy_work.h"

namespace mosalint {

bool BusyWork::run(const QString& text, BackgroundTask::Work work, BackgroundTask::Failed failed) {
  const bool started = m_task.start(
      [this,
       work = std::move(work)](std::atomic<double>& progress) -> BackgroundTask::Continuation {
        BackgroundTask::Continuation then = work(progress);
        return [this, then = std::move(then)] {
          m_indicator.end();
          if (then) then();
        };
      },
      [this, failed = std::move(failed)](const QString& reason) {
        m_indicator.end();
        if (failed) failed(reason);
      });
  if (started) m_indicator.begin(text, [this] { return m_task.progress(); });
  return started;
}

}  // namespace mosalint
