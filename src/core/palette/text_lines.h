#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mosalint {

/// The lines of a text file, one at a time, numbered from 1: a leading UTF-8 byte-order mark is
/// skipped, and a line ends at a line feed, a carriage return and line feed, or a lone carriage
/// return (the old Mac ending), none of which belongs to the line.
class TextLines {
 public:
  explicit TextLines(std::string_view text);

  /// The next line, or nothing after the last one. A file that ends with a line ending has no
  /// empty line after it.
  std::optional<std::string_view> next();
  /// The number of the line next() gave last.
  int number() const { return m_number; }

 private:
  std::string_view m_text;
  std::size_t m_position = 0;
  int m_number = 0;
};

}  // namespace mosalint
