/*
 * Runs pieces of work through a BackgroundTask and checks on which thread each part runs and how
 * the work may end. The work runs on a worker thread and returns a continuation, which the UI
 * thread runs once it handles events; a thrown failure or a requested stop calls its own handler
 * instead. The tests therefore wait with qWaitFor, which keeps events flowing, and hold the work
 * back with promises or flags where a check needs it still running.
 */
#include "app/platform/background_task.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>

namespace mosalint {
namespace {

TEST(BackgroundTask, WorkRunsOnAWorkerAndItsResultOnTheUiThread) {
  BackgroundTask task;
  QThread* ui = QThread::currentThread();
  QThread* worker = nullptr;
  QThread* continuedOn = nullptr;
  // Holds the worker inside its work until the checks on a running task are done. The shared
  // future can be copied along with the lambda, which a plain future cannot.
  std::promise<void> go;
  std::shared_future<void> ready = go.get_future().share();
  ASSERT_TRUE(task.start(
      [&, ready](std::atomic<double>& progress,
                 const std::atomic<bool>&) -> BackgroundTask::Continuation {
        worker = QThread::currentThread();
        progress.store(0.5);
        ready.wait();
        return [&] { continuedOn = QThread::currentThread(); };
      },
      nullptr));
  EXPECT_TRUE(task.isRunning());
  EXPECT_FALSE(task.start(
      [](std::atomic<double>&, const std::atomic<bool>&) { return BackgroundTask::Continuation(); },
      nullptr))
      << "one piece of work at a time";
  // 0.5 has an exact binary form, so comparing with == is sound. The worker stores it before it
  // blocks, so it is visible while the work still runs.
  ASSERT_TRUE(QTest::qWaitFor([&] { return task.progress() == 0.5; }, 2000));
  go.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return continuedOn != nullptr; }, 2000));
  // The worker's write to this pointer is over by now, because the continuation runs after the
  // work has returned.
  EXPECT_NE(worker, ui);
  EXPECT_EQ(continuedOn, ui);
  EXPECT_FALSE(task.isRunning());
  EXPECT_TRUE(task.start(
      [](std::atomic<double>&, const std::atomic<bool>&) { return BackgroundTask::Continuation(); },
      nullptr))
      << "free again";
}

TEST(BackgroundTask, AThrownFailureReachesTheUiThreadInsteadOfTheResult) {
  BackgroundTask task;
  QString reason;
  task.start(
      [&](std::atomic<double>&, const std::atomic<bool>&) -> BackgroundTask::Continuation {
        // No continuation is ever returned, so the exception's text reaching the failure handler
        // is the one outcome left.
        throw std::runtime_error("disk on fire");
      },
      [&](const QString& why) { reason = why; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !task.isRunning(); }, 2000));
  EXPECT_EQ(reason, "disk on fire");
}

TEST(BackgroundTask, DeletingTheTaskWaitsForTheWorkAndDropsItsResult) {
  auto task = std::make_unique<BackgroundTask>();
  std::atomic<bool> workEnded = false;
  bool continued = false;
  task->start(
      [&](std::atomic<double>&, const std::atomic<bool>&) -> BackgroundTask::Continuation {
        QThread::msleep(50);  // still working when the task is deleted
        workEnded = true;
        return [&] { continued = true; };
      },
      nullptr);
  // The deletion has to block until the work returns. That also keeps the locals the lambda refers
  // to alive for as long as it uses them.
  task.reset();
  EXPECT_TRUE(workEnded);
  // Gives a result that was still queued the chance to run, so that the check below means
  // something.
  QCoreApplication::processEvents();
  EXPECT_FALSE(continued);
}

// However the stopped work ends (its result, a failure, or a result ready before the stop was
// asked for), stopped runs in place of what it ended with.
TEST(BackgroundTask, AStopEndsWorkThatLooksAtItAndRunsStoppedInPlaceOfItsResult) {
  // The ways the work can meet the stop: return after seeing it, throw after seeing it, or be
  // finished before it is asked for.
  enum class End { WaitsForTheStop, ThrowsWhenStopped, EndedBeforeTheStop };
  const std::pair<End, const char*> ends[] = {{End::WaitsForTheStop, "waits for the stop"},
                                              {End::ThrowsWhenStopped, "throws when stopped"},
                                              {End::EndedBeforeTheStop, "ended before the stop"}};
  for (const auto& [endOfCase, name] : ends) {
    SCOPED_TRACE(name);
    // A copy the work's lambda can capture (clang refuses a structured binding there).
    const End end = endOfCase;
    BackgroundTask task;
    std::atomic<bool> workEnded = false;
    QStringList ran;
    ASSERT_TRUE(task.start(
        [&](std::atomic<double>&, const std::atomic<bool>& stop) -> BackgroundTask::Continuation {
          if (end != End::EndedBeforeTheStop) {
            while (!stop)
              QThread::msleep(1);
          }
          workEnded = true;
          if (end == End::ThrowsWhenStopped) throw std::runtime_error("stopped");
          return [&] { ran << "continuation"; };
        },
        [&](const QString&) { ran << "failed"; }, [&] { ran << "stopped"; }));
    if (end == End::EndedBeforeTheStop) {
      // Its result is queued for the UI thread, which takes no events meanwhile: the stop comes
      // first.
      while (!workEnded)
        QThread::msleep(1);
    }
    EXPECT_FALSE(task.isStopping());
    task.requestStop();
    EXPECT_TRUE(task.isStopping());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.isRunning(); }, 2000));
    // The handler must have run by the time the task reads as not running, and neither the
    // continuation nor the failure handler may have joined it.
    EXPECT_EQ(ran, QStringList{"stopped"});

    // The next work starts with its flag clear.
    bool stoppedAtStart = true;
    task.requestStop();  // no work runs: nothing to stop
    ASSERT_TRUE(task.start(
        [&](std::atomic<double>&, const std::atomic<bool>& stop) -> BackgroundTask::Continuation {
          // The variable starts as true, so it turns false just when the work really ran and found
          // the flag clear.
          stoppedAtStart = stop;
          return [&] { ran << "next"; };
        },
        nullptr, [&] { ran << "next stopped"; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.isRunning(); }, 2000));
    EXPECT_FALSE(stoppedAtStart);
    // The list carries on from the first piece of work: "next" and not "next stopped" shows that
    // the old stop request did not leak over.
    EXPECT_EQ(ran, (QStringList{"stopped", "next"}));
  }
}

TEST(BackgroundTask, DeletingTheTaskStopsWorkThatLooksAtItsStopFlag) {
  auto task = std::make_unique<BackgroundTask>();
  std::atomic<bool> started = false;
  bool continued = false;
  task->start(
      [&](std::atomic<double>&, const std::atomic<bool>& stop) -> BackgroundTask::Continuation {
        started = true;
        while (!stop)
          QThread::msleep(1);
        // The continuation and the stopped handler set the same variable, so either one running
        // after the deletion would be noticed.
        return [&] { continued = true; };
      },
      nullptr, [&] { continued = true; });
  // Makes sure the work is inside its loop before the task is deleted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 2000));
  task.reset();  // would wait for ever for work whose stop flag it did not set
  QCoreApplication::processEvents();
  EXPECT_FALSE(continued);
}

}  // namespace
}  // namespace mosalint
