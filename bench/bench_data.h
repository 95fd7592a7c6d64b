#pragma once

// Shared by the benchmarks of files and copies: the pixel art they read and write, and the
// process's peak memory. Standard C++ and the core only, so the benchmarks without Qt use it too.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/model/animation_data.h"

#ifdef __unix__
#include <sys/resource.h>
#endif

namespace mosalint::bench {

/// count cells of pixel art: runs of opaque colours between transparent stretches, so a file of
/// them has the mix of 1- and 10-digit numbers of real work. Frames drawn one after the other
/// from one generator differ from each other.
inline std::vector<std::uint32_t> pixelArtCells(std::size_t count, std::mt19937& random) {
  std::vector<std::uint32_t> cells(count);
  std::uint32_t colour = 0;
  for (std::uint32_t& cell : cells) {
    if (random() % 8 == 0) colour = random() % 4 == 0 ? 0 : 0xFF000000u | (random() & 0xFFFFFF);
    cell = colour;
  }
  return cells;
}

/// frameCount frames of such cells, "Frame 1" on, at 8 frames a second; the same every time.
inline AnimationData pixelArtFrames(int width, int height, int frameCount) {
  std::mt19937 random(7);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<AnimationFrame> frames;
  for (int f = 0; f < frameCount; ++f) {
    frames.emplace_back("Frame " + std::to_string(f + 1),
                        PixelData(width, height, pixelArtCells(count, random)));
  }
  return AnimationData(width, height, 8, std::move(frames));
}

/// The most memory the process has held at once, in megabytes; 0 where the system does not say.
inline double peakResidentMegabytes() {
#ifdef __unix__
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
#else
  return 0.0;
#endif
}

}  // namespace mosalint::bench
