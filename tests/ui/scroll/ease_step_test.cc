/*
 * Runs easeToward for a single step per table row and compares the new offset and the arrived
 * flag.
 */
#include "ui/scroll/ease_step.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EaseToward, Table) {
  struct Case {
    const char* name;
    float offset, target, ratio;
    float expectedOffset;
    bool arrived;
  } cases[] = {
      {"covers the ratio", 0, 100, 0.1f, 10, false},
      {"backwards", 100, 0, 0.3f, 70, false},
      {"within the threshold arrives", 99.5f, 100, 0.1f, 100, true},
      {"at the threshold moves on", 99, 100, 0.5f, 99.5f, false},
      // 2^25 has a spacing of 4: a tenth of 4 cannot be added, so the step lands.
      {"no progress arrives", 33554432.0f, 33554436.0f, 0.1f, 33554436.0f, true},
      {"not a number arrives", NAN, 5, 0.1f, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument is the landing distance: 99.5 is 0.5 from 100 and jumps there, while 99 is
    // exactly 1 away and moves by half the gap.
    EaseStep step = easeToward(c.offset, c.target, c.ratio, 1);
    EXPECT_FLOAT_EQ(step.offset, c.expectedOffset);
    EXPECT_EQ(step.arrived, c.arrived);
  }
}

}  // namespace
