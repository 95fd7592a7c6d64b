#pragma once

#include <QString>
#include <functional>

#include "app/platform/background_task.h"

namespace mosalint {

/// The editor's one piece of file work at a time (reading or writing a project, decoding a
/// picture), on a worker thread behind the busy indicator. While it runs no input may reach the
/// document; its result is applied on the UI thread once the indicator has gone.
class BusyWork {
 public:
  /// Shows the indicator with text and progress() (0 to 1), and takes it away. cancel, when not
  /// empty, is what ending the work early asks for (Escape, the indicator's "Cancel").
  struct Indicator {
    std::function<void(const QString& text, std::function<double()> progress,
                       std::function<void()> cancel)>
        begin;
    std::function<void()> end;
  };

  explicit BusyWork(Indicator indicator) : m_indicator(std::move(indicator)) {}

  /// Starts work behind text; false, and nothing started, while other work runs. The
  /// continuation (or failed) runs after the indicator has ended.
  bool run(const QString& text, BackgroundTask::Work work, BackgroundTask::Failed failed);
  /// As run, for work the user may cancel (reading a file): once cancelled, its result is
  /// dropped and cancelled runs in its place when the work has ended, which work that looks at
  /// its stop flag does soon.
  bool runCancellable(const QString& text, BackgroundTask::Work work, BackgroundTask::Failed failed,
                      BackgroundTask::Continuation cancelled);
  /// Cancels the work in progress when it may be cancelled; false when it may not, or when none
  /// runs.
  bool cancel();
  bool isBusy() const { return m_task.isRunning(); }

 private:
  bool start(const QString& text, BackgroundTask::Work work, BackgroundTask::Failed failed,
             bool cancellable, BackgroundTask::Continuation cancelled);

  Indicator m_indicator;
  BackgroundTask m_task;
  bool m_cancellable = false;
};

}  // namespace mosalint
