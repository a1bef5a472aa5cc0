#include "table/turns/clock_time.h"

#include <gtest/gtest.h>

namespace {

using turns::planClock;

TEST(TurnClockPlan, APrivateClockSitsOnThePlayerACommonOneOnTheTableOrTheBowl) {
  auto own = planClock("15000/20000", "5000/10000", 0);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->mode, 1);
  EXPECT_TRUE(own->onPlayer);
  EXPECT_FLOAT_EQ(own->remaining, 15);
  EXPECT_FLOAT_EQ(own->total, 20);
  auto common = planClock("", "5000/10000", 0);
  ASSERT_TRUE(common);
  EXPECT_EQ(common->mode, 0);
  EXPECT_FALSE(common->onPlayer);
  EXPECT_EQ(planClock("", "5000/10000", 12)->mode, 2);
  EXPECT_EQ(planClock("5000/10000", "", 12)->mode, 1);
  // A private time that is no clock does not fall back to the common one.
  EXPECT_FALSE(planClock("x", "5000/10000", 0));
  EXPECT_FALSE(planClock("15000/0", "", 0));
  EXPECT_FALSE(planClock("", "", 0));
}

}  // namespace
