#include "core/util/parallel_copy.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace mosalint {
namespace {

// Below this a thread costs more than it saves.
constexpr std::size_t kCellsPerThread = 512 * 1024;
constexpr unsigned kMostThreads = 4;

}  // namespace

void forEachPart(std::size_t count, std::size_t minPerPart,
                 const std::function<void(std::size_t first, std::size_t end)>& work) {
  if (count == 0) return;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const auto parts = static_cast<unsigned>(std::min<std::size_t>(
      {count / std::max<std::size_t>(minPerPart, 1), hardware, kMostThreads}));
  if (parts < 2) {
    work(0, count);
    return;
  }
  const std::size_t share = count / parts;
  std::vector<std::thread> helpers;
  helpers.reserve(parts - 1);
  try {
    for (unsigned part = 1; part < parts; ++part) {
      const std::size_t first = part * share;
      const std::size_t end = part + 1 == parts ? count : first + share;
      helpers.emplace_back([&work, first, end] { work(first, end); });
    }
  } catch (...) {
    // No thread to be had: the rest is done here.
    work((helpers.size() + 1) * share, count);
  }
  work(0, share);
  for (std::thread& helper : helpers)
    helper.join();
}

void copyCells(const std::uint32_t* source, std::uint32_t* target, std::size_t count) {
  // An empty grid's buffer may be null, which memcpy must not be given.
  forEachPart(count, kCellsPerThread, [=](std::size_t first, std::size_t end) {
    std::memcpy(target + first, source + first, (end - first) * sizeof(std::uint32_t));
  });
}

}  // namespace mosalint
