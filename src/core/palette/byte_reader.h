#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mosalint {

/// Reads a binary file's fields in order, big- or little-endian, and knows where it is: a field
/// that the bytes end in the middle of is refused with its byte offset (from 0) and what it was.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

  /// The offset of the next field.
  std::size_t offset() const { return m_offset; }
  std::size_t remaining() const { return m_bytes.size() - m_offset; }

  /// Throws a PaletteRefusal ("The file ends at byte N, in the middle of WHAT.") unless count
  /// more bytes are there.
  void need(std::size_t count, std::string_view what) const;

  std::uint8_t u8(std::string_view what);
  std::uint16_t u16be(std::string_view what);
  std::uint32_t u32be(std::string_view what);
  std::uint16_t u16le(std::string_view what);
  std::uint32_t u32le(std::string_view what);
  /// An IEEE 754 single-precision number, big-endian.
  float f32be(std::string_view what);
  /// The next count bytes as they are.
  std::string_view bytes(std::size_t count, std::string_view what);
  void skip(std::size_t count, std::string_view what);
  void seek(std::size_t offset) { m_offset = offset; }

 private:
  std::uint64_t take(std::size_t count, bool bigEndian, std::string_view what);

  std::string_view m_bytes;
  std::size_t m_offset = 0;
};

/// "byte N", for a refusal's sentence.
std::string byteText(std::size_t offset);
/// "Byte N", for a refusal's start.
std::string byteTextAtStart(std::size_t offset);

}  // namespace mosalint
