#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <random>
#include <string>
#include <variant>

#include "interchange/animation_import.h"
#include "interchange/export_gif.h"

namespace mosalint {
namespace {

constexpr int kSize = 512;

// 40 frames of pixel art: 8 x 8 blocks of a few colours that change from frame to frame, so that
// every frame of the GIF covers the whole screen.
AnimationData pixelArtAnimation(int size) {
  const std::uint32_t palette[] = {0,           0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u,
                                   0xFF00FF00u, 0xFF0000FFu, 0xFFFFA500u, 0xFF336699u,
                                   0xFF996633u, 0xFF808080u, 0xFF202020u};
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

const QByteArray& animatedGif() {
  static const QByteArray bytes = [] {
    const AnimationData animation = pixelArtAnimation(kSize);
    QByteArray gif;
    const auto prepared = GifExport::prepare(animation, AnimationExportOptions{});
    std::get<GifExport>(prepared).write(
        [&gif](std::string_view chunk) { gif.append(chunk.data(), qsizetype(chunk.size())); });
    return gif;
  }();
  return bytes;
}

// What the editor's import does after the file is read: count and check the frames, then decode
// each and take its cells at the picture's own size.
void BM_ImportGif(benchmark::State& state) {
  const QByteArray& gif = animatedGif();
  for (auto _ : state) {
    const AnimationPicture picture = readAnimationPicture(gif);
    auto frames = importAnimation(AnimationSource::ofAnimation(picture), kSize, kSize,
                                  ResampleFilter::Nearest);
    if (!std::holds_alternative<AnimationData>(frames)) state.SkipWithError("not imported");
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_ImportGif)->Name("BM_ImportGif/40x512x512")->Unit(benchmark::kMillisecond);

// Qt's decoding of the same GIF alone, every frame in turn.
void BM_QtDecodeGif(benchmark::State& state) {
  const QByteArray& gif = animatedGif();
  for (auto _ : state) {
    QByteArray bytes = gif;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage frame;
    int count = 0;
    while (reader.read(&frame))
      ++count;
    if (count != AnimationData::kMaxFrames) state.SkipWithError("not every frame decoded");
    benchmark::DoNotOptimize(frame);
  }
}
BENCHMARK(BM_QtDecodeGif)->Name("BM_QtDecodeGif/40x512x512")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mosalint
