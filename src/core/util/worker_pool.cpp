#include "core/util/worker_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace mosalint {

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

void WorkerPool::serve(unsigned worker) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(m_mutex);
      m_started.wait(lock, [&] { return m_closing || m_round != seen; });
      if (m_closing) return;
      seen = m_round;
    }
    call(worker);
    bool last = false;
    {
      const std::lock_guard lock(m_mutex);
      last = --m_running == 0;
    }
    if (last) m_finished.notify_one();
  }
}

void WorkerPool::run(const std::function<void(unsigned worker)>& job) {
  if (m_helpers.empty()) {
    job(0);
    return;
  }
  {
    const std::lock_guard lock(m_mutex);
    m_job = &job;
    m_failure = nullptr;
    m_running = static_cast<unsigned>(m_helpers.size());
    ++m_round;
  }
  m_started.notify_all();
  call(0);
  std::exception_ptr failure;
  {
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_running == 0; });
    m_job = nullptr;
    failure = std::exchange(m_failure, nullptr);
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
