/*
 * Reads and writes GIMP palettes as text. After the signature line, read goes through the lines in
 * two phases: header lines are accepted until the first colour line, and from then on each line
 * that is neither blank nor a comment must be a colour. A "Channels:" line decides whether three
 * or four numbers are expected. write looks over all the colours first, because that header line
 * has to stand before them.
 */
#include "core/palette/gimp_palette_format.h"

#include <cstdio>

#include "core/palette/palette_text.h"
#include "core/palette/text_lines.h"
#include "core/project/color_code.h"

namespace mosalint {
namespace {

constexpr std::string_view kSignature = "GIMP Palette";
constexpr std::string_view kHint =
    "A colour line starts with red, green and blue, whole numbers from 0 to 255.";
constexpr std::string_view kAlphaHint =
    "A colour line starts with red, green, blue and alpha, whole numbers from 0 to 255.";

}  // namespace

bool GimpPaletteFormat::recognizes(std::string_view head) const {
  return TextLines::startsWithSignature(head, kSignature);
}

std::vector<std::uint32_t> GimpPaletteFormat::read(std::string_view bytes) const {
  TextLines lines(bytes);
  lines.expectSignatureLine(kSignature, name());
  std::vector<std::uint32_t> colors;
  bool withAlpha = false;
  bool inHeader = true;
  while (const std::optional<std::string_view> next = lines.next()) {
    const std::string_view line = trimmed(*next);
    if (line.empty() || line.starts_with('#')) continue;
    if (inHeader && (line.starts_with("Name:") || line.starts_with("Columns:"))) continue;
    if (inHeader && line.starts_with("Channels:")) {
      // 9 is the length of "Channels:".
      const std::string_view channels = trimmed(line.substr(9));
      if (channels == "RGBA") {
        withAlpha = true;
      } else if (channels != "RGB") {
        throw PaletteRefusal("Line " + std::to_string(lines.number()) + " gives channels " +
                             quotedLine(channels) + "; a GIMP palette has RGB or RGBA.");
      }
      continue;
    }
    // The first line that is no header ends the header for good, so a later "Name:" line is taken
    // as a colour line.
    inHeader = false;
    std::size_t position = 0;
    // Alpha starts at 255 and keeps that value when only three channels are read. What follows the
    // numbers, such as a colour's name, is not looked at.
    int channel[4] = {0, 0, 0, 255};
    if (!readChannels(line, position, withAlpha ? 4 : 3, channel))
      refuseLine(lines.number(), line, withAlpha ? kAlphaHint : kHint);
    if (static_cast<int>(colors.size()) == kMaxPaletteColors) {
      refuseTooManyColors("line " + std::to_string(lines.number()));
    }
    colors.push_back(argbOf(channel[0], channel[1], channel[2], channel[3]));
  }
  if (colors.empty()) refuseNoColors();
  return colors;
}

std::string GimpPaletteFormat::write(const std::vector<std::uint32_t>& colors,
                                     std::string_view name) const {
  bool withAlpha = false;
  for (const std::uint32_t color : colors)
    withAlpha = withAlpha || (color >> 24) != 0xFF;
  std::string text = "GIMP Palette\n";
  // A name is one line.
  std::string oneLine(name);
  for (char& c : oneLine) {
    // A line break left in the name would make its rest a line of its own, which read would take
    // for a colour.
    if (c == '\n' || c == '\r') c = ' ';
  }
  text += "Name: " + oneLine + "\n";
  if (withAlpha) text += "Channels: RGBA\n";
  text += "#\n";
  for (const std::uint32_t color : colors) {
    // The longest text is four numbers of three characters with three spaces, 15 characters and
    // the closing zero, so 24 is enough.
    char numbers[24];
    const int red = static_cast<int>((color >> 16) & 0xFF);
    const int green = static_cast<int>((color >> 8) & 0xFF);
    const int blue = static_cast<int>(color & 0xFF);
    if (withAlpha) {
      std::snprintf(numbers, sizeof numbers, "%3d %3d %3d %3d", red, green, blue,
                    static_cast<int>(color >> 24));
    } else {
      std::snprintf(numbers, sizeof numbers, "%3d %3d %3d", red, green, blue);
    }
    text += numbers;
    // The tab separates the last number from the name.
    text += '\t';
    text += colorToDisplayCode(color);
    text += '\n';
  }
  return text;
}

}  // namespace mosalint
