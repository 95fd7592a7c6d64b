#include "core/util/parallel_copy.h"

#include <cstring>

#include "core/util/worker_pool.h"

namespace mosalint {
namespace {

// Below this a thread costs more than it saves.
constexpr std::size_t kCellsPerThread = 512 * 1024;
constexpr unsigned kMostThreads = 4;

}  // namespace

void copyCells(const std::uint32_t* source, std::uint32_t* target, std::size_t count) {
  // An empty grid's buffer may be null, which memcpy must not be given.
  if (count == 0) return;
  const unsigned parts = WorkerPool::threadsFor(count, kCellsPerThread, kMostThreads);
  if (parts < 2) {
    std::memcpy(target, source, count * sizeof(std::uint32_t));
    return;
  }
  const std::size_t share = count / parts;
  runInParts(parts, [&](unsigned part) {
    const std::size_t first = part * share;
    const std::size_t length = part + 1 == parts ? count - first : share;
    std::memcpy(target + first, source + first, length * sizeof(std::uint32_t));
  });
}

}  // namespace mosalint
