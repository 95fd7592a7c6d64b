/*
 * Times copying a grid to clipboard data and pasting it back through Google Benchmark. Fixed-seed
 * generators build the inputs before the timed loops, so each run measures the same pixels. The
 * copy case turns a piece into mime data; the paste cases read either such data or a bare PNG.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <random>

#include "interchange/clipboard_cells.h"

namespace mosalint {
namespace {

// A selection of pixel art: 8x8 blocks of palette colours, some semi-transparent or empty.
PixelData makePiece(int size) {
  PixelData grid(size, size);
  std::mt19937 random(3);
  const std::uint32_t palette[] = {0,           0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u,
                                   0xFF00FF00u, 0xFF0000FFu, 0x80FF00FFu, 0xFFFFA500u};
  std::vector<std::uint32_t>& cells = grid.pixels();
  // size must be a multiple of 8, since the inner loops write whole blocks without clipping at the
  // edge.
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

// A screenshot as a desktop's tool saves it: an opaque PNG of flat panels, a gradient, and rows
// of small detail like text.
QByteArray makeScreenshotPng(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // At x=850, y=310 this is (2 + 1) % 4 = 3, the near-white panel.
      const int panel = (x / 400 + y / 300) % 4;
      QRgb colour = panel == 0   ? qRgb(240, 240, 240)
                    : panel == 1 ? qRgb(30, 30, 36)
                    : panel == 2 ? qRgb(x * 255 / width, 120, y * 255 / height)
                                 : qRgb(250, 250, 255);
      // Dark specks fall on the first 12 of every 20 rows and 300 of every 400 columns, on about a
      // third of the pixels there.
      if (y % 20 < 12 && x % 400 < 300 && random() % 3 == 0) colour = qRgb(20, 20, 20);
      line[x] = colour;
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void BM_CopyPiece(benchmark::State& state) {
  const PixelData piece = makePiece(2048);
  for (auto _ : state) {
    // The result is freed at the end of each pass, so its destruction is timed too.
    std::unique_ptr<QMimeData> data = clipboardData(piece, QPoint(0, 0));
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_CopyPiece)->Name("BM_ClipboardCopy/2048x2048")->Unit(benchmark::kMillisecond);

void BM_PasteOwnPiece(benchmark::State& state) {
  const std::unique_ptr<QMimeData> data = clipboardData(makePiece(2048), QPoint(0, 0));
  for (auto _ : state) {
    auto piece = pieceFromClipboard(*data);
    benchmark::DoNotOptimize(piece);
  }
}
BENCHMARK(BM_PasteOwnPiece)->Name("BM_ClipboardPaste/own/2048x2048")->Unit(benchmark::kMillisecond);

void BM_PasteScreenshot(benchmark::State& state) {
  QMimeData data;
  // PNG is the only format offered here, and its encoding stays outside the timing.
  data.setData(QStringLiteral("image/png"), makeScreenshotPng(4000, 3000));
  for (auto _ : state) {
    auto piece = pieceFromClipboard(data);
    benchmark::DoNotOptimize(piece);
  }
  // Size of the compressed PNG, not of the decoded pixels.
  state.counters["KB"] =
      static_cast<double>(data.data(QStringLiteral("image/png")).size()) / 1024.0;
}
BENCHMARK(BM_PasteScreenshot)
    ->Name("BM_ClipboardPaste/screenshot/4000x3000")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mosalint
