/*
 * Reads and writes JASC palettes, a text form that states its number of colours. read takes the
 * signature, the version and the count in that order, then exactly that many colour lines, and
 * refuses both a file that ends early and one that goes on. nextFilled supplies every line after
 * the signature, so blank lines are passed over anywhere, while lines.number() still gives the
 * place for the messages.
 */
#include "core/palette/jasc_palette_format.h"

#include "core/palette/palette_text.h"
#include "core/palette/text_lines.h"

namespace mosalint {
namespace {

constexpr std::string_view kSignature = "JASC-PAL";
constexpr std::string_view kHint =
    "A colour line holds red, green and blue, whole numbers from 0 to 255.";

// The next line that is not blank, or nothing at the end.
std::optional<std::string_view> nextFilled(TextLines& lines) {
  while (const std::optional<std::string_view> line = lines.next()) {
    if (!trimmed(*line).empty()) return trimmed(*line);
  }
  return std::nullopt;
}

}  // namespace

bool JascPaletteFormat::recognizes(std::string_view head) const {
  return TextLines::startsWithSignature(head, kSignature);
}

std::vector<std::uint32_t> JascPaletteFormat::read(std::string_view bytes) const {
  TextLines lines(bytes);
  lines.expectSignatureLine(kSignature, name());
  const std::optional<std::string_view> version = nextFilled(lines);
  // Any run of digits is accepted; the version's value is not compared.
  if (!version || version->empty() ||
      version->find_first_not_of("0123456789") != std::string_view::npos) {
    throw PaletteRefusal("Line " + std::to_string(lines.number()) +
                         " is not a JASC palette version such as \"0100\".");
  }
  const std::optional<std::string_view> countLine = nextFilled(lines);
  const std::string where = "Line " + std::to_string(lines.number());
  // At most nine digits, so std::stoull below cannot go out of range; 999999999 gets through here
  // and is refused by the limit after it.
  if (!countLine || countLine->empty() || countLine->size() > 9 ||
      countLine->find_first_not_of("0123456789") != std::string_view::npos) {
    throw PaletteRefusal(
        where + " is not the number of colours: " + quotedLine(countLine.value_or("")) + ".");
  }
  const std::uint64_t count = std::stoull(std::string(*countLine));
  if (count > static_cast<std::uint64_t>(kMaxPaletteColors)) refuseColorCount(where, count);
  if (count == 0) refuseNoColors();
  // Kept now, because lines.number() moves on with each colour and later messages still point to
  // the count's line.
  const int countNumber = lines.number();

  std::vector<std::uint32_t> colors;
  // Comes after the limit check, so the file cannot ask for a huge allocation.
  colors.reserve(count);
  while (colors.size() < count) {
    const std::optional<std::string_view> line = nextFilled(lines);
    if (!line) {
      throw PaletteRefusal("The file ends after " + std::to_string(colors.size()) + " of the " +
                           std::to_string(count) + " colours line " + std::to_string(countNumber) +
                           " gives.");
    }
    std::size_t position = 0;
    int channel[4] = {0, 0, 0, 255};
    if (!readChannels(*line, position, 3, channel)) refuseLine(lines.number(), *line, kHint);
    // An alpha value may follow, and nothing else.
    std::size_t end = position;
    // end is a copy of position, so this looks ahead without using up the word. "255 0 0" ends
    // here and keeps alpha 255; "255 0 0 128" has 128 read into channel[3], after which no further
    // word may follow.
    if (!nextWord(*line, end).empty() &&
        (!readChannels(*line, position, 1, channel + 3) || !nextWord(*line, position).empty())) {
      refuseLine(lines.number(), *line, kHint);
    }
    colors.push_back(argbOf(channel[0], channel[1], channel[2], channel[3]));
  }
  // Trailing blank lines do not count as extra.
  if (const std::optional<std::string_view> extra = nextFilled(lines)) {
    throw PaletteRefusal("Line " + std::to_string(lines.number()) + " comes after the " +
                         std::to_string(count) + " colours line " + std::to_string(countNumber) +
                         " gives: " + quotedLine(*extra) + ".");
  }
  return colors;
}

std::string JascPaletteFormat::write(const std::vector<std::uint32_t>& colors,
                                     std::string_view) const {
  // Each line below holds three numbers, so alpha would be lost.
  requireOpaque(colors, name());
  // The count goes before the colours, as read needs it to know how many lines to take.
  std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colors.size()) + "\r\n";
  for (const std::uint32_t color : colors) {
    text += std::to_string((color >> 16) & 0xFF) + ' ' + std::to_string((color >> 8) & 0xFF) + ' ' +
            std::to_string(color & 0xFF) + "\r\n";
  }
  return text;
}

}  // namespace mosalint
