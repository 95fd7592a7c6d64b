#include "core/palette/text_lines.h"

namespace mosalint {

TextLines::TextLines(std::string_view text) : m_text(text) {
  if (m_text.starts_with("\xEF\xBB\xBF")) m_position = 3;
}

std::optional<std::string_view> TextLines::next() {
  if (m_position >= m_text.size()) return std::nullopt;
  const std::size_t end = m_text.find_first_of("\r\n", m_position);
  const std::size_t stop = end == std::string_view::npos ? m_text.size() : end;
  const std::string_view line = m_text.substr(m_position, stop - m_position);
  m_position = stop;
  if (m_position < m_text.size()) {
    const bool crlf = m_text[m_position] == '\r' && m_position + 1 < m_text.size() &&
                      m_text[m_position + 1] == '\n';
    m_position += crlf ? 2 : 1;
  }
  ++m_number;
  return line;
}

}  // namespace mosalint
