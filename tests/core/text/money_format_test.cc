/*
 * Checks two ways to shorten amounts of money with tables of values and expected texts, including
 * the ends of the long long range. Negative amounts come out plain in both.
 */
#include "core/text/money_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// 2^31 is the first value past a 32-bit int, and up to 2^53 a double holds each integer exactly.
constexpr long long k2Pow31 = 1LL << 31;
constexpr long long k2Pow53 = 1LL << 53;

TEST(FormatMoney, Table) {
  // An amount with more digits than allowed is divided by 1000, cutting the rest, until it fits:
  // 1500000 with 6 digits becomes 1500 and prints as 1.500K. B is the last unit, so the largest
  // value keeps ten digits even when 9 are allowed.
  struct Case {
    long long value;
    int digits;
    std::string expected;
  } cases[] = {
      {0, 9, "0"},
      {999, 3, "999"},
      {-5000, 9, "-5000"},  // negatives stay plain
      {-1, 3, "-1"},
      {1000, 9, "1.000"},
      {1000, 4, "1.000"},
      {1000, 3, "1K"},
      {1234567, 9, "1.234.567"},
      {1234567, 3, "1M"},
      {1500000, 6, "1.500K"},
      {999999, 6, "999.999"},
      {1000000, 6, "1.000K"},
      {k2Pow31, 9, "2.147.483K"},
      {k2Pow31, 10, "2.147.483.648"},
      {k2Pow53, 9, "9.007.199B"},
      {k2Pow53, 18, "9.007.199.254.740.992"},
      {LLONG_MAX, 9, "9.223.372.036B"},
      {LLONG_MAX, 18, "9.223.372.036.854.775K"},
      {LLONG_MAX, 19, "9.223.372.036.854.775.807"},
      {LLONG_MAX, INT_MAX, "9.223.372.036.854.775.807"},
      {LLONG_MIN, 9, "-9223372036854775808"},
      {LLONG_MIN, INT_MIN, "-9223372036854775808"},
      // Digits below 3 count as 3: the amount is never divided down to "0M".
      {150000, 2, "150K"},
      {999999, 0, "999K"},
      {1000, -5, "1K"},
      {1000000000, 1, "1B"},
      {LLONG_MAX, INT_MIN, "9.223.372.036B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " digits " + std::to_string(c.digits));
    EXPECT_EQ(formatMoney(c.value, c.digits), c.expected);
  }
}

TEST(FormatShortMoney, Table) {
  // Here the unit stops at M and a comma starts up to three decimals, with trailing zeros dropped:
  // 1050 is 1,05K and 2^31 is 2147,483M.
  struct Case {
    long long value;
    std::string expected;
  } cases[] = {
      {0, "0"},
      {-5, "-5"},
      {-1500, "-1500"},
      {999, "999"},
      {1000, "1K"},
      {1500, "1,5K"},
      {1050, "1,05K"},
      {1001, "1,001K"},
      {12345, "12,345K"},
      {999999, "999,999K"},
      {1000000, "1M"},
      {1000999, "1M"},  // decimals beyond the third are cut, not rounded
      {1050000, "1,05M"},
      {1234567, "1,234M"},
      {2000000, "2M"},
      {k2Pow31, "2147,483M"},
      {k2Pow53, "9007199254,74M"},
      {LLONG_MAX, "9223372036854,775M"},
      {LLONG_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatShortMoney(c.value), c.expected);
  }
}

}  // namespace
