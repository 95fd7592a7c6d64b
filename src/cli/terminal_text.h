#pragma once

#include <string>
#include <string_view>

namespace mosalint {

/// text with every control character (C0, DEL and C1) and the line and paragraph separators
/// (U+2028, U+2029) written as an escape: \n, \r, \t, else \u001b style. File-supplied text
/// printed this way cannot break a line or reach the terminal as a command. Other characters,
/// and bytes that are not valid UTF-8, stay as they are.
std::string escapeControlCharacters(std::string_view text);

}  // namespace mosalint
