#include "table/turns/clock_time.h"

#include <gtest/gtest.h>

namespace {

using turns::parseClockTime;
using turns::planClock;

TEST(ClockTime, TwoNumbersWithATotal) {
  const struct {
    const char* text;
    int remaining;  // -1: no clock
    int total;
  } cases[] = {
      {"15000/20000", 15, 20},  {"0/1000", 0, 1},      {"999/1999", 0, 1},
      {"30000/20000", 20, 20},  {"-500/20000", 0, 20}, {"15000/999", -1, 0},
      {"15000/0", -1, 0},       {"15000", -1, 0},      {"/20000", -1, 0},
      {"15000/", -1, 0},        {"a/b", -1, 0},        {"15000/20000x", -1, 0},
      {"15000/-20000", -1, 0},  {"", -1, 0},           {"1/99999999999999999999", -1, 0},
      {"0/86400000", 0, 86400}, {"0/86401000", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto time = parseClockTime(c.text);
    if (c.remaining < 0) {
      EXPECT_FALSE(time.has_value());
      continue;
    }
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->remaining, c.remaining);
    EXPECT_EQ(time->total, c.total);
  }
}

TEST(ClockTime, APrivateClockSitsOnThePlayerACommonOneOnTheTableOrTheBowl) {
  auto own = planClock("15000/20000", "5000/10000", 0);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->mode, 1);
  EXPECT_TRUE(own->onPlayer);
  EXPECT_EQ(own->time.remaining, 15);
  auto common = planClock("", "5000/10000", 0);
  ASSERT_TRUE(common);
  EXPECT_EQ(common->mode, 0);
  EXPECT_FALSE(common->onPlayer);
  EXPECT_EQ(planClock("", "5000/10000", 12)->mode, 2);
  // A private time that is no clock does not fall back to the common one.
  EXPECT_FALSE(planClock("x", "5000/10000", 0));
  EXPECT_FALSE(planClock("", "", 0));
}

}  // namespace
