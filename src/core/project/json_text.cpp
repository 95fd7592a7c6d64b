#include "core/project/json_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace mosalint {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Bytes that one U+FFFD replaces at the start of text, which is not valid UTF-8 there: an encoded
// lone surrogate (which a \u escape can produce) is one character, anything else one byte.
std::size_t invalidSequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const bool surrogate =
      text.size() >= 3 && byte(0) == 0xED && (byte(1) & 0xE0) == 0xA0 && (byte(2) & 0xC0) == 0x80;
  return surrogate ? 3 : 1;
}

// Moves the character at the start of text to the end of out, or U+FFFD in place of bytes that
// are not valid UTF-8 there.
void moveCharacter(std::string& out, std::string_view& text) {
  char32_t codePoint = 0;
  const int length = decodeUtf8(text, codePoint);
  if (length > 0) {
    out.append(text.substr(0, static_cast<std::size_t>(length)));
    text.remove_prefix(static_cast<std::size_t>(length));
  } else {
    out.append(kReplacementCharacter);
    text.remove_prefix(invalidSequenceLength(text));
  }
}

enum class Match { No, Yes, Unknown };

// Whether text holds at `at` a \u escape of a surrogate whose second hex digit is one of
// `second` (Unknown when text ends before that is decided).
Match surrogateEscapeAt(const char* text, std::size_t size, std::size_t at,
                        std::string_view second) {
  constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
  for (std::size_t i = 0; i < 6; ++i) {
    if (at + i >= size) return Match::Unknown;
    const char c = text[at + i];
    bool matches = false;
    switch (i) {
      case 0:
        matches = c == '\\';
        break;
      case 1:
        matches = c == 'u';
        break;
      case 2:
        matches = c == 'd' || c == 'D';
        break;
      case 3:
        matches = second.find(c) != std::string_view::npos;
        break;
      default:
        matches = kHexDigits.find(c) != std::string_view::npos;
    }
    if (!matches) return Match::No;
  }
  return Match::Yes;
}

}  // namespace

std::size_t replaceLoneHighSurrogates(char* text, std::size_t size, bool final) {
  constexpr std::size_t kEscapeLength = 6;
  std::size_t at = 0;  // never inside an escape
  while (at < size) {
    const void* found = std::memchr(text + at, '\\', size - at);
    if (found == nullptr) break;
    const std::size_t escape = static_cast<std::size_t>(static_cast<const char*>(found) - text);
    const Match high = surrogateEscapeAt(text, size, escape, "89abAB");
    Match low = Match::No;
    if (high == Match::Yes) low = surrogateEscapeAt(text, size, escape + kEscapeLength, "cdefCDEF");
    if (!final && (high == Match::Unknown || low == Match::Unknown)) return escape;
    if (high != Match::Yes) {
      at = escape + 2;  // past the escaped character, which may be a backslash
    } else if (low == Match::Yes) {
      at = escape + 2 * kEscapeLength;
    } else {
      std::memcpy(text + escape + 2, "fffd", 4);
      at = escape + kEscapeLength;
    }
  }
  return size;
}

std::string_view jsonTypeName(JsonType type) {
  switch (type) {
    case JsonType::Null:
      return "null";
    case JsonType::Boolean:
      return "boolean";
    case JsonType::Integer:
      return "integer";
    case JsonType::Real:
      return "real";
    case JsonType::String:
      return "string";
    case JsonType::Array:
      return "array";
    case JsonType::Object:
      return "object";
  }
  return "unknown";
}

int decodeUtf8(std::string_view text, char32_t& codePoint) {
  if (text.empty()) return -1;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  int length;
  char32_t value;
  // The second byte's range excludes overlong forms, surrogates and values above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= text.size()) return -1;
    const unsigned char next = byte(static_cast<std::size_t>(i));
    if (i == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  codePoint = value;
  return length;
}

bool isUnicodeWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool isBlankUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t codePoint = 0;
    const int length = decodeUtf8(text, codePoint);
    if (length <= 0 || !isUnicodeWhiteSpace(codePoint)) return false;
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return true;
}

std::string toValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty())
    moveCharacter(out, text);
  return out;
}

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The characters written as a backslash and a letter, and their letters.
  static constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
  static constexpr std::string_view kEscapeLetters = "\"\\bfnrt";
  out.push_back('"');
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.front());
    if (c >= 0x80) {
      moveCharacter(out, text);
      continue;
    }
    if (const std::size_t escape = kEscaped.find(static_cast<char>(c));
        escape != std::string_view::npos) {
      out.push_back('\\');
      out.push_back(kEscapeLetters[escape]);
    } else if (c < 0x20) {
      out.append("\\u00");
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(static_cast<char>(c));
    }
    text.remove_prefix(1);
  }
  out.push_back('"');
}

std::string formatReal(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (!std::isfinite(value) || text.find('.') != std::string::npos) return text;
  const std::size_t exponent = text.find('e');
  text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
  return text;
}

}  // namespace mosalint
