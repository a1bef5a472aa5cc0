/*
 * Checks splitting a text at a delimiter and testing a user name, each through a table of edge
 * cases.
 */
#include "core/text/text_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(SplitString, Table) {
  // An empty text gives no fields at all, while a lone delimiter gives one empty field, since just
  // the empty field after the last delimiter is dropped.
  struct Case {
    std::string text;
    char delimiter;
    Fields expected;
  } cases[] = {
      {"", ',', {}},
      {"a", ',', {"a"}},
      {"a,b,c", ',', {"a", "b", "c"}},
      {"a,,b", ',', {"a", "", "b"}},
      {"a,", ',', {"a"}},       // the trailing empty field is dropped
      {"a,,", ',', {"a", ""}},  // only the last one
      {",a", ',', {"", "a"}},   // a leading one stays
      {",", ',', {""}},
      {",,", ',', {"", ""}},
      {"a;b", ',', {"a;b"}},  // no delimiter: one field
      {"1|2||3|", '|', {"1", "2", "", "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(splitString(c.text, c.delimiter), c.expected);
  }
}

TEST(SplitString, KeepsBytesAfterANul) {
  // The explicit length 5 keeps the NUL inside the string; built from the literal alone, it would
  // end after the first letter.
  std::string text("a\0b,c", 5);
  EXPECT_EQ(splitString(text, ','), (Fields{std::string("a\0b", 3), "c"}));
}

TEST(ValidUsername, Table) {
  // A valid name has 5 to 32 bytes of ASCII letters, digits or underscores; allowMail also lets in
  // the dot and the at sign, but neither spaces nor hyphens.
  struct Case {
    std::string name;
    bool allowMail;
    bool expected;
  } cases[] = {
      {"abcd", false, false},  // too short
      {"abcde", false, true},
      {"User_01", false, true},
      {"ABCxyz789", false, true},
      {std::string(32, 'a'), false, true},
      {std::string(33, 'a'), false, false},
      {"", true, false},
      {"john.doe", false, false},
      {"john.doe", true, true},
      {"me@host.vn", false, false},
      {"me@host.vn", true, true},
      {"john doe", true, false},  // space
      {"john-doe", true, false},
      {"tr\xe1\xba\xa7n12", false, false},  // non-ASCII letters are refused
      {std::string("abc\0de", 6), false, false},
      {"a.b@c", true, true},  // 5 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.name + "\" mail " + std::to_string(c.allowMail));
    EXPECT_EQ(validUsername(c.name, c.allowMail), c.expected);
  }
}

}  // namespace
