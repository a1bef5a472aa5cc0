/*
 * Measures and wraps UTF-8 text with fixed proportions instead of font data. Everything rests on
 * sequenceLength, which steps over one code point or one malformed byte, so counting, decoding,
 * cutting and measuring agree on what a character is. wrapLines splits the text at line breaks and
 * hands each paragraph to wrapParagraph when there is a width to keep to; measureBlock sizes the
 * result. The functions share no state.
 */
#include "engine/scene/text_metrics.h"

#include <algorithm>

namespace engine::text {
namespace {

// Widths are float products; a line that fits exactly must not fail by a rounding error.
bool fits(float width, float maxWidth) {
  // The slack is part relative, part absolute: a limit of 120 accepts widths up to about 120.0013.
  return width <= maxWidth * (1 + 1e-5f) + 1e-4f;
}

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of the well-formed sequence at the start of `text`, or 1 for a byte that starts none.
size_t sequenceLength(std::string_view text) {
  // The text must not be empty, since the first byte is read unchecked; the callers test this
  // first.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
  // Narrowing the second byte is enough to reject bad forms without decoding: E0 80 80 fails
  // because 80 is below A0, so E0 counts alone.
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 1;
  }
  if (text.size() < length) return 1;
  if (byte(1) < low || byte(1) > high) return 1;
  for (size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 1;
  }
  return length;
}

// Builds one line at a time, with `any` telling whether it holds a word yet. At font size 10 a
// character is 6 wide, so a width of 30 holds five: "ab cd ef" becomes "ab cd" and "ef", and
// "abcdefg" becomes "abcde" and "fg".
void wrapParagraph(std::string_view paragraph, float fontSize, float maxWidth,
                   std::vector<std::string>& lines) {
  std::string line;
  size_t i = 0;
  bool any = false;
  while (i < paragraph.size()) {
    size_t spacesStart = i;
    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
    std::string_view spaces = paragraph.substr(spacesStart, i - spacesStart);
    size_t wordStart = i;
    while (i < paragraph.size() && paragraph[i] != ' ') ++i;
    std::string_view word = paragraph.substr(wordStart, i - wordStart);
    if (word.empty()) {  // trailing spaces stay on the line when they fit
      std::string candidate = line + std::string(spaces);
      if (fits(measureWidth(candidate, fontSize), maxWidth)) line = candidate;
      break;
    }
    std::string candidate =
        (any ? line + std::string(spaces) : std::string(spaces)) + std::string(word);
    if (fits(measureWidth(candidate, fontSize), maxWidth)) {
      line = candidate;
      any = true;
      continue;
    }
    if (any) lines.push_back(line);
    line.clear();
    any = false;
    // Cut a word that does not fit on a line of its own.
    while (!fits(measureWidth(word, fontSize), maxWidth)) {
      // The small addition keeps a quotient such as 4.99999 from being truncated to 4.
      size_t fit = static_cast<size_t>(maxWidth / (kAdvancePerCodePoint * fontSize) + 1e-4f);
      // At least one code point is taken even when the width is narrower than that; otherwise the
      // word would never shrink and the loop would not end.
      size_t bytes = prefixBytes(word, std::max<size_t>(fit, 1));
      lines.emplace_back(word.substr(0, bytes));
      word.remove_prefix(bytes);
    }
    // The cutting can use up the whole word, and then there is no rest to start a line with.
    if (!word.empty()) {
      line = std::string(word);
      any = true;
    }
  }
  // An empty paragraph still gives one empty line, so blank lines keep their height. After a word
  // that was cut up completely, no extra line is added.
  if (any || lines.empty() || !line.empty()) lines.push_back(line);
}

}  // namespace

size_t countCodePoints(std::string_view text) {
  size_t count = 0;
  while (!text.empty()) {
    text.remove_prefix(sequenceLength(text));
    ++count;
  }
  return count;
}

std::vector<uint32_t> decodeUtf8(std::string_view text) {
  std::vector<uint32_t> points;
  while (!text.empty()) {
    size_t length = sequenceLength(text);
    auto byte = [&](size_t i) {
      return static_cast<uint32_t>(static_cast<unsigned char>(text[i]));
    };
    uint32_t point = byte(0);
    if (length == 1 && point >= 0x80) {
      point = 0xFFFD;
    } else if (length > 1) {
      // The shift leaves the lead byte's payload bits: 1F, 0F or 07 for two, three or four bytes.
      // E2 82 AC starts as 2, becomes 82 and ends as 20AC (all hex).
      point &= 0x7Fu >> length;
      for (size_t i = 1; i < length; ++i) point = (point << 6) | (byte(i) & 0x3F);
    }
    points.push_back(point);
    text.remove_prefix(length);
  }
  return points;
}

size_t prefixBytes(std::string_view text, size_t codePoints) {
  size_t bytes = 0;
  for (size_t i = 0; i < codePoints && bytes < text.size(); ++i) {
    bytes += sequenceLength(text.substr(bytes));
  }
  return bytes;
}

// A line break would count as a character here, so text has to be split into lines first.
float measureWidth(std::string_view text, float fontSize) {
  return static_cast<float>(countCodePoints(text)) * kAdvancePerCodePoint * fontSize;
}

float lineHeight(float fontSize) {
  return kLineHeightFactor * fontSize;
}

std::vector<std::string> wrapLines(std::string_view text, float fontSize, float maxWidth) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  while (true) {
    size_t end = text.find('\n');
    std::string_view paragraph = text.substr(0, end);
    if (maxWidth > 0 && fontSize > 0) {
      std::vector<std::string> wrapped;
      wrapParagraph(paragraph, fontSize, maxWidth, wrapped);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    } else {
      lines.emplace_back(paragraph);
    }
    if (end == std::string_view::npos) break;
    // After a final line break the rest is empty but is still handled once more, so "a\n" gives
    // "a" and an empty line.
    text.remove_prefix(end + 1);
  }
  return lines;
}

Size measureBlock(std::string_view text, float fontSize, float maxWidth) {
  std::vector<std::string> lines = wrapLines(text, fontSize, maxWidth);
  float width = 0;
  for (const std::string& line : lines) width = std::max(width, measureWidth(line, fontSize));
  return {width, static_cast<float>(lines.size()) * lineHeight(fontSize)};
}

}  // namespace engine::text
