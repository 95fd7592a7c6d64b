#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <future>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace mosalint {

/// How many worker threads to use: one per processor, 1 to most.
inline int workerThreads(int most) {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, most);
}

/// Runs produce(0), produce(1), ... produce(count - 1) on worker threads, at most ahead of them
/// at once, and hands each result to consume(index, result) on the calling thread, in order of
/// index. What produce or consume throws passes on, once the pending work has ended. When no
/// thread can be started, the work is done on the calling thread.
template <typename Produce, typename Consume>
void produceAheadInOrder(std::size_t count, std::size_t ahead, Produce produce, Consume consume) {
  using Result = std::invoke_result_t<Produce&, std::size_t>;
  if (count == 1) {
    consume(std::size_t{0}, produce(std::size_t{0}));
    return;
  }
  std::deque<std::future<Result>> pending;
  std::size_t next = 0;
  for (std::size_t index = 0; index < count; ++index) {
    while (next < count && pending.size() < std::max<std::size_t>(ahead, 1)) {
      try {
        pending.push_back(std::async(std::launch::async, produce, next));
      } catch (const std::system_error&) {
        pending.push_back(std::async(std::launch::deferred, produce, next));
      }
      ++next;
    }
    Result result = pending.front().get();
    pending.pop_front();
    consume(index, std::move(result));
  }
}

}  // namespace mosalint
