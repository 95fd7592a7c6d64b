/*
 * Reads a palette through readColorLines, which skips blank and ";" lines and hands parseHexDigits
 * each other line, trimmed.
 */
#include "core/palette/paint_net_palette_format.h"

#include "core/palette/palette_text.h"

namespace mosalint {

std::vector<std::uint32_t> PaintNetPaletteFormat::read(std::string_view bytes) const {
  return readColorLines(
      bytes, ";", [](std::string_view line) { return parseHexDigits(line, 8); },
      "Each line holds one colour as AARRGGBB, eight hexadecimal digits.");
}

}  // namespace mosalint
