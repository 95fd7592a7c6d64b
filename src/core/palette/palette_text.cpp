/*
 * Holds the text parsing and the refusal sentences that the palette formats share. readColorLines
 * drives the one-colour-a-line formats: it takes lines from TextLines, trims them, hands them to
 * the format's parse function and turns a failure into a PaletteRefusal with the line's number.
 * The small parsers report bad input by returning nothing or false, which leaves the wording to
 * the caller; the refuse functions always throw. Returned views point into the caller's text and
 * are valid only as long as it is.
 */
#include "core/palette/palette_text.h"

#include "core/palette/palette_format.h"
#include "core/palette/text_lines.h"
#include "core/project/color_code.h"

namespace mosalint {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

constexpr std::size_t kQuotedBytes = 40;

}  // namespace

// The second loop stops at start, so text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start]))
    ++start;
  std::size_t end = text.size();
  while (end > start && isBlank(text[end - 1]))
    --end;
  return text.substr(start, end - start);
}

std::optional<int> parseChannel(std::string_view text) {
  // Three digits at most keep value below 1000, so it cannot overflow. "007" is read as 7, while
  // "0255" and "256" are refused.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> parseHexDigits(std::string_view text, int digits) {
  if (static_cast<int>(text.size()) != digits) return std::nullopt;
  // parseColorCode takes any run of hexadecimal digits; the length is checked above.
  return parseColorCode(text);
}

// Start with position 0 and pass the same variable again to walk through the words.
std::string_view nextWord(std::string_view text, std::size_t& position) {
  while (position < text.size() && isBlank(text[position]))
    ++position;
  const std::size_t start = position;
  while (position < text.size() && !isBlank(text[position]))
    ++position;
  return text.substr(start, position - start);
}

bool readChannels(std::string_view line, std::size_t& position, int count, int* channels) {
  for (int i = 0; i < count; ++i) {
    // At the end of the line nextWord gives an empty word, which parseChannel refuses, so a line
    // with too few numbers fails here. Channels read before the failure stay written, and anything
    // after the last one is left to the caller.
    const std::optional<int> value = parseChannel(nextWord(line, position));
    if (!value) return false;
    channels[i] = *value;
  }
  return true;
}

std::string quotedLine(std::string_view line) {
  std::string_view shown = trimmed(line);
  bool cut = false;
  if (shown.size() > kQuotedBytes) {
    // shown[end] is the first byte left out. If a two-byte character fills bytes 39 and 40, byte
    // 40 is a continuation byte, so end moves back to 39 and the whole character is dropped.
    std::size_t end = kQuotedBytes;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80)
      --end;
    shown = shown.substr(0, end);
    cut = true;
  }
  std::string text = "\"";
  text.append(shown);
  if (cut) text.append("\u2026");
  text.append("\"");
  return text;
}

void refuseLine(int number, std::string_view line, std::string_view hint) {
  std::string message =
      "Line " + std::to_string(number) + " is not a colour: " + quotedLine(line) + ".";
  if (!hint.empty()) {
    message += ' ';
    message.append(hint);
  }
  throw PaletteRefusal(message);
}

void refuseTooManyColors(std::string_view where) {
  std::string message =
      "The file has more than " + std::to_string(kMaxPaletteColors) + " colours (";
  message.append(where);
  message += " holds colour " + std::to_string(kMaxPaletteColors + 1) + "); at most " +
             std::to_string(kMaxPaletteColors) + " can be loaded.";
  throw PaletteRefusal(message);
}

// Here where opens the sentence, so it comes with a capital.
void refuseColorCount(std::string_view where, std::uint64_t count) {
  std::string message(where);
  message += " gives " + std::to_string(count) + " colours; at most " +
             std::to_string(kMaxPaletteColors) + " can be loaded.";
  throw PaletteRefusal(message);
}

void refuseNoColors() {
  throw PaletteRefusal("The file has no colours.");
}

std::vector<std::uint32_t> readColorLines(
    std::string_view bytes, std::string_view comment,
    const std::function<std::optional<std::uint32_t>(std::string_view line)>& parse,
    std::string_view hint) {
  TextLines lines(bytes);
  std::vector<std::uint32_t> colors;
  while (const std::optional<std::string_view> next = lines.next()) {
    const std::string_view line = trimmed(*next);
    // Every line starts with an empty string, so without the test for an empty comment a format
    // without comments would have all its lines skipped.
    if (line.empty() || (!comment.empty() && line.starts_with(comment))) continue;
    const std::optional<std::uint32_t> color = parse(line);
    if (!color) refuseLine(lines.number(), line, hint);
    // Tested before the colour is added: 256 colours pass, and the 257th is refused at its own
    // line. Blank and comment lines do not count.
    if (static_cast<int>(colors.size()) == kMaxPaletteColors) {
      refuseTooManyColors("line " + std::to_string(lines.number()));
    }
    colors.push_back(*color);
  }
  if (colors.empty()) refuseNoColors();
  return colors;
}

void requireOpaque(const std::vector<std::uint32_t>& colors, std::string_view formatName) {
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // Alpha is the top byte of an ARGB value, so only 0xFF there passes. The message counts
    // colours from 1.
    if ((colors[i] >> 24) != 0xFF) {
      std::string message = "Colour " + std::to_string(i + 1) + " (" +
                            colorToDisplayCode(colors[i]) + ") is not opaque, and the ";
      message.append(formatName);
      message +=
          " format has no transparency. Save the palette as a GIMP palette (.gpl) to "
          "keep it.";
      throw PaletteRefusal(message);
    }
  }
}

}  // namespace mosalint
