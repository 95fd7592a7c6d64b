#include "app/platform/background_task.h"

#include <exception>

namespace mosalint {

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {}

BackgroundTask::~BackgroundTask() {
  // The finished work's queued continuation is removed with this object.
  if (m_thread.joinable()) m_thread.join();
}

bool BackgroundTask::start(Work work, Failed failed) {
  if (m_running) return false;
  if (m_thread.joinable()) m_thread.join();
  m_running = true;
  m_progress.store(0.0, std::memory_order_relaxed);
  m_thread = std::thread([this, work = std::move(work), failed = std::move(failed)] {
    Continuation continuation;
    try {
      continuation = work(m_progress);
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
        [this, continuation = std::move(continuation)] {
          if (m_thread.joinable()) m_thread.join();
          m_running = false;
          if (continuation) continuation();
        },
        Qt::QueuedConnection);
  });
  return true;
}

}  // namespace mosalint
