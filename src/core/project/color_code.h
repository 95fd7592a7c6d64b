#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Colour codes: the text form of palette, recent and checkerboard colours in project files.
namespace mosalint {

/// The colours of the editor's palette at start, in order.
inline constexpr std::array<std::uint32_t, 10> kDefaultPalette = {
    0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
    0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFA500, 0xFF800080};
/// The checkerboard colours at start (cells whose column + row is even, then odd).
inline constexpr std::uint32_t kDefaultCheckerColor1 = 0xFFE0E0E0;
inline constexpr std::uint32_t kDefaultCheckerColor2 = 0xFFFFFFFF;

/// AARRGGBB as 8 lower-case hexadecimal digits: 0xFF000000 -> "ff000000".
std::string colorToCode(std::uint32_t color);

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
