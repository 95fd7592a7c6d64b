#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Colour codes: the text form of palette, recent and checkerboard colours in project files.
namespace mosalint {

/// AARRGGBB as 8 lower-case hexadecimal digits: 0xFF000000 -> "ff000000".
std::string colorToCode(std::uint32_t color);

/// The code the editor shows and prints: "#RRGGBB" when opaque, else "#AARRGGBB", in upper case.
std::string colorToDisplayCode(std::uint32_t color);

/// Any non-empty run of hexadecimal digits in either case, reduced to its low 32 bits; nothing
/// for anything else (signs, prefixes, blanks, other characters).
std::optional<std::uint32_t> parseColorCode(std::string_view code);

/// As parseColorCode; throws std::invalid_argument naming the code when it is not one.
std::uint32_t colorFromCode(std::string_view code);

/// Every code converted in order; throws std::invalid_argument at the first that is not one.
std::vector<std::uint32_t> colorsFromCodes(const std::vector<std::string>& codes);

/// Every colour as its code, in order.
std::vector<std::string> colorsToCodes(const std::vector<std::uint32_t>& colors);

}  // namespace mosalint
