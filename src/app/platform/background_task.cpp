#include "app/platform/background_task.h"

#include <exception>

namespace mosalint {

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {}

BackgroundTask::~BackgroundTask() {
  // The finished work's queued continuation is removed with this object.
  m_stop.store(true, std::memory_order_relaxed);
  if (m_thread.joinable()) m_thread.join();
}

bool BackgroundTask::start(Work work, Failed failed, Continuation stopped) {
  if (m_running) return false;
  if (m_thread.joinable()) m_thread.join();
  m_running = true;
  m_progress.store(0.0, std::memory_order_relaxed);
  m_stop.store(false, std::memory_order_relaxed);
  m_thread = std::thread(
      [this, work = std::move(work), failed = std::move(failed), stopped = std::move(stopped)] {
        Continuation continuation;
        try {
          continuation = work(m_progress, m_stop);
        } catch (const std::exception& error) {
          continuation = [failed, reason = QString::fromUtf8(error.what())] {
            if (failed) failed(reason);
          };
        } catch (...) {
          continuation = [failed] {
            if (failed) failed(QStringLiteral("unknown failure"));
          };
        }
        // Posted to this object, which lives until the thread has been joined: the call is dropped
        // if the task is deleted first.
        QMetaObject::invokeMethod(
            this,
            [this, continuation = std::move(continuation), stopped] {
              if (m_thread.joinable()) m_thread.join();
              m_running = false;
              // A stop is asked for on this thread, so one asked before now is seen here, even when
              // the work had ended already.
              const Continuation& next =
                  m_stop.load(std::memory_order_relaxed) ? stopped : continuation;
              if (next) next();
            },
            Qt::QueuedConnection);
      });
  return true;
}

void BackgroundTask::requestStop() {
  if (m_running) m_stop.store(true, std::memory_order_relaxed);
}

}  // namespace mosalint
