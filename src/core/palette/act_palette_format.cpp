/*
 * Turns the bytes of a colour table into colours, with the file size alone choosing the form, as
 * there is no signature to check. A 768-byte file gives kMaxPaletteColors entries; for 772 bytes
 * the trailer is read first, since it sets how many entries count and which one becomes 0, and
 * then the reader goes back to the start.
 */
#include "core/palette/act_palette_format.h"

#include "core/palette/byte_reader.h"
#include "core/palette/palette_text.h"

namespace mosalint {
namespace {

constexpr std::size_t kTableBytes = 768;
constexpr std::size_t kWithCountBytes = 772;
constexpr std::uint16_t kNoTransparency = 0xFFFF;

}  // namespace

std::vector<std::uint32_t> ActPaletteFormat::read(std::string_view bytes) const {
  if (bytes.size() != kTableBytes && bytes.size() != kWithCountBytes) {
    throw PaletteRefusal("An Adobe Color Table (.act) is 768 or 772 bytes long; this file has " +
                         std::to_string(bytes.size()) + ".");
  }
  ByteReader reader(bytes);
  int count = kMaxPaletteColors;
  int transparent = -1;
  if (bytes.size() == kWithCountBytes) {
    reader.seek(kTableBytes);
    const std::uint16_t inUse = reader.u16be("the number of colours");
    if (inUse > kMaxPaletteColors) refuseColorCount(byteTextAtStart(kTableBytes), inUse);
    if (inUse == 0) refuseNoColors();
    count = inUse;
    const std::uint16_t index = reader.u16be("the transparent colour");
    // An index outside the colours in use is ignored, not refused: with 16 in use, 15 empties the
    // last entry and 16 changes nothing.
    if (index != kNoTransparency && index < count) transparent = index;
    reader.seek(0);
  }
  std::vector<std::uint32_t> colors;
  colors.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string_view entry = reader.bytes(3, "a colour");
    colors.push_back(i == transparent ? 0u
                                      : argbOf(static_cast<std::uint8_t>(entry[0]),
                                               static_cast<std::uint8_t>(entry[1]),
                                               static_cast<std::uint8_t>(entry[2])));
  }
  return colors;
}

}  // namespace mosalint
