/*
 * Compresses index data with GifLzw and has giflib decode it, so the codes are judged by a
 * separate reader. The compressor gives bare codes, so readBack first wraps them in a complete
 * one-frame GIF through GifBlockWriter. The test then runs through picture kinds, code sizes,
 * scales and both ways of handling a full dictionary, and maps each decoded pixel back to its
 * cell.
 */
#include "interchange/gif_lzw.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "interchange/gif_block_writer.h"

namespace mosalint {
namespace {

// The indices giflib reads from a one-frame GIF around the compressed data.
std::vector<GifByteType> readBack(const std::string& codes, int width, int height, int codeSize) {
  std::string bytes;
  GifBlockWriter file([&bytes](std::string_view chunk) { bytes.append(chunk); });
  // The table has 2^codeSize entries, enough for any index of that code size. They can all be the
  // same colour because only indices are compared.
  const std::vector<std::uint32_t> colors(std::size_t{1} << codeSize, 0xFF000000u);
  file.screen(width, height, nullptr, 0, 0);
  GifBlockWriter::Frame frame;
  frame.width = width;
  frame.height = height;
  frame.colors = &colors;
  frame.tableBits = codeSize;
  file.frame(frame, codeSize, codes);
  file.finish();
  // A read position over the finished bytes. giflib passes it back to the callback through
  // UserData, so it must outlive the open file.
  struct Input {
    const std::string* bytes;
    std::size_t offset = 0;
  } input{&bytes};
  const auto read = [](GifFileType* gif, GifByteType* out, int length) {
    auto* in = static_cast<Input*>(gif->UserData);
    // Near the end fewer bytes are left than asked for; the callback then returns the smaller
    // count, which giflib takes as a failed read.
    const int count = std::min<int>(length, int(in->bytes->size() - in->offset));
    std::copy_n(in->bytes->data() + in->offset, count, out);
    in->offset += std::size_t(count);
    return count;
  };
  int error = 0;
  GifFileType* gif = DGifOpen(&input, read, &error);
  std::vector<GifByteType> pixels;
  // Failures are recorded without stopping, and the empty result then fails the caller's size
  // check. The same happens if the file holds a number of images other than one.
  if (gif == nullptr) {
    ADD_FAILURE() << GifErrorString(error);
    return pixels;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << GifErrorString(gif->Error);
  } else if (gif->ImageCount == 1) {
    const GifByteType* raster = gif->SavedImages[0].RasterBits;
    // Copies the indices out before DGifCloseFile frees the raster.
    pixels.assign(raster, raster + std::size_t(width) * std::size_t(height));
  }
  DGifCloseFile(gif, &error);
  return pixels;
}

TEST(GifLzw, EveryCodeSizeScaleAndWayOfFillingTheDictionaryReadsBack) {
  // Noise fills the dictionary many times over; runs make long strings; a few pixels never
  // fill it.
  struct Case {
    std::string name;
    int width;
    int height;
    int runLength;
  };
  // A run of 37 doesn't divide the width of 257, so runs cross the row ends and start at another
  // column in each row.
  const Case cases[] = {{"noise", 300, 200, 1}, {"runs", 257, 90, 37}, {"tiny", 3, 1, 1}};
  std::mt19937 random(6);
  for (const Case& c : cases) {
    // 2 is the smallest code size GIF allows, and 8 the largest for indices of one byte.
    for (int codeSize = 2; codeSize <= 8; ++codeSize) {
      std::vector<std::uint8_t> cells(std::size_t(c.width) * std::size_t(c.height));
      std::uint8_t value = 0;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        // The modulo keeps the index inside the colour table. Two runs in a row may draw the same
        // value and so form a longer one.
        if (i % std::size_t(c.runLength) == 0) value = std::uint8_t(random() % (1u << codeSize));
        cells[i] = value;
      }
      for (const int scale : {1, 3}) {
        for (const auto whenFull : {GifLzw::WhenFull::Restart, GifLzw::WhenFull::Keep}) {
          SCOPED_TRACE(c.name + ", code size " + std::to_string(codeSize) + ", scale " +
                       std::to_string(scale) +
                       (whenFull == GifLzw::WhenFull::Keep ? ", kept" : ", restarted"));
          // The cells go in unscaled; the compressor enlarges them itself, so the codes describe
          // scale * scale pixels for each cell.
          const std::string codes =
              GifLzw::compress(cells.data(), c.width, c.height, scale, codeSize, whenFull);
          const std::vector<GifByteType> pixels =
              readBack(codes, c.width * scale, c.height * scale, codeSize);
          ASSERT_EQ(pixels.size(), cells.size() * std::size_t(scale * scale));
          for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Undoes the enlargement. For "tiny" at scale 3 the rows are 9 pixels wide, so pixel
            // 14 is at x 5, y 1 and belongs to cell (1, 0).
            const std::size_t x = i % std::size_t(c.width * scale) / std::size_t(scale);
            const std::size_t y = i / std::size_t(c.width * scale) / std::size_t(scale);
            ASSERT_EQ(pixels[i], cells[y * std::size_t(c.width) + x]) << "pixel " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace mosalint
