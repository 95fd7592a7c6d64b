#include "core/util/parallel_copy.h"

#include <algorithm>
#include <cstring>

#include "core/util/worker_pool.h"

namespace mosalint {
namespace {

// Below this a thread costs more than it saves.
constexpr std::size_t kCellsPerThread = 512 * 1024;
constexpr unsigned kMostThreads = 4;

}  // namespace

void forEachPart(std::size_t count, std::size_t minPerPart,
                 const std::function<void(std::size_t first, std::size_t end)>& work) {
  if (count == 0) return;
  const unsigned parts =
      WorkerPool::threadsFor(count, std::max<std::size_t>(minPerPart, 1), kMostThreads);
  if (parts < 2) {
    work(0, count);
    return;
  }
  const std::size_t share = count / parts;
  runInParts(parts, [&](unsigned part) {
    const std::size_t first = part * share;
    work(first, part + 1 == parts ? count : first + share);
  });
}

void copyCells(const std::uint32_t* source, std::uint32_t* target, std::size_t count) {
  // An empty grid's buffer may be null, which memcpy must not be given.
  forEachPart(count, kCellsPerThread, [=](std::size_t first, std::size_t end) {
    std::memcpy(target + first, source + first, (end - first) * sizeof(std::uint32_t));
  });
}

}  // namespace mosalint
