/*
 * Reads a RIFF palette by walking its chunks until the first "data" chunk, whose colours it
 * returns as opaque ARGB. ByteReader keeps the position, so the reads must follow the order of the
 * fields in the file; the text passed along with them names the part being read. The header is
 * checked again in read, because a file can also be chosen by its extension alone.
 */
#include "core/palette/riff_palette_format.h"

#include <algorithm>

#include "core/palette/byte_reader.h"
#include "core/palette/palette_text.h"

namespace mosalint {

bool RiffPaletteFormat::recognizes(std::string_view head) const {
  // The size test comes first because substr throws when its start lies beyond the end of head.
  return head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "PAL ";
}

std::vector<std::uint32_t> RiffPaletteFormat::read(std::string_view bytes) const {
  ByteReader reader(bytes);
  if (reader.bytes(4, "the RIFF header") != "RIFF") {
    throw PaletteRefusal("Byte 0 does not start \"RIFF\": this is not a RIFF palette file.");
  }
  const std::uint32_t length = reader.u32le("the RIFF header");
  if (reader.bytes(4, "the RIFF header") != "PAL ") {
    throw PaletteRefusal("Byte 8 does not start \"PAL \": this RIFF file is not a palette.");
  }
  // The chunks end where the RIFF length says, or at the file's end when that comes first
  // (the data chunk is looked for either way).
  const std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + length);
  // A chunk header takes 8 bytes, so fewer than that before end cannot start another chunk.
  while (reader.offset() + 8 <= end) {
    const std::size_t start = reader.offset();
    const std::string_view id = reader.bytes(4, "a chunk header");
    const std::uint32_t size = reader.u32le("a chunk header");
    // Other chunks are passed over by their size: one of 5 bytes is skipped as 6.
    if (id != "data") {
      // Chunks are padded to an even length.
      reader.skip(static_cast<std::size_t>(size) + (size & 1), "the chunk at " + byteText(start));
      continue;
    }
    reader.need(size, "the data chunk at " + byteText(start));
    // Read only to move past it; any version is accepted.
    reader.u16le("the palette version");
    // Kept before the count is read, so that refusals can name the byte where it stands.
    const std::size_t countAt = reader.offset();
    const std::uint16_t count = reader.u16le("the number of colours");
    if (count > kMaxPaletteColors) refuseColorCount(byteTextAtStart(countAt), count);
    if (count == 0) refuseNoColors();
    // The version and the count take 4 bytes and each colour 4 more, so 256 colours need a chunk
    // of at least 1028 bytes. A larger chunk is accepted and its rest ignored.
    if (std::size_t{4} + std::size_t{4} * count > size) {
      throw PaletteRefusal(byteTextAtStart(countAt) + " gives " + std::to_string(count) +
                           " colours, more than the data chunk of " + std::to_string(size) +
                           " bytes at " + byteText(start) + " holds.");
    }
    std::vector<std::uint32_t> colors;
    colors.reserve(count);
    for (int i = 0; i < count; ++i) {
      const std::string_view entry = reader.bytes(4, "colour " + std::to_string(i + 1));
      // char may be signed: without the casts a byte of 0xFF could become -1 and spill over the
      // other channels in argbOf. The fourth byte, the flags, is not used.
      colors.push_back(argbOf(static_cast<std::uint8_t>(entry[0]),
                              static_cast<std::uint8_t>(entry[1]),
                              static_cast<std::uint8_t>(entry[2])));
    }
    return colors;
  }
  throw PaletteRefusal("The RIFF palette has no \"data\" chunk between byte 12 and byte " +
                       std::to_string(end) + ".");
}

}  // namespace mosalint
