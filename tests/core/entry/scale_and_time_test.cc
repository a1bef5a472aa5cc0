/*
 * Tests scalef, which divides design lengths by a code scale, and currentTime, which adds up frame
 * lengths. Both go through the current manager, which ManagerEnv supplies. The calls made before
 * it is built show the values without one: the length unchanged and a time of 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "tests/support/test_manager.h"

namespace {

TEST(Scale, DesignLengthsAreDividedByTheCodeScale) {
  EXPECT_FLOAT_EQ(entry::scalef(50), 50);  // no manager: design units as they are
  test::ManagerEnv env;
  EXPECT_FLOAT_EQ(env.manager().getCodeScale(), 1.0f);
  EXPECT_FLOAT_EQ(entry::scalef(50), 50);

  // 768 / 480 = 1.6, so 160 becomes 100 and -32 becomes -20.
  env.manager().setCodeScale(768.0f / 480.0f);
  EXPECT_FLOAT_EQ(entry::scalef(160), 100);
  entry::ScaledSize size = entry::scalef(320, 16);
  EXPECT_FLOAT_EQ(size.width, 200);
  EXPECT_FLOAT_EQ(size.height, 10);
  entry::ScaledRect rect = entry::scalef(16, -32, 48, 0);
  EXPECT_FLOAT_EQ(rect.x, 10);
  EXPECT_FLOAT_EQ(rect.y, -20);
  EXPECT_FLOAT_EQ(rect.width, 30);
  EXPECT_FLOAT_EQ(rect.height, 0);

  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    // A scale that is not positive and finite is ignored, and the last good one stays.
    env.manager().setCodeScale(bad);
    EXPECT_FLOAT_EQ(env.manager().getCodeScale(), 768.0f / 480.0f);
  }
}

TEST(GameTime, TheClockStartsAtAThousandAndFollowsTheFrames) {
  EXPECT_EQ(entry::currentTime(), 0);
  test::ManagerEnv env;
  EXPECT_DOUBLE_EQ(entry::currentTime(), 1000.0);
  for (int i = 0; i < 600; ++i) env.manager().update(1.0f / 60);
  EXPECT_NEAR(entry::currentTime(), 1010.0, 1e-4);
  // Kept in double precision: a day of frames still advances by each frame's length.
  for (int i = 0; i < 60 * 60 * 24; ++i) env.manager().update(1.0f);
  double before = entry::currentTime();
  env.manager().update(1.0f / 60);
  // Near 87,410 a float has steps of about 0.008, so it could not show a frame of 1/60 to within
  // 1e-6.
  EXPECT_NEAR(entry::currentTime() - before, 1.0 / 60, 1e-6);
}

}  // namespace
