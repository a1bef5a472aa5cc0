/*
 * Checks that a 64-bit time is reduced to its low 30 bits, so the result is never negative and
 * stays below 2^30.
 */
#include "core/data/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, RealTimeKeepsTheLow30Bits) {
  constexpr long long kWrap = 1LL << 30;
  EXPECT_EQ(entry::lowBits30(0), 0);
  EXPECT_EQ(entry::lowBits30(kWrap - 1), kWrap - 1);
  EXPECT_EQ(entry::lowBits30(kWrap), 0);
  EXPECT_EQ(entry::lowBits30(kWrap + 5), 5);
  EXPECT_EQ(entry::lowBits30(1767000000000LL), 1767000000000LL % kWrap);
  int now = entry::realTime();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, kWrap);
}

}  // namespace
