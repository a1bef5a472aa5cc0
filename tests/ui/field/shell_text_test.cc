/*
 * Pins down how text and counts from the shell are made fit for use. Bytes that are not valid
 * UTF-8 turn into U+FFFD one by one, lengths are counted in characters rather than bytes, and
 * kMaxShellText bounds the result when the limit is missing or larger.
 */
#include "ui/field/shell_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(ShellText, ReplacesBadBytesAndCutsOnCharacters) {
  struct Case {
    const char* name;
    // A std::string and not a char pointer, so that the case with a zero byte keeps its full
    // length of 3.
    std::string raw;
    int maxLength;
    std::string want;
  };
  const Case cases[] = {
      {"plain", "hello", 10, "hello"},
      {"at the limit", "hello", 5, "hello"},
      {"one over", "hello!", 5, "hello"},
      {"two-byte characters count once", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
      {"four-byte character kept whole", "a\xF0\x9F\x82\xA1", 2, "a\xF0\x9F\x82\xA1"},
      {"four-byte character cut whole", "ab\xF0\x9F\x82\xA1", 2, "ab"},
      {"stray byte", "a\xFFz", 10, "a" + kBad + "z"},
      {"cut-off sequence", "a\xE2\x82", 10, "a" + kBad + kBad},
      {"overlong slash", "\xC0\xAF", 10, kBad + kBad},
      {"surrogate", "\xED\xA0\x80", 10, kBad + kBad + kBad},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 10, kBad + kBad + kBad + kBad},
      {"replacements count as characters", "\xFF\xFF\xFFz", 2, kBad + kBad},
      {"no limit set", "abc", 0, "abc"},
      {"negative limit", "abc", -4, "abc"},
      {"empty", "", 5, ""},
      {"zero byte is a character", std::string("a\0b", 3), 5, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanShellText(c.raw, c.maxLength), c.want) << c.name;
}

TEST(ShellText, TextWithoutALimitIsBounded) {
  std::string flood(100000, 'x');
  EXPECT_EQ(cleanShellText(flood, 0).size(), static_cast<size_t>(kMaxShellText));
  EXPECT_EQ(cleanShellText(flood, 5000).size(), static_cast<size_t>(kMaxShellText));
  std::string bad(100000, '\xFF');
  // The bound counts characters: each bad byte becomes one U+FFFD of three bytes, so the result
  // has three times kMaxShellText bytes.
  EXPECT_EQ(cleanShellText(bad, 0).size(), kMaxShellText * kBad.size());
}

TEST(ShellText, CountsAreBounded) {
  EXPECT_EQ(cleanShellCount(6, 32), 6);
  EXPECT_EQ(cleanShellCount(-1, 32), 0);
  EXPECT_EQ(cleanShellCount(40, 32), 32);
  EXPECT_EQ(cleanShellCount(2147483647, 0), kMaxShellText);
  // The smallest int, written as a difference because 2147483648 does not fit an int literal.
  EXPECT_EQ(cleanShellCount(-2147483647 - 1, 0), 0);
}

}  // namespace
