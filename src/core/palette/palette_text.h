#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the palette formats share: reading numbers and colour codes from text, and the sentences
// of their refusals.
namespace mosalint {

/// The ARGB value of channels from 0 to 255.
constexpr std::uint32_t argbOf(int red, int green, int blue, int alpha = 255) {
  return static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(red) << 16 |
         static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
}

/// text without blanks (spaces, tabs) at either end.
std::string_view trimmed(std::string_view text);

/// A whole number from 0 to 255 written in decimal digits only; nothing for anything else.
std::optional<int> parseChannel(std::string_view text);

/// Exactly digits hexadecimal digits in either case as a number; nothing for anything else.
std::optional<std::uint32_t> parseHexDigits(std::string_view text, int digits);

/// Reads count whole numbers from 0 to 255 from line, from position on (which moves past them),
/// into channels; false at the first word that is not one.
bool readChannels(std::string_view line, std::size_t& position, int count, int* channels);

/// The next run of characters that are not blanks, from position on (which moves past it);
/// empty at the end of text.
std::string_view nextWord(std::string_view text, std::size_t& position);

/// A line as a refusal quotes it: without its blanks at either end, cut after 40 bytes (at a
/// character's start) with "…", in double quotes.
std::string quotedLine(std::string_view line);

/// "Line N is not a colour: "LINE". " followed by hint; thrown as a PaletteRefusal.
[[noreturn]] void refuseLine(int number, std::string_view line, std::string_view hint);

/// The refusal of a file with a colour beyond kMaxPaletteColors, at where (a line or byte).
[[noreturn]] void refuseTooManyColors(std::string_view where);

/// The refusal of a file whose count of colours, given at where ("Line 3", "Byte 22"), is more
/// than kMaxPaletteColors.
[[noreturn]] void refuseColorCount(std::string_view where, std::uint64_t count);

/// The refusal of a file without any colour.
[[noreturn]] void refuseNoColors();

/// The colours of a text file of one colour a line. Blank lines, and lines that start with
/// comment when it is not empty, are skipped; parse gets every other line without its blanks at
/// the ends, and a line it gives nothing for is refused with hint.
std::vector<std::uint32_t> readColorLines(
    std::string_view bytes, std::string_view comment,
    const std::function<std::optional<std::uint32_t>(std::string_view line)>& parse,
    std::string_view hint);

/// Throws a PaletteRefusal naming the first colour of colors that is not opaque, for formats
/// that have no alpha.
void requireOpaque(const std::vector<std::uint32_t>& colors, std::string_view formatName);

}  // namespace mosalint
