/*
 * Times the writing of animations as GIF, WebP, APNG and sprite sheets, and reports the size of
 * what was written. The frames come from generators with fixed seeds, so every run exports the
 * same cells, and they are built before the timed loop starts. writeExport holds that loop: it
 * prepares the export anew each turn and sends the chunks to a ByteCount, so no disk is involved.
 * The GIF cases and the two small APNG cases go through exportKept, which exports once more after
 * the loop to hand the file to bench::keepOutput. The two cases of 2048 x 2048 noise run only when
 * their environment variable is set.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "bench_data.h"
#include "bench_output.h"
#include "interchange/export_apng.h"
#include "interchange/export_gif.h"
#include "interchange/export_sheet.h"
#include "interchange/export_webp.h"

namespace mosalint {
namespace {

// 40 frames of pixel art: 8 x 8 blocks of a few colours (empty, half-transparent and opaque)
// that change from frame to frame, as a walk cycle does.
AnimationData pixelArtAnimation(int size) {
  const std::uint32_t palette[] = {0,           0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u,
                                   0xFF00FF00u, 0xFF0000FFu, 0x80FF00FFu, 0xFFFFA500u,
                                   0xFF336699u, 0xFF996633u, 0xFF808080u, 0xFF202020u};
  std::mt19937 random(3);
  std::vector<AnimationFrame> frames;
  for (int index = 0; index < AnimationData::kMaxFrames; ++index) {
    std::vector<std::uint32_t> cells(std::size_t(size) * std::size_t(size));
    // size must be a multiple of 8, since a block is filled without clipping: at size 12 the block
    // at column 8 would spill into the next row, and in the last rows past the end of cells. At
    // 256 a frame has 32 x 32 blocks, each taking one draw from random.
    for (int by = 0; by < size; by += 8) {
      for (int bx = 0; bx < size; bx += 8) {
        const std::uint32_t colour = palette[random() % std::size(palette)];
        for (int y = by; y < by + 8; ++y)
          std::fill_n(cells.begin() + std::ptrdiff_t(y) * size + bx, 8, colour);
      }
    }
    frames.emplace_back("Frame " + std::to_string(index + 1),
                        PixelData(size, size, std::move(cells)));
  }
  return AnimationData(size, size, 12, std::move(frames));
}

// All 32 bits of a cell are random, alpha included, so there are next to no runs or repeats for a
// compressor to use. At size 2048 a frame takes 16 MiB, and 40 of them 640 MiB.
AnimationData noiseAnimation(int size) {
  std::mt19937 random(7);
  std::vector<AnimationFrame> frames;
  for (int index = 0; index < AnimationData::kMaxFrames; ++index) {
    std::vector<std::uint32_t> cells(std::size_t(size) * std::size_t(size));
    for (auto& cell : cells)
      cell = random();
    frames.emplace_back("Frame", PixelData(size, size, std::move(cells)));
  }
  return AnimationData(size, size, 12, std::move(frames));
}

// Counts what an export writes.
struct ByteCount {
  std::size_t bytes = 0;
  ChunkWriter writer() {
    // The writer holds a pointer to this ByteCount, which must stay in place for as long as the
    // writer is used.
    return [this](std::string_view chunk) { bytes += chunk.size(); };
  }
};

// 20 frames of pixelArtAnimation, each shown twice: a held pose is a repeated frame.
AnimationData heldPoseAnimation(int size) {
  const AnimationData poses = pixelArtAnimation(size);
  std::vector<AnimationFrame> frames;
  // Integer division pairs the frames: 0 and 1 take pose 0, 38 and 39 take pose 19. Poses 20 to 39
  // are not used.
  for (int index = 0; index < AnimationData::kMaxFrames; ++index)
    frames.emplace_back("Frame", poses.frame(index / 2).cel(0)->clone());
  return AnimationData(size, size, 12, std::move(frames));
}

// A 64 x 64 figure walking over a still background whose right half is empty, each step held
// for two frames: every change is a small rectangle, and where the figure leaves the empty half
// the cells it covered become transparent again.
AnimationData walkAnimation(int size) {
  const std::uint32_t palette[] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u,
                                   0xFF0000FFu, 0xFFFFA500u, 0xFF336699u, 0xFF996633u};
  std::mt19937 random(5);
  std::vector<std::uint32_t> background(std::size_t(size) * std::size_t(size), 0);
  for (int by = 0; by < size; by += 8) {
    for (int bx = 0; bx < size / 2; bx += 8) {
      const std::uint32_t colour = palette[random() % std::size(palette)];
      for (int y = by; y < by + 8; ++y)
        std::fill_n(background.begin() + std::ptrdiff_t(y) * size + bx, 8, colour);
    }
  }
  constexpr int kFigure = 64;
  std::vector<std::uint32_t> figure(kFigure * kFigure);
  // About one cell in five is left 0, a hole in the figure.
  for (auto& cell : figure)
    cell = random() % 5 == 0 ? 0u : palette[random() % std::size(palette)];
  std::vector<AnimationFrame> frames;
  for (int index = 0; index < AnimationData::kMaxFrames; ++index) {
    // Starting from a fresh copy of the background keeps the figure of earlier frames from leaving
    // a trail.
    std::vector<std::uint32_t> cells = background;
    const int step = index / 2;
    // Multiplying before dividing keeps the rounding from adding up. At size 256, steps 0, 1 and
    // 19 give 0, 192 / 19 = 10 and 192, where the figure touches the right edge.
    const int left = step * (size - kFigure) / (AnimationData::kMaxFrames / 2 - 1);
    // Odd steps stand 4 cells lower: 96 and 100 at size 256. The size must be at least 72 for the
    // lower position to stay inside the grid.
    const int top = size / 2 - kFigure / 2 + (step % 2) * 4;
    for (int y = 0; y < kFigure; ++y) {
      for (int x = 0; x < kFigure; ++x) {
        const std::uint32_t cell = figure[std::size_t(y) * kFigure + std::size_t(x)];
        // Holes are skipped rather than copied, so the background shows through them.
        if (cell != 0)
          cells[std::size_t(top + y) * std::size_t(size) + std::size_t(left + x)] = cell;
      }
    }
    frames.emplace_back("Frame", PixelData(size, size, std::move(cells)));
  }
  return AnimationData(size, size, 12, std::move(frames));
}

// Prepares an export (prepare gives the export or a refusal) and writes it, each turn.
template <typename Export, typename Prepare>
void writeExport(benchmark::State& state, Prepare prepare) {
  ByteCount count;
  for (auto _ : state) {
    // Without the reset the counter would add up all turns instead of giving the size of one file.
    count.bytes = 0;
    const auto prepared = prepare();
    // A refusal makes std::get throw std::bad_variant_access, so the animation must be one the
    // format accepts.
    std::get<Export>(prepared).write(count.writer());
  }
  state.counters["KB"] = double(count.bytes) / 1024.0;
}

// The animation's export, timed; with MOSALINT_BENCH_OUTPUT set the file is kept as name.
template <typename Export>
void exportKept(benchmark::State& state, const AnimationData& animation, std::string_view name) {
  writeExport<Export>(state, [&] { return Export::prepare(animation, {}); });
  std::string bytes;
  // Collecting the bytes takes a second export, kept out of the timed loop so that growing the
  // string does not count. It runs even when no folder is set, because keepOutput makes that check
  // itself.
  std::get<Export>(Export::prepare(animation, {})).write([&bytes](std::string_view chunk) {
    bytes += chunk;
  });
  bench::keepOutput(name, bytes);
}

void exportGif(benchmark::State& state, const AnimationData& animation, std::string_view name) {
  exportKept<GifExport>(state, animation, name);
}

void BM_ExportGif(benchmark::State& state) {
  exportGif(state, pixelArtAnimation(256), "gif_pixelart.gif");
}
BENCHMARK(BM_ExportGif)->Name("BM_ExportGif/40x256x256")->Unit(benchmark::kMillisecond);

void BM_ExportHeldPoseGif(benchmark::State& state) {
  exportGif(state, heldPoseAnimation(256), "gif_held.gif");
}
BENCHMARK(BM_ExportHeldPoseGif)->Name("BM_ExportGif/40x256x256held")->Unit(benchmark::kMillisecond);

void BM_ExportWalkGif(benchmark::State& state) {
  exportGif(state, walkAnimation(256), "gif_walk.gif");
}
BENCHMARK(BM_ExportWalkGif)->Name("BM_ExportGif/40x256x256walk")->Unit(benchmark::kMillisecond);

void BM_ExportWebp(benchmark::State& state) {
  const AnimationData animation = pixelArtAnimation(256);
  // Calls writeExport directly, so the WebP file is only counted and never kept.
  writeExport<WebpExport>(state, [&] { return WebpExport::prepare(animation, {}); });
}
BENCHMARK(BM_ExportWebp)->Name("BM_ExportWebp/40x256x256")->Unit(benchmark::kMillisecond);

void exportApng(benchmark::State& state, const AnimationData& animation, std::string_view name) {
  exportKept<ApngExport>(state, animation, name);
}

void BM_ExportApng(benchmark::State& state) {
  exportApng(state, pixelArtAnimation(256), "apng_pixelart.png");
}
BENCHMARK(BM_ExportApng)->Name("BM_ExportApng/40x256x256")->Unit(benchmark::kMillisecond);

void BM_ExportWalkApng(benchmark::State& state) {
  exportApng(state, walkAnimation(256), "apng_walk.png");
}
BENCHMARK(BM_ExportWalkApng)->Name("BM_ExportApng/40x256x256walk")->Unit(benchmark::kMillisecond);

// The largest animation of noise, written once and only counted: the process's peak resident
// memory holds the 0.67 GB of frames and what the export takes beyond them.
void BM_ExportLargeNoiseApng(benchmark::State& state) {
  // Any value will do, even an empty one. The check comes before the frames are built, so a
  // skipped run does not take their memory.
  if (std::getenv("MOSALINT_BENCH_LARGE_APNG") == nullptr) {
    state.SkipWithError("set MOSALINT_BENCH_LARGE_APNG to run");
    return;
  }
  const AnimationData animation = noiseAnimation(2048);
  // The peak never falls, so it is read once with the frames built and again after the export; the
  // difference is what the export added. An earlier case in the same process with a higher peak
  // would hide it.
  const double framesMegabytes = bench::peakResidentMegabytes();
  writeExport<ApngExport>(state, [&] { return ApngExport::prepare(animation, {}); });
  state.counters["framesPeakRssMB"] = framesMegabytes;
  state.counters["peakRssMB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_ExportLargeNoiseApng)
    ->Name("BM_ExportApng/40x2048x2048noise")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void exportSheet(benchmark::State& state, const AnimationData& animation, int columns) {
  writeExport<SpriteSheet>(state, [&] { return SpriteSheet::prepare(animation, columns, 1); });
}

void BM_ExportSheet(benchmark::State& state) {
  // As many columns as frames puts all 40 in one row; the 8 columns of the noise case make 5 rows.
  exportSheet(state, pixelArtAnimation(256), AnimationData::kMaxFrames);
}
BENCHMARK(BM_ExportSheet)->Name("BM_ExportSheet/40x256x256")->Unit(benchmark::kMillisecond);

void BM_ExportLargeNoiseSheet(benchmark::State& state) {
  if (std::getenv("MOSALINT_BENCH_LARGE_SHEET") == nullptr) {
    state.SkipWithError("set MOSALINT_BENCH_LARGE_SHEET to run");
    return;
  }
  exportSheet(state, noiseAnimation(2048), 8);
}
// A fixed single iteration stops the library from repeating this costly export to settle on a
// count.
BENCHMARK(BM_ExportLargeNoiseSheet)
    ->Name("BM_ExportSheet/40x2048x2048noise/8columns")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace mosalint
