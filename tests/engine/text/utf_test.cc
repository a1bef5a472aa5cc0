/*
 * Checks UTF-8 decoding one sequence at a time, then whole-string conversion to and from UTF-16.
 * The decoder rejects malformed input by returning length 0, while the conversions carry on and
 * put U+FFFD in its place.
 */
#include "engine/text/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
  std::string bytes;
  size_t length;  // 0: not well-formed
  char32_t codePoint;
};

TEST(Utf, DecodeAcceptsOnlyWellFormedSequences) {
  // The accepted rows after the first sit at the limits of each length, such as 0x7ff as the last
  // two-byte value and 0x800 as the first three-byte one.
  const DecodeCase cases[] = {
      {"A", 1, U'A'},
      {"\x7f", 1, 0x7f},
      {"\xc2\x80", 2, 0x80},
      {"\xdf\xbf", 2, 0x7ff},
      {"\xe0\xa0\x80", 3, 0x800},
      {"\xef\xbf\xbf", 3, 0xffff},
      {"\xf0\x90\x80\x80", 4, 0x10000},
      {"\xf4\x8f\xbf\xbf", 4, 0x10ffff},
      {"\x80", 0, 0},              // continuation byte first
      {"\xc0\x80", 0, 0},          // overlong
      {"\xc1\xbf", 0, 0},          // overlong
      {"\xe0\x9f\xbf", 0, 0},      // overlong
      {"\xf0\x8f\xbf\xbf", 0, 0},  // overlong
      {"\xed\xa0\x80", 0, 0},      // surrogate
      {"\xf4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
      {"\xf5\x80\x80\x80", 0, 0},
      {"\xff", 0, 0},
      {"\xe2\x82", 0, 0},      // cut short
      {"\xe2\x28\xa1", 0, 0},  // bad continuation
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    char32_t codePoint = 0;
    EXPECT_EQ(text::decodeUtf8(c.bytes, 0, codePoint), c.length) << testing::PrintToString(c.bytes);
    // The code point is compared only for accepted input; its value after a rejection is left
    // open.
    if (c.length) {
      EXPECT_EQ(codePoint, c.codePoint);
    }
  }
}

TEST(Utf, RoundTripsAndReplacesWhatIsNotText) {
  const std::string text = "Xóc đĩa 😀 ỹ";
  std::u16string wide = text::utf8ToUtf16(text);
  EXPECT_EQ(wide, u"Xóc đĩa 😀 ỹ");
  EXPECT_EQ(text::utf16ToUtf8(wide), text);

  // Each bad byte gets its own replacement: one for ff, two for the cut-off e2 82.
  EXPECT_EQ(text::utf8ToUtf16("a\xff"
                              "b\xe2\x82"),
            u"a\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(text::utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(text::utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");
  std::string out;
  // Neither value can be encoded, so each appends ef bf bd, the UTF-8 form of U+FFFD.
  text::appendUtf8(out, 0x110000);
  text::appendUtf8(out, 0xD800);
  EXPECT_EQ(out, "\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
