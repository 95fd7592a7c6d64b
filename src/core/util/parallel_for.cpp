/*
 * Shares the indices out through one atomic counter that the helper threads and the caller draw
 * from, so no index runs twice.
 */
#include "core/util/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace mosalint {

void parallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t)>& work) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const auto used = static_cast<unsigned>(std::min<std::size_t>({count, hardware, threads}));
  std::atomic<std::size_t> next{0};
  const auto run = [&] {
    for (std::size_t index = next++; index < count; index = next++)
      work(index);
  };
  std::vector<std::thread> helpers;
  try {
    // Starts at 1 because the caller works too: with used = 4 three helpers are made, with 0 or 1
    // none.
    for (unsigned i = 1; i < used; ++i)
      helpers.emplace_back(run);
  } catch (...) {
    // No thread to be had: the rest is done here.
  }
  run();
  for (std::thread& helper : helpers)
    helper.join();
}

}  // namespace mosalint
