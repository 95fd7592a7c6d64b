#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mosalint {

/// A few threads kept for work that is split into parts, round after round: run hands one job to
/// every thread of the pool and to the caller, and returns when all of them have finished it. A
/// pool whose threads could not be made works alone, on the caller's thread.
///
/// Between rounds the threads wait a little while awake before they sleep, so that rounds that
/// follow one another closely (blocks of a file) do not pay for waking them each time.
class WorkerPool {
 public:
  /// Threads worth having for `units` of work when each should get at least `unitsPerThread`:
  /// from 1 to mostThreads, and no more than the hardware runs at once.
  static unsigned threadsFor(std::size_t units, std::size_t unitsPerThread, unsigned mostThreads);

  /// A pool of `threads` threads in all, the caller's included.
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// The threads that take part in run, the caller's included.
  unsigned size() const { return static_cast<unsigned>(m_helpers.size()) + 1; }

  /// Calls job(worker) once on each of size() threads, worker 0 on the calling thread, and
  /// returns when every call has returned; the first exception any of them threw is thrown again
  /// here. Jobs share out their work themselves (an atomic counter of parts, say). Not to be
  /// called from two threads at once.
  void run(const std::function<void(unsigned worker)>& job);

  /// Calls work(part) once for every part in [0, parts), each taken by whichever of the pool's
  /// threads comes free first, the caller's among them, and returns once every part is done.
  /// Unlike run, a thread that comes late to the round (kept off a core by a busy machine) holds
  /// no one up: it finds the parts taken and waits for the next round. callerFirst, when given,
  /// runs on the calling thread before it takes parts, while the others already take theirs.
  /// The first exception thrown is thrown again here once the parts under way are done; parts
  /// not yet begun by then are skipped.
  void runParts(std::size_t parts, const std::function<void(std::size_t part)>& work,
                const std::function<void()>& callerFirst = {});

 private:
  struct PartsRound;

  void serve(unsigned worker);
  void call(unsigned worker);
  void takeParts(PartsRound& round);

  std::vector<std::thread> m_helpers;
  std::mutex m_mutex;
  std::condition_variable m_started;
  std::condition_variable m_finished;
  const std::function<void(unsigned)>* m_job = nullptr;
  std::atomic<std::uint64_t> m_round{0};
  std::atomic<unsigned> m_running{0};  // helpers still in the current round
  unsigned m_sleepingHelpers = 0;      // with the mutex
  bool m_callerSleeps = false;         // with the mutex
  std::atomic<bool> m_closing{false};
  std::exception_ptr m_failure;         // with the mutex
  std::shared_ptr<PartsRound> m_parts;  // with the mutex: the round of runParts, if it is one
};

/// Calls work(part) for every part in [0, parts) at once, part 0 on the calling thread and each
/// other on a thread of its own for this call; see WorkerPool::run.
void runInParts(unsigned parts, const std::function<void(unsigned part)>& work);

}  // namespace mosalint
