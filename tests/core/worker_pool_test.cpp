#include "core/util/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace mosalint {
namespace {

// Round after round, every worker runs the job exactly once, worker 0 on the caller's thread,
// and run returns only once all of them have finished.
TEST(WorkerPool, EveryWorkerRunsEachRoundOnce) {
  WorkerPool pool(4);
  ASSERT_GE(pool.size(), 1u);
  const std::thread::id caller = std::this_thread::get_id();
  for (int round = 0; round < 200; ++round) {
    std::vector<std::atomic<int>> calls(pool.size());
    std::atomic<bool> callerRanWorkerZero{false};
    pool.run([&](unsigned worker) {
      if (worker == 0) callerRanWorkerZero = std::this_thread::get_id() == caller;
      ++calls[worker];
    });
    for (unsigned worker = 0; worker < pool.size(); ++worker)
      ASSERT_EQ(calls[worker].load(), 1) << "round " << round << ", worker " << worker;
    ASSERT_TRUE(callerRanWorkerZero);
  }
}

// A job that throws on a helper's thread or on the caller's reaches the caller once everyone is
// done; the pool goes on working.
TEST(WorkerPool, AFailureOfAnyWorkerIsThrownByRun) {
  WorkerPool pool(3);
  for (unsigned failing = 0; failing < pool.size(); ++failing) {
    std::atomic<unsigned> finished{0};
    EXPECT_THROW(pool.run([&](unsigned worker) {
      if (worker == failing) throw std::runtime_error("failed");
      ++finished;
    }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), pool.size() - 1);
  }
  std::atomic<unsigned> finished{0};
  pool.run([&](unsigned) { ++finished; });
  EXPECT_EQ(finished.load(), pool.size());
}

// More parts than the machine has threads: each part still runs once.
TEST(RunInParts, RunsEveryPartOnce) {
  for (unsigned parts : {0u, 1u, 3u, 64u}) {
    std::vector<std::atomic<int>> calls(parts);
    runInParts(parts, [&](unsigned part) { ++calls[part]; });
    for (unsigned part = 0; part < parts; ++part)
      EXPECT_EQ(calls[part].load(), 1) << parts << " parts, part " << part;
  }
}

TEST(WorkerPool, ThreadsForStaysWithinItsBounds) {
  EXPECT_EQ(WorkerPool::threadsFor(0, 100, 8), 1u);
  EXPECT_EQ(WorkerPool::threadsFor(150, 100, 8), 1u);
  EXPECT_LE(WorkerPool::threadsFor(1'000'000, 100, 8), 8u);
  EXPECT_LE(WorkerPool::threadsFor(1'000'000, 100, 8),
            std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(WorkerPool::threadsFor(1'000'000, 100, 1), 1u);
}

}  // namespace
}  // namespace mosalint
