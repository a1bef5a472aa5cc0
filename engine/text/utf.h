#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 and UTF-16 conversion that accepts any bytes: what is not well-formed UTF-8 (stray
// continuation bytes, overlong forms, surrogates, values beyond U+10FFFF, cut sequences) is
// reported or replaced, never read past.
namespace text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[pos]; returns its length in bytes, or 0 when the bytes there
// do not start a well-formed sequence (or pos is at the end).
size_t decodeUtf8(std::string_view text, size_t pos, char32_t& codePoint);
// Appends the code point; a surrogate or a value beyond U+10FFFF appends U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// Each byte that does not start a well-formed sequence becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace text
