/*
 * Checks java_string's conversions between UTF-8 and UTF-16 against fixed results and against the
 * engine's own text functions. The kCases table drives the forward test and serves again in the
 * reverse one, where its units must survive a trip through UTF-8.
 */
#include "shell/java_string.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/utf.h"

namespace {

struct Case {
  const char* name;
  std::string utf8;
  std::u16string units;
};

// Every byte that does not start a well-formed sequence is one U+FFFD.
const Case kCases[] = {
    {"ascii", "abc", u"abc"},
    {"empty", "", u""},
    {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"two and three bytes", "\xC3\xA9\xE1\xBA\xBF", u"\u00E9\u1EBF"},
    {"emoji becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"stray continuation", "a\x80z", u"a\uFFFDz"},
    {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"cut at the end", "ok\xE2\x82", u"ok\uFFFD\uFFFD"},
    {"lead byte FF", "\xFF", u"\uFFFD"},
};

TEST(JavaString, Utf8ToJavaUnits) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(java_string::fromUtf8(c.utf8), c.units);
    // The shell's codec and the core's must not drift apart.
    EXPECT_EQ(java_string::fromUtf8(c.utf8), text::utf8ToUtf16(c.utf8));
  }
}

TEST(JavaString, JavaUnitsToUtf8) {
  struct Back {
    const char* name;
    std::u16string units;
    std::string utf8;
  };
  // An unpaired surrogate has no UTF-8 form and becomes EF BF BD; a reversed pair counts as two of
  // them, giving six bytes.
  const Back cases[] = {
      {"pair", u"x\xD83D\xDE00y", "x\xF0\x9F\x98\x80y"},
      {"lone high surrogate", std::u16string(u"\xD83D") + u"a",
       "\xEF\xBF\xBD"
       "a"},
      {"lone low surrogate at the end", u"a\xDE00", "a\xEF\xBF\xBD"},
      {"reversed pair", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"nul", std::u16string(u"\0", 1), std::string("\0", 1)},
      {"basic plane", u"\u0111\u1EA1", "\xC4\x91\xE1\xBA\xA1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(java_string::toUtf8(c.units), c.utf8);
    EXPECT_EQ(java_string::toUtf8(c.units), text::utf16ToUtf8(c.units));
  }
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts from the units because malformed bytes are already lost there: "a\x80z" cannot come
    // back, but a, FFFD, z can.
    EXPECT_EQ(java_string::fromUtf8(java_string::toUtf8(c.units)), c.units);
  }
}

}  // namespace
