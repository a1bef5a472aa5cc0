/*
 * Runs trim() with a made-up ruler whose widths follow from the text alone, so every expected
 * string can be worked out by hand. One test compares results over a table. The other counts how
 * often the ruler is asked.
 */
#include "core/text/trim_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 10 width units per UTF-16 unit: a 4-byte UTF-8 sequence is two, continuation bytes none.
float measure(const std::string& text) {
  float units = 0;
  for (unsigned char c : text) {
    // Bytes above 0xF4 start no sequence and fall to the next branch, so 0xFF and 0xFE count one
    // unit each.
    if (c >= 0xF0 && c <= 0xF4) {
      units += 2;
    } else if ((c & 0xC0) != 0x80) {
      units += 1;
    }
  }
  return units * 10;
}

TEST(Trim, Table) {
  const std::string smile = "\xf0\x9f\x98\x80";  // U+1F600, a surrogate pair
  const std::string e = "\xe1\xbb\x85";          // U+1EC5, one unit in three bytes
  std::string twelveE;
  for (int i = 0; i < 12; ++i) twelveE += e;
  // Fitting means strictly narrower: eight letters and three dots measure 110, which fits 111 but
  // not 110. When nothing fits, seven units and the dots come back, unless that is no narrower
  // than the text: 100 against 80 for eight letters.
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::string expected;
  } cases[] = {
      {"fits", "Hello", 100, "Hello"},
      {"exact width does not fit", "abcdefghijk", 110, "abcdefg..."},
      {"longest prefix that fits", "abcdefghijkl", 111, "abcdefgh..."},
      {"seven units fit", "abcdefghijkl", 101, "abcdefg..."},
      {"nothing fits: seven units", "abcdefghijkl", 100, "abcdefg..."},
      {"nothing fits: zero width", "abcdefghijkl", 0, "abcdefg..."},
      {"shorter than seven", "abcdef", 10, "abcdef"},
      {"fallback no narrower than the text", "abcdefgh", 50, "abcdefgh"},
      {"counts UTF-16 units", twelveE, 105, twelveE.substr(0, 21) + "..."},
      {"never splits a pair", "abcdef" + smile + "ghij", 95, "abcdef..."},
      {"keeps a whole pair", "abcdef" + smile + "ghij", 111, "abcdef" + smile + "..."},
      {"odd bytes count as units",
       "\xff\xfe"
       "abcdefghij",
       101,
       "\xff\xfe"
       "abcde..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(trim(c.text, c.width, measure), c.expected);
  }
}

TEST(Trim, StopsAtTheFirstFit) {
  int calls = 0;
  auto counting = [&](const std::string& text) {
    ++calls;
    return measure(text);
  };
  // 20 units: the text itself, then k = 20, 19, ..., 16 (16 + 3 units = 190 < 195).
  EXPECT_EQ(trim(std::string(20, 'x'), 195, counting), std::string(16, 'x') + "...");
  // A search that went on below k = 16 would ask more often.
  EXPECT_EQ(calls, 6);
}

}  // namespace
