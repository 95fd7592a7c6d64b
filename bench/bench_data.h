#pragma once

// Shared by the benchmarks of files and copies: the pixel art they read and write, and the
// process's peak memory. Standard C++ and the core only, so the benchmarks without Qt use it too.
#include <cstddef>
#include <cstdint>
#include <memory>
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

/// frameCount frames of layerCount layers ("Layer 1" at the bottom on, each drawn at opacity),
/// every cel of such cells. With pool above 0 the cels share pool grids in turn (frame f, layer l
/// takes grid (f * layerCount + l) % pool): the work of a large document without all its memory.
inline AnimationData pixelArtLayers(int width, int height, int frameCount, int layerCount,
                                    double opacity, int pool = 0) {
  std::mt19937 random(7);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::shared_ptr<PixelData>> grids;
  const auto grid = [&](int index) {
    if (pool > 0 && index >= pool) return grids[static_cast<std::size_t>(index % pool)];
    grids.push_back(std::make_shared<PixelData>(width, height, pixelArtCells(count, random)));
    return grids.back();
  };
  std::vector<AnimationFrame> frames;
  for (int f = 0; f < frameCount; ++f) {
    std::vector<std::shared_ptr<PixelData>> cels;
    for (int l = 0; l < layerCount; ++l)
      cels.push_back(grid(f * layerCount + l));
    frames.emplace_back("Frame " + std::to_string(f + 1), std::move(cels));
  }
  std::vector<Layer> layers;
  for (int l = 0; l < layerCount; ++l)
    layers.emplace_back(Layer::kNamePrefix + std::to_string(l + 1), true, opacity);
  return AnimationData(width, height, 8, std::move(frames), std::move(layers));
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
