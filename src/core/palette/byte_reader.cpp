/*
 * Implements the checked reads on a byte view. Every fixed-size number goes through take, while
 * bytes and skip move the offset themselves; all of them call need first, so a read that fails
 * throws with the offset still at the field's start. The what text serves only that message.
 */
#include "core/palette/byte_reader.h"

#include <bit>

#include "core/palette/palette_format.h"

namespace mosalint {

std::string byteText(std::size_t offset) {
  return "byte " + std::to_string(offset);
}

std::string byteTextAtStart(std::size_t offset) {
  return "Byte " + std::to_string(offset);
}

void ByteReader::need(std::size_t count, std::string_view what) const {
  // Compared with what is left, not added to the offset, so a huge count cannot overflow.
  if (count <= remaining()) return;
  std::string message =
      "The file ends at byte " + std::to_string(m_bytes.size()) + ", in the middle of ";
  message.append(what);
  message += '.';
  throw PaletteRefusal(message);
}

std::uint64_t ByteReader::take(std::size_t count, bool bigEndian, std::string_view what) {
  need(count, what);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The bytes are visited from the most significant one, whichever end it is at: 01 02 gives
    // 0x0102 big-endian and 0x0201 little-endian.
    const auto byte =
        static_cast<std::uint8_t>(m_bytes[m_offset + (bigEndian ? i : count - 1 - i)]);
    value = (value << 8) | byte;
  }
  m_offset += count;
  return value;
}

std::uint8_t ByteReader::u8(std::string_view what) {
  return static_cast<std::uint8_t>(take(1, true, what));
}

std::uint16_t ByteReader::u16be(std::string_view what) {
  return static_cast<std::uint16_t>(take(2, true, what));
}

std::uint32_t ByteReader::u32be(std::string_view what) {
  return static_cast<std::uint32_t>(take(4, true, what));
}

std::uint16_t ByteReader::u16le(std::string_view what) {
  return static_cast<std::uint16_t>(take(2, false, what));
}

std::uint32_t ByteReader::u32le(std::string_view what) {
  return static_cast<std::uint32_t>(take(4, false, what));
}

float ByteReader::f32be(std::string_view what) {
  return std::bit_cast<float>(u32be(what));
}

std::string_view ByteReader::bytes(std::size_t count, std::string_view what) {
  need(count, what);
  // A view into the reader's own bytes, valid only while those live.
  const std::string_view part = m_bytes.substr(m_offset, count);
  m_offset += count;
  return part;
}

void ByteReader::skip(std::size_t count, std::string_view what) {
  need(count, what);
  m_offset += count;
}

}  // namespace mosalint
