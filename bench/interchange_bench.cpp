/*
 * Times the export of a pixel grid to PNG and the reduction of a large picture to a 2048 x 2048
 * grid. The three export cases differ only in the frame they build and the name they save under;
 * exportPng() runs the loop for all of them. Frames and the picture are made before the timed loop
 * starts, so their cost stays out of the figures. The random generators have fixed seeds, which
 * gives every run the same pixels and keeps times and PNG sizes comparable.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string_view>

#include "bench_output.h"
#include "interchange/export_png.h"
#include "interchange/resize_and_extract.h"

namespace mosalint {
namespace {

// A full frame of pixel art: 8x8 blocks of palette colours with transparent gaps.
PixelData makeFrame(int size) {
  PixelData grid(size, size);
  std::mt19937 random(3);
  const std::uint32_t palette[] = {0,           0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u,
                                   0xFF00FF00u, 0xFF0000FFu, 0x80FF00FFu, 0xFFFFA500u};
  std::vector<std::uint32_t>& cells = grid.pixels();
  // size has to be a multiple of 8, because whole blocks are filled without clipping: with a size
  // of 20 the last block would cover rows 16 to 23, past the end of the grid.
  for (int by = 0; by < size; by += 8) {
    for (int bx = 0; bx < size; bx += 8) {
      const std::uint32_t colour = palette[random() % 8];
      for (int y = by; y < by + 8; ++y) {
        for (int x = bx; x < bx + 8; ++x)
          cells[static_cast<std::size_t>(y) * size + x] = colour;
      }
    }
  }
  grid.markChanged();
  return grid;
}

// A photo-like picture: smooth gradients with noise.
QImage makePicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  std::mt19937 random(5);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int noise = static_cast<int>(random() % 16);
      // The mask makes a sum above 255 wrap to dark instead of spilling into the next channel: at
      // x = 3999 of 4000 the ramp gives 254, and noise of 15 makes 269, stored as 13.
      line[x] = qRgba((x * 255 / width + noise) & 0xFF, (y * 255 / height + noise) & 0xFF,
                      ((x + y) / 32 + noise) & 0xFF, 0xFF);
    }
  }
  return image;
}

// One colour over the whole frame: what a fill of the canvas exports.
PixelData makeFlatFrame(int size) {
  PixelData grid(size, size);
  std::fill(grid.pixels().begin(), grid.pixels().end(), 0xFF3366CCu);
  grid.markChanged();
  return grid;
}

// Every cell opaque and of a random colour: the most a PNG can be asked to compress.
PixelData makeNoiseFrame(int size) {
  PixelData grid(size, size);
  std::mt19937 random(11);
  for (std::uint32_t& cell : grid.pixels())
    cell = 0xFF000000u | (random() & 0xFFFFFFu);
  grid.markChanged();
  return grid;
}

// The frame's PNG, timed; with MOSALINT_BENCH_OUTPUT set the file is kept as name.
void exportPng(benchmark::State& state, const PixelData& frame, std::string_view name) {
  std::size_t size = 0;
  // Declared outside the loop so that the last turn's PNG can be saved once timing is over. A
  // failed export leaves it empty: the counter then shows 0 KB and no file is kept.
  std::optional<QByteArray> png;
  for (auto _ : state) {
    png = exportToPng(frame);
    size = png ? static_cast<std::size_t>(png->size()) : 0;
    benchmark::DoNotOptimize(png);
  }
  state.counters["KB"] = static_cast<double>(size) / 1024.0;
  if (png) bench::keepOutput(name, std::string_view(png->constData(), std::size_t(png->size())));
}

void BM_ExportToPng(benchmark::State& state) {
  exportPng(state, makeFrame(2048), "png_pixelart.png");
}
BENCHMARK(BM_ExportToPng)->Name("BM_ExportToPng/2048x2048")->Unit(benchmark::kMillisecond);

void BM_ExportFlatPng(benchmark::State& state) {
  exportPng(state, makeFlatFrame(2048), "png_flat.png");
}
BENCHMARK(BM_ExportFlatPng)->Name("BM_ExportToPng/flat/2048x2048")->Unit(benchmark::kMillisecond);

void BM_ExportNoisePng(benchmark::State& state) {
  exportPng(state, makeNoiseFrame(2048), "png_noise.png");
}
BENCHMARK(BM_ExportNoisePng)->Name("BM_ExportToPng/noise/2048x2048")->Unit(benchmark::kMillisecond);

// BENCHMARK_CAPTURE passes filter, so both cases resize an identical picture.
void BM_ResizeAndExtract(benchmark::State& state, ResampleFilter filter) {
  const QImage picture = makePicture(4000, 3000);
  for (auto _ : state) {
    auto cells = resizeAndExtract(picture, 2048, 2048, filter);
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK_CAPTURE(BM_ResizeAndExtract, Nearest, ResampleFilter::Nearest)
    ->Name("BM_ResizeAndExtract/Nearest/4000x3000to2048x2048")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResizeAndExtract, Linear, ResampleFilter::Linear)
    ->Name("BM_ResizeAndExtract/Linear/4000x3000to2048x2048")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mosalint
