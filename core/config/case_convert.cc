/*
 * Walks UTF-8 text one character at a time, maps each through the letter tables or the ASCII
 * rules, and encodes the result again.
 */
#include "core/config/case_convert.h"

#include "engine/text/utf.h"

namespace {

char32_t asciiCase(char32_t c, LetterCase target) {
  if (target == LetterCase::Upper && c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (target == LetterCase::Lower && c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  return c;
}

char32_t convertUnit(char32_t c, std::u16string_view from, std::u16string_view to,
                     LetterCase target) {
  size_t at = from.find(static_cast<char16_t>(c));
  if (at != std::u16string_view::npos) {
    // A match without a usable partner, either past the end of a shorter table or half of a
    // surrogate pair, keeps the character and does not fall back to ASCII.
    if (at < to.size() && (to[at] < 0xD800 || to[at] > 0xDFFF)) return to[at];
    return c;
  }
  return c < 256 ? asciiCase(c, target) : c;
}

}  // namespace

std::string convertCase(std::string_view text, std::u16string_view from, std::u16string_view to,
                        LetterCase target) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    char32_t c;
    size_t length = text::decodeUtf8(text, pos, c);
    if (length == 0) {
      // Advancing by one byte lets decoding resume right after the malformed one.
      out += text[pos++];
      continue;
    }
    pos += length;
    text::appendUtf8(out, c < 0x10000 ? convertUnit(c, from, to, target) : c);
  }
  return out;
}
