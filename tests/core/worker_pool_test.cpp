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

// Every part runs once, whichever thread takes it, round after round and with rounds of run
// between them; callerFirst runs on the caller's thread.
TEST(WorkerPool, RunPartsRunsEveryPartOnce) {
  for (const unsigned threads : {1u, 4u}) {
    WorkerPool pool(threads);
    const std::thread::id caller = std::this_thread::get_id();
    for (const std::size_t parts :
         {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
      for (int round = 0; round < 20; ++round) {
        std::vector<std::atomic<int>> calls(parts);
        bool firstOnCaller = false;
        pool.runParts(
            parts, [&](std::size_t part) { ++calls[part]; },
            [&] { firstOnCaller = std::this_thread::get_id() == caller; });
        EXPECT_TRUE(firstOnCaller);
        for (std::size_t part = 0; part < parts; ++part)
          ASSERT_EQ(calls[part].load(), 1) << threads << " threads, " << parts << " parts";
        std::atomic<unsigned> workers{0};
        pool.run([&](unsigned) { ++workers; });
        ASSERT_EQ(workers.load(), pool.size());
      }
    }
  }
}

// A part or callerFirst that throws: runParts throws it once the parts under way are done, and
// the pool goes on working.
TEST(WorkerPool, AFailureOfAPartIsThrownByRunParts) {
  WorkerPool pool(4);
  struct Case {
    const char* label;
    bool inCallerFirst;
    std::size_t failingPart;
  };
  const Case cases[] = {
      {"first part", false, 0}, {"last part", false, 99}, {"callerFirst", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::atomic<int> running{0};
    std::atomic<int> leftRunning{0};
    EXPECT_THROW(pool.runParts(
                     100,
                     [&](std::size_t part) {
                       ++running;
                       if (!c.inCallerFirst && part == c.failingPart) {
                         --running;
                         throw std::runtime_error("failed");
                       }
                       std::this_thread::yield();
                       --running;
                     },
                     [&] {
                       if (c.inCallerFirst) throw std::runtime_error("failed");
                     }),
                 std::runtime_error);
    leftRunning = running.load();
    EXPECT_EQ(leftRunning.load(), 0);
    std::atomic<int> done{0};
    pool.runParts(10, [&](std::size_t) { ++done; });
    EXPECT_EQ(done.load(), 10);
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
