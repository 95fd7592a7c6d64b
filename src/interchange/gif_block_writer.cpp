/*
 * Builds the blocks of a GIF file in a memory buffer and hands it to the output callback in large
 * pieces. Calls must follow file order: screen, loops if wanted, the frames, then finish. Only
 * frame checks for a full buffer, and finish sends whatever remains.
 */
#include "interchange/gif_block_writer.h"

namespace mosalint {

namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

}  // namespace

void GifBlockWriter::screen(int width, int height, const std::vector<std::uint32_t>* colors,
                            int tableBits, int background) {
  m_buffer.append("GIF89a", 6);
  word(width);
  word(height);
  // A global table's flag and size; 8 bits of colour resolution either way.
  byte(colors != nullptr ? 0xF0 | (tableBits - 1) : 0x70);
  byte(background);
  byte(0);  // no aspect ratio
  if (colors != nullptr) table(*colors, tableBits);
}

void GifBlockWriter::loops(int loops) {
  m_buffer.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
  word(loops);
  byte(0);
}

void GifBlockWriter::frame(const Frame& frame, int codeSize, std::string_view codes) {
  // Graphic control extension: disposal 1 (keep) or 2 (background), the transparency flag.
  byte(0x21);
  byte(0xF9);
  byte(4);
  // Disposal sits above the two low bits: a cleared frame with a transparent index gives 2 << 2 |
  // 1 = 9.
  byte((frame.cleared ? 2 : 1) << 2 | (frame.transparentIndex >= 0 ? 1 : 0));
  word(frame.delay);
  byte(frame.transparentIndex >= 0 ? frame.transparentIndex : 0);
  byte(0);
  // Image descriptor, not interlaced.
  byte(0x2C);
  word(frame.left);
  word(frame.top);
  word(frame.width);
  word(frame.height);
  // The low three bits hold tableBits - 1, so tableBits must be 1 to 8: 4 gives 0x83.
  byte(frame.colors != nullptr ? 0x80 | (frame.tableBits - 1) : 0);
  if (frame.colors != nullptr) table(*frame.colors, frame.tableBits);
  byte(codeSize);
  flushIfFull();
  m_buffer.append(codes);
  byte(0);
  flushIfFull();
}

void GifBlockWriter::finish() {
  byte(0x3B);
  m_out(m_buffer);
  m_buffer.clear();
}

void GifBlockWriter::table(const std::vector<std::uint32_t>& colors, int tableBits) {
  const std::size_t entries = std::size_t{1} << tableBits;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint32_t color = i < colors.size() ? colors[i] : 0;
    byte(static_cast<int>((color >> 16) & 0xFF));
    byte(static_cast<int>((color >> 8) & 0xFF));
    byte(static_cast<int>(color & 0xFF));
  }
}

// Low byte first: 300 becomes 0x2C, 0x01; bits above the low 16 are dropped.
void GifBlockWriter::word(int value) {
  byte(value & 0xFF);
  byte((value >> 8) & 0xFF);
}

void GifBlockWriter::flushIfFull() {
  // A piece can exceed this size, since a frame's codes are appended whole.
  if (m_buffer.size() < kPieceBytes) return;
  m_out(m_buffer);
  m_buffer.clear();
}

}  // namespace mosalint
