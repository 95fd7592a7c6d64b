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
  /// Shows the indicator with text and progress() (0 to 1), and takes it away.
  struct Indicator {
    std::function<void(const QString& text, std::function<double()> progress)> begin;
    std::function<void()> end;
  };

  explicit BusyWork(Indicator indicator) : m_indicator(std::move(indicator)) {}

  /// Starts work behind text; false, and nothing started, while other work runs. The
  /// continuation (or failed) runs after the indicator has ended.
  bool run(const QString& text, BackgroundTask::Work work, BackgroundTask::Failed failed);
  bool isBusy() const { return m_task.isRunning(); }

 private:
  Indicator m_indicator;
  BackgroundTask m_task;
};

}  // namespace mosalint
