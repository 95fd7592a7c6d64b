/*
 * Converts between colours and lines of six hexadecimal digits; read leaves the walk over the
 * lines to readColorLines and supplies only the parser for one line.
 */
#include "core/palette/hex_palette_format.h"

#include "core/palette/palette_text.h"
#include "core/project/color_code.h"

namespace mosalint {

std::vector<std::uint32_t> HexPaletteFormat::read(std::string_view bytes) const {
  return readColorLines(
      bytes, "",
      [](std::string_view line) -> std::optional<std::uint32_t> {
        if (line.starts_with('#')) line.remove_prefix(1);
        const std::optional<std::uint32_t> rgb = parseHexDigits(line, 6);
        if (!rgb) return std::nullopt;
        // The digits carry no alpha, so it is set to opaque: ff8000 becomes 0xFFFF8000.
        return 0xFF000000u | *rgb;
      },
      "Each line holds one colour as RRGGBB, six hexadecimal digits.");
}

std::string HexPaletteFormat::write(const std::vector<std::uint32_t>& colors,
                                    std::string_view) const {
  // Needed first, as the loop drops the alpha digits.
  requireOpaque(colors, name());
  std::string text;
  for (const std::uint32_t color : colors) {
    // The code without its alpha digits.
    text += colorToCode(color).substr(2);
    text += '\n';
  }
  return text;
}

}  // namespace mosalint
