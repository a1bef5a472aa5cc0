// Text measuring and wrapping over any bytes. The first byte picks the font size, the next two
// the width to wrap at (0: no wrapping); with the first byte's top bit set the size and width are
// instead any two floats (NaN, infinities, denormals) taken from the next eight bytes. Wrapping
// only drops spaces and line breaks, gives at most one line per code point and paragraph, and,
// with sensible sizes, keeps every line of more than one code point within the width. A size or
// width that is not positive leaves the paragraphs unwrapped.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/text_metrics.h"

namespace {

namespace text = engine::text;

void expect(bool condition) {
  if (!condition) std::abort();
}

std::string without(std::string_view text, std::string_view dropped) {
  std::string kept;
  for (char c : text) {
    if (dropped.find(c) == std::string_view::npos) kept += c;
  }
  return kept;
}

std::vector<std::string> paragraphs(std::string_view text) {
  std::vector<std::string> out;
  while (true) {
    size_t end = text.find('\n');
    out.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return out;
    text.remove_prefix(end + 1);
  }
}

void checkCounting(std::string_view text) {
  const size_t points = text::countCodePoints(text);
  const std::vector<uint32_t> decoded = text::decodeUtf8(text);
  expect(decoded.size() == points);
  for (uint32_t point : decoded) expect(point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF));
  expect(text::prefixBytes(text, points) == text.size());
  for (size_t count : {size_t{0}, size_t{1}, points / 2, points + 1}) {
    size_t bytes = text::prefixBytes(text, count);
    expect(bytes <= text.size());
    expect(text::countCodePoints(text.substr(0, bytes)) == std::min(count, points));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  float fontSize;
  float maxWidth;
  const bool anyFloats = (data[0] & 0x80) != 0;
  size_t header = 3;
  if (anyFloats) {
    if (size < 9) return 0;
    std::memcpy(&fontSize, data + 1, sizeof fontSize);
    std::memcpy(&maxWidth, data + 5, sizeof maxWidth);
    header = 9;
  } else {
    fontSize = static_cast<float>(1 + data[0] % 64);
    maxWidth = static_cast<float>(data[1] | data[2] << 8) / 8;
  }
  const std::string_view input(reinterpret_cast<const char*>(data) + header, size - header);
  checkCounting(input);

  const std::vector<std::string> lines = text::wrapLines(input, fontSize, maxWidth);
  if (input.empty()) {
    expect(lines.empty());
    return 0;
  }
  const std::vector<std::string> split = paragraphs(input);
  if (!(maxWidth > 0 && fontSize > 0)) {
    expect(lines == split);
    return 0;
  }

  std::string joined;
  for (const std::string& line : lines) {
    expect(line.find('\n') == std::string::npos);
    joined += line;
  }
  expect(without(joined, " ") == without(input, " \n"));
  expect(lines.size() >= split.size());
  expect(lines.size() <= text::countCodePoints(input) + split.size());
  if (anyFloats) return 0;

  const float advance = text::kAdvancePerCodePoint * fontSize;
  const float slack = maxWidth * 1e-4f + advance * 1e-3f;
  float widest = 0;
  for (const std::string& line : lines) {
    float width = text::measureWidth(line, fontSize);
    expect(text::countCodePoints(line) <= 1 || width <= maxWidth + slack);
    widest = std::max(widest, width);
  }
  const engine::Size block = text::measureBlock(input, fontSize, maxWidth);
  expect(block.width == widest);
  expect(block.height == static_cast<float>(lines.size()) * text::lineHeight(fontSize));
  return 0;
}
