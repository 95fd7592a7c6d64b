// Palette files of 256 colours read from disk in every format, and the colours of 40 frames of
// 2048 x 2048 collected and replaced: run build/bench/palette_bench.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/editor/document.h"
#include "core/editor/replace_color.h"
#include "core/palette/frame_colors.h"
#include "interchange/palette_formats.h"

namespace mosalint {
namespace {

// The 256 colours are opaque and all different, which the checks for a count of 256 rely on. The
// lowest byte is 7 * i modulo 256, and as 7 is odd no two values of i share it. For i = 2 the
// colour is 0xFF02060E.
std::vector<std::uint32_t> colors256() {
  std::vector<std::uint32_t> colors;
  for (std::uint32_t i = 0; i < 256; ++i)
    colors.push_back(0xFF000000u | (i * 0x010307u & 0xFFFFFF) | (i << 16));
  return colors;
}

// The bytes of a palette file holding all of colors256(). A format that has a writer is written by
// it; the branches below build the others by hand. An extension that matches neither gives an
// empty string.
std::string withEveryColor(const char* extension) {
  const std::vector<std::uint32_t> colors = colors256();
  const std::string ext = extension;
  if (const PaletteFormat* writer = paletteWriterFor(paletteFormats(), ext))
    return writer->write(colors, "Bench");
  std::string bytes;
  if (ext == "act") {
    for (const std::uint32_t color : colors) {
      bytes += static_cast<char>(color >> 16);
      bytes += static_cast<char>(color >> 8);
      bytes += static_cast<char>(color);
    }
  } else if (ext == "riff") {
    // The data chunk holds 4 bytes of header and 4 bytes for each colour, 1028 in all. The RIFF
    // size counts what follows it: 12 bytes for "PAL ", "data" and the chunk's length, plus those
    // 1028, so 1040.
    const std::uint32_t data = 4 + 4 * 256;
    const auto le32 = [&](std::uint32_t value) {
      for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i));
    };
    bytes += "RIFF";
    le32(12 + data);
    bytes += "PAL data";
    le32(data);
    // Two little-endian 16-bit numbers: the version 0x0300, then the count 0x0100, which is 256.
    // The length 4 is passed because the text starts with a NUL, where a plain C string would end.
    bytes += std::string("\0\x03\0\x01", 4);
    for (const std::uint32_t color : colors) {
      bytes += static_cast<char>(color >> 16);
      bytes += static_cast<char>(color >> 8);
      bytes += static_cast<char>(color);
      // The flags byte that fills each entry up to 4 bytes.
      bytes += '\0';
    }
  } else if (ext == "txt") {
    bytes = ";paint.net Palette File\n";
    for (const std::uint32_t color : colors) {
      char line[16];
      std::snprintf(line, sizeof line, "%08X\n", color);
      bytes += line;
    }
  } else if (ext == "png") {
    // As palette sites show them: 16 x 16 squares of 8 x 8 pixels.
    QImage image(128, 128, QImage::Format_ARGB32);
    for (int y = 0; y < 128; ++y) {
      // Integer division maps a pixel to its square: x = 9, y = 17 lies in column 1 of row 2, so
      // it takes colour 2 * 16 + 1 = 33.
      for (int x = 0; x < 128; ++x)
        image.setPixel(x, y, colors[static_cast<std::size_t>((y / 8) * 16 + x / 8)]);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes = png.toStdString();
  }
  return bytes;
}

void BM_ReadPaletteFile256(benchmark::State& state, const char* extension) {
  // One application serves all the cases, since the static is set up on the first call only.
  // QCoreApplication keeps referring to argc and argv, so they are static too and live as long as
  // it does.
  static QCoreApplication* application = [] {
    static int argc = 1;
    static char name[] = "palette_bench";
    static char* argv[] = {name, nullptr};
    return new QCoreApplication(argc, argv);
  }();
  (void)application;
  // "riff" only selects the kind of content; on disk both kinds of .pal file carry the same
  // suffix, so the reader has to tell them apart by their bytes.
  const std::string suffix = std::string(extension) == "riff" ? "pal" : extension;
  const std::string path = QDir::tempPath().toStdString() + "/palette_bench." + suffix;
  {
    // The inner scope closes the stream, and so flushes it, before the first read.
    std::ofstream file(path, std::ios::binary);
    file << withEveryColor(extension);
  }
  std::size_t count = 0;
  for (auto _ : state) {
    const std::vector<std::uint32_t> colors = readPaletteFile(paletteFormats(), path);
    count = colors.size();
    benchmark::DoNotOptimize(colors.data());
  }
  // Guards against timing a reader that gave up early or dropped colours.
  if (count != 256) state.SkipWithError("the file did not give 256 colours");
  std::remove(path.c_str());
}
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, gpl, "gpl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, jasc_pal, "pal")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, riff_pal, "riff")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, hex, "hex")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, act, "act")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, ase, "ase")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, paint_net_txt, "txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPaletteFile256, png_128x128, "png")->Unit(benchmark::kMicrosecond);

// 40 frames of 2048 x 2048 painted with 256 colours: in runs of 1 to 64 cells, as pixel art
// has them, or with a new colour in every cell (the worst case).
Document framesOf256Colors(bool runs) {
  const std::vector<std::uint32_t> colors = colors256();
  std::vector<AnimationFrame> frames;
  // The seed runs on from frame to frame, so the frames differ from each other yet are the same in
  // every run.
  std::uint32_t seed = 12345;
  for (int frame = 0; frame < 40; ++frame) {
    std::vector<std::uint32_t> cells(2048 * 2048);
    std::size_t index = 0;
    while (index < cells.size()) {
      seed = seed * 1664525u + 1013904223u;
      // The top 6 bits give 0 to 63, hence runs of 1 to 64 cells; the colour comes from bits 8 to
      // 15, an index of 0 to 255. A run may continue into the next row, and the last one is cut at
      // the end of the frame.
      const std::size_t length = runs ? 1 + (seed >> 26) : 1;
      const std::uint32_t color = colors[(seed >> 8) & 0xFF];
      for (std::size_t i = 0; i < length && index < cells.size(); ++i)
        cells[index++] = color;
    }
    // Moved, as each frame's cells take 16 MiB and the 40 frames 640 MiB.
    frames.emplace_back("Frame", PixelData(2048, 2048, std::move(cells)));
  }
  return Document(AnimationData(2048, 2048, 8, std::move(frames)));
}

void BM_PaletteFromAllFrames(benchmark::State& state) {
  const Document document = framesOf256Colors(state.range(0) == 1);
  std::size_t count = 0;
  for (auto _ : state) {
    const FrameColors found = collectFrameColors(document.animation(), 0, 40);
    count = found.colors.size();
    benchmark::DoNotOptimize(found.colors.data());
  }
  if (count != 256) state.SkipWithError("not 256 colours");
}
// The argument picks the frames: 1 for runs, 0 for a new colour in every cell.
BENCHMARK(BM_PaletteFromAllFrames)
    ->ArgName("runs")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReplaceInAllFrames(benchmark::State& state) {
  Document document = framesOf256Colors(true);
  // This is 0xFF071531, a colour the frames contain; the replacement 0xFF010101 is not one of the
  // 256.
  const std::uint32_t from = colors256()[7];
  for (auto _ : state) {
    ReplaceColor replace(from, 0xFF010101, std::nullopt);
    benchmark::DoNotOptimize(replace.apply(document));
    // Undoing puts the colour back for the next turn, which would otherwise find nothing to
    // replace. The timer is paused so that only apply() is measured.
    state.PauseTiming();
    replace.undo(document);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceInAllFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mosalint
