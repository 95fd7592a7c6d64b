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

  /// Reads the first line and throws a PaletteRefusal unless it is signature (blanks at its ends
  /// let through): "Line 1 is not "SIGNATURE": this is not a FORMAT file."
  void expectSignatureLine(std::string_view signature, std::string_view formatName);

  /// Whether text starts with signature, after a byte-order mark.
  static bool startsWithSignature(std::string_view text, std::string_view signature);

 private:
  std::string_view m_text;
  std::size_t m_position = 0;
  int m_number = 0;
};

}  // namespace mosalint
