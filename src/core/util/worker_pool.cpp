#include "core/util/worker_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace mosalint {

namespace {

// How long a thread looks for the next round before it sleeps: some tens of microseconds, about
// what waking it would take.
constexpr int kSpins = 20000;

template <typename Done>
bool spinUntil(Done done) {
  for (int spin = 0; spin < kSpins; ++spin) {
    if (done()) return true;
    if (spin % 64 == 63) std::this_thread::yield();
  }
  return done();
}

}  // namespace

unsigned WorkerPool::threadsFor(std::size_t units, std::size_t unitsPerThread,
                                unsigned mostThreads) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t worth = units / std::max<std::size_t>(1, unitsPerThread);
  return static_cast<unsigned>(
      std::clamp<std::size_t>(worth, 1, std::max(1u, std::min(hardware, mostThreads))));
}

WorkerPool::WorkerPool(unsigned threads) {
  const unsigned helpers = threads > 0 ? threads - 1 : 0;
  m_helpers.reserve(helpers);
  for (unsigned worker = 1; worker <= helpers; ++worker) {
    try {
      m_helpers.emplace_back([this, worker] { serve(worker); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those made so far do the work
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(m_mutex);
    m_closing = true;
    m_round.fetch_add(1);
  }
  m_started.notify_all();
  for (std::thread& helper : m_helpers)
    helper.join();
}

void WorkerPool::call(unsigned worker) {
  try {
    (*m_job)(worker);
  } catch (...) {
    const std::lock_guard lock(m_mutex);
    if (!m_failure) m_failure = std::current_exception();
  }
}

// A round of runParts. Threads hold it while they look for parts, so a late one reads only this,
// never the caller's work, which it calls only for a part it took before the round was done.
struct WorkerPool::PartsRound {
  const std::function<void(std::size_t)>* work;
  std::size_t count;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;  // with the pool's mutex
};

void WorkerPool::takeParts(PartsRound& round) {
  for (;;) {
    const std::size_t part = round.next.fetch_add(1, std::memory_order_relaxed);
    if (part >= round.count) return;
    if (!round.failed.load(std::memory_order_relaxed)) {
      try {
        (*round.work)(part);
      } catch (...) {
        const std::lock_guard lock(m_mutex);
        if (!round.failure) round.failure = std::current_exception();
        round.failed = true;
      }
    }
    if (round.done.fetch_add(1, std::memory_order_acq_rel) + 1 == round.count) {
      const std::lock_guard lock(m_mutex);
      if (m_callerSleeps) m_finished.notify_one();
    }
  }
}

void WorkerPool::serve(unsigned worker) {
  std::uint64_t seen = 0;
  for (;;) {
    const auto started = [&] { return m_round.load(std::memory_order_acquire) != seen; };
    if (!spinUntil(started)) {
      std::unique_lock lock(m_mutex);
      ++m_sleepingHelpers;
      m_started.wait(lock, started);
      --m_sleepingHelpers;
    }
    if (m_closing) return;
    std::shared_ptr<PartsRound> parts;
    {
      // The round and its kind are read together: a round of runParts may be over and another
      // begun by now.
      const std::lock_guard lock(m_mutex);
      seen = m_round.load(std::memory_order_acquire);
      parts = m_parts;
    }
    // The round read may be the one that closes the pool.
    if (m_closing) return;
    if (parts) {
      takeParts(*parts);
      continue;
    }
    call(worker);
    if (m_running.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      const std::lock_guard lock(m_mutex);
      if (m_callerSleeps) m_finished.notify_one();
    }
  }
}

void WorkerPool::run(const std::function<void(unsigned worker)>& job) {
  if (m_helpers.empty()) {
    job(0);
    return;
  }
  m_job = &job;
  m_failure = nullptr;
  m_running.store(static_cast<unsigned>(m_helpers.size()), std::memory_order_relaxed);
  {
    // A helper that went to sleep before the round began is woken; one that is about to sleep
    // sees the new round under the mutex.
    const std::lock_guard lock(m_mutex);
    m_parts = nullptr;
    m_round.fetch_add(1, std::memory_order_acq_rel);
    if (m_sleepingHelpers > 0) m_started.notify_all();
  }
  call(0);
  const auto finished = [this] { return m_running.load(std::memory_order_acquire) == 0; };
  if (!spinUntil(finished)) {
    std::unique_lock lock(m_mutex);
    m_callerSleeps = true;
    m_finished.wait(lock, finished);
    m_callerSleeps = false;
  }
  m_job = nullptr;
  std::exception_ptr failure;
  {
    const std::lock_guard lock(m_mutex);
    failure = std::exchange(m_failure, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

void WorkerPool::runParts(std::size_t parts, const std::function<void(std::size_t part)>& work,
                          const std::function<void()>& callerFirst) {
  auto round = std::make_shared<PartsRound>();
  round->work = &work;
  round->count = parts;
  if (!m_helpers.empty() && parts > 0) {
    const std::lock_guard lock(m_mutex);
    m_parts = round;
    m_round.fetch_add(1, std::memory_order_acq_rel);
    if (m_sleepingHelpers > 0) m_started.notify_all();
  }
  std::exception_ptr callerFailure;
  if (callerFirst) {
    try {
      callerFirst();
    } catch (...) {
      // The parts taken meanwhile are finished first; those not begun are skipped.
      callerFailure = std::current_exception();
      round->failed = true;
    }
  }
  takeParts(*round);
  const auto finished = [&round] {
    return round->done.load(std::memory_order_acquire) == round->count;
  };
  if (!spinUntil(finished)) {
    std::unique_lock lock(m_mutex);
    m_callerSleeps = true;
    m_finished.wait(lock, finished);
    m_callerSleeps = false;
  }
  if (callerFailure) std::rethrow_exception(callerFailure);
  std::exception_ptr failure;
  {
    const std::lock_guard lock(m_mutex);
    failure = round->failure;
  }
  if (failure) std::rethrow_exception(failure);
}

void runInParts(unsigned parts, const std::function<void(unsigned part)>& work) {
  if (parts == 0) return;
  WorkerPool pool(parts);
  // Parts the pool has no thread for are taken in turn by those it has.
  pool.run([&](unsigned worker) {
    for (unsigned part = worker; part < parts; part += pool.size())
      work(part);
  });
}

}  // namespace mosalint
