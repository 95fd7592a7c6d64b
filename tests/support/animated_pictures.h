#pragma once

// Animated pictures made for the import's tests: GIFs block by block (each frame's rectangle,
// delay and disposal as the test says, which no exporter of ours chooses freely) and lossless
// WebPs through the editor's own WebP export.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/animation_data.h"
#include "interchange/export_webp.h"
#include "interchange/gif_block_writer.h"
#include "interchange/gif_lzw.h"
#include "interchange/prepared_export.h"

namespace mosalint::testing {

/// One frame of a made GIF: its rectangle on the screen, its cells (0xAARRGGBB, row-major; alpha
/// 0 is the transparent index, any other alpha is written opaque), its delay in hundredths of a
/// second and whether it is cleared to transparency once shown.
struct TestGifFrame {
  int left = 0;
  int top = 0;
  int width = 1;
  int height = 1;
  std::vector<std::uint32_t> cells;
  int delay = 0;
  bool cleared = false;
};

/// A GIF89a of a screenWidth x screenHeight screen showing the frames in turn, looping forever;
/// each frame has a colour table of its own colours (at most 255).
inline QByteArray animatedGif(int screenWidth, int screenHeight,
                              const std::vector<TestGifFrame>& frames) {
  QByteArray bytes;
  GifBlockWriter out(
      [&bytes](std::string_view chunk) { bytes.append(chunk.data(), qsizetype(chunk.size())); });
  out.screen(screenWidth, screenHeight, nullptr, 0, 0);
  out.loops(0);
  for (const TestGifFrame& piece : frames) {
    std::vector<std::uint32_t> colors;
    std::vector<std::uint8_t> indices;
    bool transparent = false;
    for (const std::uint32_t cell : piece.cells)
      transparent = transparent || (cell >> 24) == 0;
    for (const std::uint32_t cell : piece.cells) {
      if ((cell >> 24) == 0) {
        indices.push_back(0);
        continue;
      }
      const std::uint32_t opaque = cell | 0xFF000000u;
      auto at = std::find(colors.begin(), colors.end(), opaque);
      if (at == colors.end()) at = colors.insert(colors.end(), opaque);
      indices.push_back(static_cast<std::uint8_t>((at - colors.begin()) + (transparent ? 1 : 0)));
    }
    if (transparent) colors.insert(colors.begin(), 0xFF000000u);
    int tableBits = 1;
    while ((std::size_t{1} << tableBits) < colors.size())
      ++tableBits;
    const int codeSize = std::max(2, tableBits);
    GifBlockWriter::Frame frame;
    frame.left = piece.left;
    frame.top = piece.top;
    frame.width = piece.width;
    frame.height = piece.height;
    frame.delay = piece.delay;
    frame.cleared = piece.cleared;
    frame.transparentIndex = transparent ? 0 : -1;
    frame.colors = &colors;
    frame.tableBits = tableBits;
    out.frame(frame, codeSize,
              GifLzw::compress(indices.data(), piece.width, piece.height, 1, codeSize,
                               GifLzw::WhenFull::Restart));
  }
  out.finish();
  return bytes;
}

/// A full-screen frame of width x height cells of one colour, shown for delay hundredths.
inline TestGifFrame filledGifFrame(int width, int height, std::uint32_t color, int delay) {
  TestGifFrame frame;
  frame.width = width;
  frame.height = height;
  frame.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
  frame.delay = delay;
  return frame;
}

/// The animation as a lossless WebP, each frame for its own duration (or the rate's interval).
inline QByteArray animatedWebp(const AnimationData& animation) {
  return exportedBytes(WebpExport::prepare(animation, AnimationExportOptions{}));
}

/// A picture of width x height whose pixel (x, y) is color(x, y), as straight ARGB.
template <typename Color>
QImage pictureOf(int width, int height, Color color) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y, color(x, y));
  }
  return picture;
}

}  // namespace mosalint::testing
