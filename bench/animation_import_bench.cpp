#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageReader>
#include <iterator>
#include <variant>

#include "bench_data.h"
#include "interchange/animation_import.h"
#include "interchange/export_gif.h"

namespace mosalint {
namespace {

constexpr int kSize = 512;

// 40 frames of pixel art that differ from one another, each cell's colour taken from a small
// palette so that a frame has the colours a GIF holds; every frame covers the whole screen.
AnimationData pixelArtAnimation(int size) {
  const std::uint32_t palette[] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u,
                                   0xFF0000FFu, 0xFFFFA500u, 0xFF336699u, 0xFF996633u};
  AnimationData animation = bench::pixelArtFrames(size, size, AnimationData::kMaxFrames);
  for (int index = 0; index < animation.frameCount(); ++index) {
    for (std::uint32_t& cell : animation.frame(index).cel(0)->pixels())
      if (cell != 0) cell = palette[cell % std::size(palette)];
  }
  return animation;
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
