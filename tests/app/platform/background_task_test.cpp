#include "app/platform/background_task.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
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
  std::promise<void> go;
  std::shared_future<void> ready = go.get_future().share();
  ASSERT_TRUE(task.start(
      [&, ready](std::atomic<double>& progress) -> BackgroundTask::Continuation {
        worker = QThread::currentThread();
        progress.store(0.5);
        ready.wait();
        return [&] { continuedOn = QThread::currentThread(); };
      },
      nullptr));
  EXPECT_TRUE(task.isRunning());
  EXPECT_FALSE(
      task.start([](std::atomic<double>&) { return BackgroundTask::Continuation(); }, nullptr))
      << "one piece of work at a time";
  ASSERT_TRUE(QTest::qWaitFor([&] { return task.progress() == 0.5; }, 2000));
  go.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return continuedOn != nullptr; }, 2000));
  EXPECT_NE(worker, ui);
  EXPECT_EQ(continuedOn, ui);
  EXPECT_FALSE(task.isRunning());
  EXPECT_TRUE(
      task.start([](std::atomic<double>&) { return BackgroundTask::Continuation(); }, nullptr))
      << "free again";
}

TEST(BackgroundTask, AThrownFailureReachesTheUiThreadInsteadOfTheResult) {
  BackgroundTask task;
  QString reason;
  task.start(
      [&](std::atomic<double>&) -> BackgroundTask::Continuation {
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
      [&](std::atomic<double>&) -> BackgroundTask::Continuation {
        QThread::msleep(50);  // still working when the task is deleted
        workEnded = true;
        return [&] { continued = true; };
      },
      nullptr);
  task.reset();
  EXPECT_TRUE(workEnded);
  QCoreApplication::processEvents();
  EXPECT_FALSE(continued);
}

}  // namespace
}  // namespace mosalint
