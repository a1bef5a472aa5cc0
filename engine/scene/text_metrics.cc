#include "engine/scene/text_metrics.h"

#include <algorithm>

namespace engine::text {
namespace {

// Widths are float products; a line that fits exactly must not fail by a rounding error.
bool fits(float width, float maxWidth) {
  return width <= maxWidth * (1 + 1e-5f) + 1e-4f;
}

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of the well-formed sequence at the start of `text`, or 1 for a byte that starts none.
size_t sequenceLength(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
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

// Width of `count` code points: measureWidth's own product, so a decision taken on a count is
// the one measuring the text itself would give.
float widthOf(size_t count, float fontSize) {
  return static_cast<float>(count) * kAdvancePerCodePoint * fontSize;
}

// Code points a cut line of a word holds: at least one, at most the `left` still to place.
size_t cutLength(float fontSize, float maxWidth, size_t left) {
  float perLine = maxWidth / (kAdvancePerCodePoint * fontSize) + 1e-4f;
  // Converted only below 2^64 (a conversion beyond is undefined); more than left is left.
  size_t fit = perLine < 1.8e19f ? static_cast<size_t>(perLine) : left;
  return std::min(std::max<size_t>(fit, 1), left);
}

// Appends the lines of one paragraph (text without '\n') in one pass: every word is decoded
// once, a line is kept as a byte range of the paragraph with its code-point count (spaces and
// '\n' are single bytes, so the count of a run of words is the sum of their counts), and a cut
// word is walked once from its start.
void wrapParagraph(std::string_view paragraph, float fontSize, float maxWidth,
                   std::vector<std::string>& lines) {
  const size_t firstLine = lines.size();
  size_t lineStart = 0, lineEnd = 0;  // the current line is paragraph[lineStart, lineEnd)
  size_t lineCount = 0;               // its code points
  bool any = false;                   // whether the line holds a word
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t spacesStart = i;
    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
    size_t spaces = i - spacesStart;
    size_t wordStart = i;
    while (i < paragraph.size() && paragraph[i] != ' ') ++i;
    std::string_view word = paragraph.substr(wordStart, i - wordStart);
    if (word.empty()) {  // trailing spaces stay on the line when they fit
      if (fits(widthOf(lineCount + spaces, fontSize), maxWidth)) {
        if (lineEnd == lineStart) lineStart = spacesStart;
        lineEnd = i;
        lineCount += spaces;
      }
      break;
    }
    size_t wordCount = countCodePoints(word);
    // A line without a word yet keeps the spaces before its first word when both fit.
    size_t candidate = lineCount + spaces + wordCount;
    if (fits(widthOf(candidate, fontSize), maxWidth)) {
      if (!any) lineStart = spacesStart;
      lineEnd = i;
      lineCount = candidate;
      any = true;
      continue;
    }
    if (any) lines.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
    lineStart = lineEnd = lineCount = 0;
    any = false;
    // Cut a word that does not fit on a line of its own. (Counting down to no code point also
    // ends the loop for an infinite font size, where even an empty rest measures NaN.)
    while (wordCount > 0 && !fits(widthOf(wordCount, fontSize), maxWidth)) {
      size_t take = cutLength(fontSize, maxWidth, wordCount);
      size_t bytes = prefixBytes(word, take);
      lines.emplace_back(word.substr(0, bytes));
      word.remove_prefix(bytes);
      wordCount -= take;
    }
    if (!word.empty()) {
      lineStart = i - word.size();
      lineEnd = i;
      lineCount = wordCount;
      any = true;
    }
  }
  if (any || lines.size() == firstLine || lineEnd > lineStart) {
    lines.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
  }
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

float measureWidth(std::string_view text, float fontSize) {
  return widthOf(countCodePoints(text), fontSize);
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
      wrapParagraph(paragraph, fontSize, maxWidth, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    if (end == std::string_view::npos) break;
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
