#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/chunk_writer.h"

namespace mosalint {

/// Writes the blocks of a GIF89a file to a ChunkWriter, in pieces of about 64 KiB; what the
/// writer throws passes through.
class GifBlockWriter {
 public:
  /// How a frame is shown: its rectangle in pixels, how long, and what becomes of it after.
  struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int delay = 0;              // hundredths of a second
    bool cleared = false;       // disposed of to the background (transparency) after it is shown
    int transparentIndex = -1;  // -1: none
    /// The frame's own colour table (0xFFRRGGBB), or empty for the global one.
    const std::vector<std::uint32_t>* colors = nullptr;
    int tableBits = 0;  // of the own table: 2^tableBits entries, the rest black
  };

  explicit GifBlockWriter(ChunkWriter out) : m_out(std::move(out)) {}

  /// The header and logical screen, with the global table of 2^tableBits entries (colours
  /// first, the rest black) when colors is not null.
  void screen(int width, int height, const std::vector<std::uint32_t>* colors, int tableBits,
              int background);
  /// The loop count browsers read: loops repeats after the first play, 0 forever.
  void loops(int loops);
  /// A frame: its control extension, descriptor and table, then its LZW data (sub-blocks, as
  /// GifLzw gives them) at codeSize bits.
  void frame(const Frame& frame, int codeSize, std::string_view codes);
  /// The trailer, and the rest of the file to the writer.
  void finish();

 private:
  void table(const std::vector<std::uint32_t>& colors, int tableBits);
  void byte(int value) { m_buffer.push_back(static_cast<char>(value)); }
  void word(int value);
  void flushIfFull();

  ChunkWriter m_out;
  std::string m_buffer;
};

}  // namespace mosalint
