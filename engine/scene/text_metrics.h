#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/geometry.h"

namespace engine::text {

// Deterministic text metrics, the same for every font file, so that layouts can be computed in
// tests: each code point advances 0.6 x the font size and a line is 1.2 x the font size high.
constexpr float kAdvancePerCodePoint = 0.6f;
constexpr float kLineHeightFactor = 1.2f;

// Code points of UTF-8 text; every byte that is not part of a well-formed sequence (stray
// continuation bytes, bad or overlong lead bytes, surrogates, cut-off sequences) counts as one.
size_t countCodePoints(std::string_view text);

// The code points of UTF-8 text; each byte counted alone by countCodePoints becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

// Byte length of the first `codePoints` code points (counted as above).
size_t prefixBytes(std::string_view text, size_t codePoints);

float measureWidth(std::string_view text, float fontSize);
float lineHeight(float fontSize);

// Splits at every '\n', then, when maxWidth > 0, wraps each paragraph greedily at spaces: a line
// takes words while it stays within maxWidth; the spaces at a break are dropped; a word wider
// than maxWidth is cut between code points (at least one per line). Empty text gives no lines.
std::vector<std::string> wrapLines(std::string_view text, float fontSize, float maxWidth);

// (widest line, lines x line height) of the wrapped text.
Size measureBlock(std::string_view text, float fontSize, float maxWidth);

}  // namespace engine::text
