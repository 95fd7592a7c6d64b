#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mosalint {

/// The kinds of JSON value the project reader tells apart; a number written with a fraction or
/// an exponent is a Real even when its value is whole.
enum class JsonType { Null, Boolean, Integer, Real, String, Array, Object };

/// The name used for a JSON type in messages: "null", "boolean", "integer", "real", "string",
/// "array" or "object".
std::string_view jsonTypeName(JsonType type);

/// Appends text as a JSON string literal: quotation mark, backslash and control characters
/// escaped, everything else as itself. Bytes that are not valid UTF-8 become U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

/// text with every byte sequence that is not valid UTF-8 (including encoded surrogates)
/// replaced by U+FFFD.
std::string toValidUtf8(std::string_view text);

/// Rewrites in place, in JSON text that starts outside any escape, each \u escape of a high
/// surrogate (\uD800 to \uDBFF) that is not followed by the \u escape of a low surrogate as
/// \uFFFD, so that a lone high surrogate reads as the replacement character, as a lone low one
/// does once decoded (toValidUtf8). Returns how many bytes from the start are settled: all of
/// them when `final`, otherwise all but an escape at the end (at most 11 bytes) that the bytes
/// after text decide; the next piece of text starts there.
std::size_t replaceLoneHighSurrogates(char* text, std::size_t size, bool final);

/// Length of the UTF-8 sequence at the start of text and its code point in codePoint: 0 when
/// the bytes are not valid UTF-8 (overlong forms and surrogates included), -1 when text ends
/// inside a sequence that is valid so far.
int decodeUtf8(std::string_view text, char32_t& codePoint);

/// True for the Unicode White_Space characters (tab to carriage return, space, U+0085, U+00A0,
/// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool isUnicodeWhiteSpace(char32_t codePoint);

/// True when text is valid UTF-8 and holds only white space.
bool isBlankUtf8(std::string_view text);

/// The shortest decimal form of a finite real that reads back to the same value, always with at
/// least one fractional digit: 1.0, 0.5, 1.0e-07.
std::string formatReal(double value);

}  // namespace mosalint
