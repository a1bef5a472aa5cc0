#include "engine/scene/text_metrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine::text;

TEST(TextMetrics, CountsCodePointsAndEachInvalidByteAsOne) {
  struct Case {
    std::string text;
    size_t points;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"Ti\xe1\xba\xbfn l\xc3\xaan", 8},  // "Tiến lên"
      {"\xf0\x9f\x83\x8f", 1},            // a four-byte code point
      {"\x80\x80", 2},                    // stray continuation bytes
      {"\xc3", 1},                        // cut-off sequence
      {"\xe1\xba", 2},                    // cut-off three-byte sequence: two lone bytes
      {"\xc0\xaf", 2},                    // overlong lead
      {"\xed\xa0\x80", 3},                // surrogate: three lone bytes
      {"\xf5\x80\x80\x80", 4},            // beyond U+10FFFF
      {"a\xffz", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countCodePoints(c.text), c.points) << c.text;
    EXPECT_EQ(decodeUtf8(c.text).size(), c.points) << c.text;
  }
  EXPECT_EQ(decodeUtf8("\xc3\xaa\xff"), (std::vector<uint32_t>{0xEA, 0xFFFD}));
  EXPECT_EQ(prefixBytes("\xc3\xaa"
                        "bc",
                        2),
            3u);
  EXPECT_EQ(prefixBytes("ab", 5), 2u);
}

TEST(TextMetrics, WidthAndLineHeightFollowTheFontSize) {
  EXPECT_FLOAT_EQ(measureWidth("abcd", 10), 4 * 0.6f * 10);
  EXPECT_FLOAT_EQ(measureWidth("l\xc3\xaan", 20), 3 * 0.6f * 20);
  EXPECT_FLOAT_EQ(lineHeight(20), 24);
  engine::Size block = measureBlock("ab\nabcd", 10, 0);
  EXPECT_FLOAT_EQ(block.width, 24);
  EXPECT_FLOAT_EQ(block.height, 24);
}

TEST(TextMetrics, GreedyWrapAtSpacesCutsLongWords) {
  // Font size 10: 6 units a code point, so a width of 60 holds 10 code points.
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 60, {}},
      {"short", 60, {"short"}},
      {"the quick brown fox", 60, {"the quick", "brown fox"}},
      {"exactly ten", 60, {"exactly", "ten"}},
      {"abcdefghij", 60, {"abcdefghij"}},  // exactly fits
      {"abcdefghijklmnopqrstuvw", 60, {"abcdefghij", "klmnopqrst", "uvw"}},
      {"a  b", 60, {"a  b"}},                               // inner spaces kept
      {"aaaaaaaa bbbbbbbb", 60, {"aaaaaaaa", "bbbbbbbb"}},  // spaces at a break dropped
      {"one\n\ntwo", 60, {"one", "", "two"}},
      {"no wrap without a width", 0, {"no wrap without a width"}},
      {"abc", 1, {"a", "b", "c"}},  // narrower than one code point
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapLines(c.text, 10, c.width), c.lines) << c.text;
  }
}

}  // namespace
