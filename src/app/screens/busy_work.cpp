/*
 * Runs one piece of work at a time on a background task, with a busy indicator around it. Both
 * ways of starting go through start, which wraps the three possible endings (result, failure,
 * cancelled) so that each takes the indicator down before the caller's own part runs.
 */
#include "app/screens/busy_work.h"

namespace mosalint {

bool BusyWork::run(const QString& text, BackgroundTask::Work work, BackgroundTask::Failed failed) {
  return start(text, std::move(work), std::move(failed), false, {});
}

bool BusyWork::runCancellable(const QString& text, BackgroundTask::Work work,
                              BackgroundTask::Failed failed,
                              BackgroundTask::Continuation cancelled) {
  return start(text, std::move(work), std::move(failed), true, std::move(cancelled));
}

bool BusyWork::cancel() {
  // m_cancellable keeps its value after the work has ended, so it counts only together with
  // isRunning.
  if (!m_task.isRunning() || !m_cancellable) return false;
  m_task.requestStop();
  return true;
}

bool BusyWork::start(const QString& text, BackgroundTask::Work work, BackgroundTask::Failed failed,
                     bool cancellable, BackgroundTask::Continuation cancelled) {
  const auto ended = [this](const BackgroundTask::Continuation& then) {
    m_indicator.end();
    if (then) then();
  };
  const bool started = m_task.start(
      [ended, work = std::move(work)](std::atomic<double>& progress, const std::atomic<bool>& stop)
          -> BackgroundTask::Continuation {
        // The work itself runs here, but its continuation is only wrapped and handed back, to run
        // later behind ended.
        return [ended, then = work(progress, stop)] { ended(then); };
      },
      [ended, failed = std::move(failed)](const QString& reason) {
        ended([&failed, &reason] {
          if (failed) failed(reason);
        });
      },
      [ended, cancelled = std::move(cancelled)] { ended(cancelled); });
  // A refused start must not touch m_cancellable or the indicator: both belong to the work still
  // running.
  if (!started) return false;
  m_cancellable = cancellable;
  m_indicator.begin(
      text, [this] { return m_task.progress(); },
      cancellable ? std::function<void()>([this] { cancel(); }) : std::function<void()>());
  return true;
}

}  // namespace mosalint
