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

void copyCells(const std::uint32_t* source, std::uint32_t* target, std::size_t count) {
  // An empty grid's buffer may be null, which memcpy must not be given.
  if (count == 0) return;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const auto parts = static_cast<unsigned>(
      std::min<std::size_t>({count / kCellsPerThread, hardware, kMostThreads}));
  if (parts < 2) {
    std::memcpy(target, source, count * sizeof(std::uint32_t));
    return;
  }
  const std::size_t share = count / parts;
  std::vector<std::thread> helpers;
  helpers.reserve(parts - 1);
  try {
    for (unsigned part = 1; part < parts; ++part) {
      const std::size_t first = part * share;
      const std::size_t length = part + 1 == parts ? count - first : share;
      helpers.emplace_back(
          [=] { std::memcpy(target + first, source + first, length * sizeof(std::uint32_t)); });
    }
  } catch (...) {
    // No thread to be had: the rest is copied here.
    const std::size_t done = helpers.size() + 1;
    std::memcpy(target + done * share, source + done * share,
                (count - done * share) * sizeof(std::uint32_t));
  }
  std::memcpy(target, source, share * sizeof(std::uint32_t));
  for (std::thread& helper : helpers)
    helper.join();
}

}  // namespace mosalint
