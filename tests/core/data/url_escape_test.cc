/*
 * Checks that unreserved bytes pass through while others, the zero byte included, become % and two
 * upper-case hex digits.
 */
#include "core/data/url_escape.h"

#include <gtest/gtest.h>

#include <string>

TEST(UrlEscape, KeepsUnreservedBytesAndEscapesTheRest) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"Az09-._~", "Az09-._~"},
      {"a b?c#d&e=f/g", "a%20b%3Fc%23d%26e%3Df%2Fg"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapeForUrl(c.text), c.escaped) << c.escaped;
  }
  // Text already in the string stays in front.
  std::string out = "q=";
  appendUrlEscaped(out, "%");
  EXPECT_EQ(out, "q=%25");
}
