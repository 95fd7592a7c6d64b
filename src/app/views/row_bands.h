#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/util/parallel_for.h"

namespace mosalint {

/// Runs work(firstRow, endRow) over the rows of a picture of width x height pixels in bands of 64
/// rows, on several threads once the picture is large enough to pay for them. Each band is
/// finished while its rows are still in the cache.
template <typename Work>
void forEachRowBand(int width, int height, const Work& work) {
  constexpr int kBandRows = 64;
  constexpr unsigned kMostThreads = 8;
  constexpr std::int64_t kPixelsForThreads = 256 * 256;
  const auto bands = static_cast<std::size_t>((height + kBandRows - 1) / kBandRows);
  const unsigned threads =
      static_cast<std::int64_t>(width) * height < kPixelsForThreads ? 1 : kMostThreads;
  parallelFor(bands, threads, [&](std::size_t band) {
    const int first = static_cast<int>(band) * kBandRows;
    work(first, std::min(height, first + kBandRows));
  });
}

}  // namespace mosalint
