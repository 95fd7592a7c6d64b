#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace mosalint {

/// Runs one piece of work at a time on a worker thread of its own (reading or writing a large
/// file, decoding a picture) and hands its result to the UI thread. The work returns what is to
/// run on the UI thread afterwards; it may report its progress meanwhile, and may end early when
/// its stop flag is set.
///
/// Deleting the task sets the stop flag, waits for running work to end and drops its result, so
/// the work may use anything the task's owner keeps alive for as long as the task lives; work
/// that looks at its stop flag keeps that wait short.
class BackgroundTask : public QObject {
 public:
  /// Runs on the UI thread once the work has ended.
  using Continuation = std::function<void()>;
  /// Runs on the worker thread; stores its progress, 0 to 1, into the atomic as it goes. Once
  /// stop is set, whatever it returns is dropped, so it may throw or return early.
  using Work =
      std::function<Continuation(std::atomic<double>& progress, const std::atomic<bool>& stop)>;
  /// Runs on the UI thread, in place of the continuation, when the work threw.
  using Failed = std::function<void(const QString& reason)>;

  explicit BackgroundTask(QObject* parent = nullptr);
  ~BackgroundTask() override;

  /// Starts work; false, and nothing started, while other work is running. stopped runs on the
  /// UI thread in place of the continuation and of failed when a stop was asked for.
  bool start(Work work, Failed failed, Continuation stopped = {});
  /// Asks the running work to stop: sets its stop flag, and once it has ended, however it ends,
  /// runs stopped instead of its result. Nothing while no work runs.
  void requestStop();
  /// Work has started and its continuation has not run yet.
  bool isRunning() const { return m_running; }
  /// A stop was asked for the running work.
  bool isStopping() const { return m_running && m_stop.load(std::memory_order_relaxed); }
  /// The running work's progress, 0 to 1.
  double progress() const { return m_progress.load(std::memory_order_relaxed); }

 private:
  std::thread m_thread;
  std::atomic<double> m_progress{0.0};
  std::atomic<bool> m_stop{false};
  bool m_running = false;
};

}  // namespace mosalint
