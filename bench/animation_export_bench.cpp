#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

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
    return [this](std::string_view chunk) { bytes += chunk.size(); };
  }
};

// Prepares an export (prepare gives the export or a refusal) and writes it, each turn.
template <typename Export, typename Prepare>
void writeExport(benchmark::State& state, Prepare prepare) {
  ByteCount count;
  for (auto _ : state) {
    count.bytes = 0;
    const auto prepared = prepare();
    std::get<Export>(prepared).write(count.writer());
  }
  state.counters["KB"] = double(count.bytes) / 1024.0;
}

void BM_ExportGif(benchmark::State& state) {
  const AnimationData animation = pixelArtAnimation(256);
  writeExport<GifExport>(state, [&] { return GifExport::prepare(animation, {}); });
}
BENCHMARK(BM_ExportGif)->Name("BM_ExportGif/40x256x256")->Unit(benchmark::kMillisecond);

void BM_ExportWebp(benchmark::State& state) {
  const AnimationData animation = pixelArtAnimation(256);
  writeExport<WebpExport>(state, [&] { return WebpExport::prepare(animation, {}); });
}
BENCHMARK(BM_ExportWebp)->Name("BM_ExportWebp/40x256x256")->Unit(benchmark::kMillisecond);

void exportSheet(benchmark::State& state, const AnimationData& animation, int columns) {
  writeExport<SpriteSheet>(state, [&] { return SpriteSheet::prepare(animation, columns, 1); });
}

void BM_ExportSheet(benchmark::State& state) {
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
BENCHMARK(BM_ExportLargeNoiseSheet)
    ->Name("BM_ExportSheet/40x2048x2048noise/8columns")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace mosalint
