/*
 * Bounds what the shell reports, text and count alike, by one shared character limit, so that both
 * agree on how long a field's content may be.
 */
#include "ui/field/shell_text.h"

#include <algorithm>

#include "core/text/utf.h"

// A maximum of 20 gives 20; 0 and 5000 both give 1024.
size_t shellTextLimit(int maxLength) {
  return static_cast<size_t>(maxLength > 0 ? std::min(maxLength, kMaxShellText) : kMaxShellText);
}

std::string cleanShellText(std::string_view raw, int maxLength) {
  const size_t limit = shellTextLimit(maxLength);
  std::string out;
  // A code point takes at most four bytes in UTF-8.
  out.reserve(std::min(raw.size(), limit * 4));
  size_t characters = 0;
  for (size_t pos = 0; pos < raw.size() && characters < limit; ++characters) {
    char32_t codePoint = 0;
    size_t length = text::decodeUtf8(raw, pos, codePoint);
    if (length == 0) {
      text::appendUtf8(out, text::kReplacement);
      // Decoding resumes at the very next byte, and each replacement uses up one character of the
      // limit.
      ++pos;
    } else {
      out.append(raw.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

int cleanShellCount(int count, int maxLength) {
  return std::clamp(count, 0, static_cast<int>(shellTextLimit(maxLength)));
}
