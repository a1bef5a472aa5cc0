#include "core/text/trim_text.h"

#include <vector>

namespace {

// Length of the UTF-8 sequence at text[i], or 1 for a byte that does not start a valid one
// (such bytes count as one unit each and are kept as they are).
size_t sequenceLength(const std::string& text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  if (length == 0 || i + length > text.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string trim(const std::string& text, float width, const TextMeasure& measure) {
  constexpr size_t kShortest = 7;
  if (measure(text) < width) return text;

  // boundaries[u] = byte length of the longest prefix of at most u UTF-16 units.
  std::vector<size_t> boundaries{0};
  for (size_t i = 0; i < text.size();) {
    size_t length = sequenceLength(text, i);
    i += length;
    if (length == 4) boundaries.push_back(boundaries.back());  // the pair's first half
    boundaries.push_back(i);
  }
  size_t units = boundaries.size() - 1;
  if (units < kShortest) return text;

  std::string attempt;
  for (size_t k = units; k >= kShortest; --k) {
    attempt = text.substr(0, boundaries[k]) + "...";
    if (measure(attempt) < width) return attempt;
  }
  return measure(attempt) < measure(text) ? attempt : text;
}
