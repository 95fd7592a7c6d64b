/*
 * Turns 32-bit colours into hexadecimal text and back. The formatters take the lowest four bits
 * first and fill the string from its end; the parser shifts digits in from the front. The list
 * functions go through the single-colour ones, so they share their rules. The display form does
 * not parse back, as its '#' is no digit.
 */
#include "core/project/color_code.h"

#include <stdexcept>

namespace mosalint {

std::string colorToCode(std::uint32_t color) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string code(8, '0');
  for (int i = 7; i >= 0; --i) {
    code[static_cast<std::size_t>(i)] = kHex[color & 0xF];
    color >>= 4;
  }
  return code;
}

std::string colorToDisplayCode(std::uint32_t color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Alpha 0xFF is left out: 0xFF12AB00 gives "#12AB00", 0x8012AB00 gives "#8012AB00".
  const int digits = (color >> 24) == 0xFF ? 6 : 8;
  // The loop stops at index 1, so index 0 keeps the '#' fill.
  std::string code(static_cast<std::size_t>(digits) + 1, '#');
  for (int i = digits; i >= 1; --i) {
    code[static_cast<std::size_t>(i)] = kHex[color & 0xF];
    color >>= 4;
  }
  return code;
}

std::optional<std::uint32_t> parseColorCode(std::string_view code) {
  if (code.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : code) {
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // "1ff000000" gives 0xFF000000, its leading 1 shifted out.
    value = (value << 4) | digit;  // unsigned wrap-around keeps the low 32 bits
  }
  return value;
}

std::uint32_t colorFromCode(std::string_view code) {
  // Tests the optional, not the number, so "0" returns 0 instead of throwing.
  if (auto color = parseColorCode(code)) return *color;
  throw std::invalid_argument("Invalid color code \"" + std::string(code) +
                              "\": expected a hexadecimal number.");
}

std::vector<std::uint32_t> colorsFromCodes(const std::vector<std::string>& codes) {
  std::vector<std::uint32_t> colors;
  colors.reserve(codes.size());
  for (const std::string& code : codes)
    colors.push_back(colorFromCode(code));
  return colors;
}

std::vector<std::string> colorsToCodes(const std::vector<std::uint32_t>& colors) {
  std::vector<std::string> codes;
  codes.reserve(colors.size());
  for (std::uint32_t color : colors)
    codes.push_back(colorToCode(color));
  return codes;
}

}  // namespace mosalint
