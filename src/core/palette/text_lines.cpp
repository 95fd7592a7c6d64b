/*
 * Splits text into numbered lines without copying it: next() moves m_position past one line and
 * its ending and returns a view into the text, which must outlive the TextLines and its lines. The
 * signature helpers build on the same handling of the byte-order mark.
 */
#include "core/palette/text_lines.h"

#include <string>

#include "core/palette/palette_format.h"
#include "core/palette/palette_text.h"

namespace mosalint {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TextLines::TextLines(std::string_view text) : m_text(text) {
  if (m_text.starts_with(kByteOrderMark)) m_position = kByteOrderMark.size();
}

std::optional<std::string_view> TextLines::next() {
  if (m_position >= m_text.size()) return std::nullopt;
  const std::size_t end = m_text.find_first_of("\r\n", m_position);
  const std::size_t stop = end == std::string_view::npos ? m_text.size() : end;
  const std::string_view line = m_text.substr(m_position, stop - m_position);
  m_position = stop;
  if (m_position < m_text.size()) {
    // A carriage return and line feed count as one ending; taken singly they would give an extra
    // empty line and throw the numbering off.
    const bool crlf = m_text[m_position] == '\r' && m_position + 1 < m_text.size() &&
                      m_text[m_position + 1] == '\n';
    m_position += crlf ? 2 : 1;
  }
  ++m_number;
  return line;
}

void TextLines::expectSignatureLine(std::string_view signature, std::string_view formatName) {
  const std::optional<std::string_view> first = next();
  if (first && trimmed(*first) == signature) return;
  std::string message = "Line 1 is not \"";
  message.append(signature);
  message += "\": this is not a ";
  message.append(formatName);
  message += " file.";
  throw PaletteRefusal(message);
}

bool TextLines::startsWithSignature(std::string_view text, std::string_view signature) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text.starts_with(signature);
}

}  // namespace mosalint
