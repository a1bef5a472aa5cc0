/*
 * Checks the release speed that Velocity derives from a drag, its five-sample window and its speed
 * scale. Each test passes in a lambda that reads a local clock by reference, so changing that
 * variable moves time. reset() comes first and stores a sample of 0 at the current time; update()
 * then adds the drag values.
 */
#include "ui/scroll/velocity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The game clock starts at 1000 s.
constexpr float kStart = 1000;

// The value is the total drag since touch-down, not an increment: 10, 20, 30 is a steady 10 a
// step.
struct Step {
  float at;  // seconds after touch-down
  float value;
};

TEST(Velocity, ReleaseSpeedTable) {
  struct Case {
    const char* name;
    std::vector<Step> drags;
    float releaseAt;
    float expected;
  } cases[] = {
      // (50 - 10) * 0.02 / 0.08: the touch-down sample was dropped from the five slots.
      {"steady drag", {{.02f, 10}, {.04f, 20}, {.06f, 30}, {.08f, 40}, {.10f, 50}}, .10f, 10},
      {"rested 0.3 s", {{.02f, 10}, {.04f, 20}, {.06f, 30}, {.08f, 40}, {.10f, 50}}, .40f, 0},
      {"reversal: only the final stretch",
       {{.02f, 10}, {.04f, 20}, {.06f, 30}, {.08f, 25}, {.10f, 20}},
       .10f,
       -5},
      {"a zero step goes with either way",
       {{.02f, 10}, {.04f, 10}, {.06f, 20}},
       .06f,
       20 * .02f / .06f},
      {"a zero last step takes the run before it",
       {{.02f, 10}, {.04f, 20}, {.06f, 20}},
       .06f,
       20 * .02f / .06f},
      // The touch-down sample is 0.3 s old at release: the run starts at the next one.
      {"old steps drop out", {{.1f, 10}, {.2f, 20}, {.3f, 30}}, .3f, 2},
      {"same instant: at least 0.01 s", {{0, 5}}, 0, 10},
      {"backwards", {{.02f, -10}, {.04f, -20}}, .04f, -10},
      {"touch-down only", {}, .1f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float clock = kStart;
    Velocity velocity([&] { return clock; });
    velocity.reset();
    for (const Step& step : c.drags) {
      clock = kStart + step.at;
      velocity.update(step.value);
    }
    // The clock moves before the read because age counts: the same five drags give 10 at 0.10 s
    // but 0 at 0.40 s.
    clock = kStart + c.releaseAt;
    EXPECT_NEAR(velocity.getVelocity(), c.expected, 0.01f);
  }
}

TEST(Velocity, FiveSlotsOldestFirst) {
  float clock = kStart;
  Velocity velocity([&] { return clock; });
  velocity.reset();
  EXPECT_EQ(velocity.sampleCount(), 1);
  for (int i = 1; i <= 6; ++i) {
    clock = kStart + i;
    velocity.update(static_cast<float>(i * 10));
  }
  ASSERT_EQ(velocity.sampleCount(), Velocity::kSlots);
  // Seven samples went in, the reset's 0 and then 10 to 60, so the two oldest are gone: slot 0
  // holds 20 and slot 4 holds 60.
  for (int i = 0; i < Velocity::kSlots; ++i) {
    EXPECT_EQ(velocity.sampleAt(i).value, (i + 2) * 10);
    EXPECT_EQ(velocity.sampleAt(i).time, kStart + i + 2);
  }
  velocity.reset();
  EXPECT_EQ(velocity.sampleCount(), 1);
  EXPECT_EQ(velocity.sampleAt(0).value, 0);
}

TEST(Velocity, SpeedScaleMultipliesAndRefusesNonFinite) {
  float clock = kStart;
  Velocity velocity([&] { return clock; });
  velocity.reset();
  clock += .02f;
  velocity.update(10);
  velocity.setSpeedScale(2);
  // Readings near 1000 s are float: 0.02 s is off by about 0.1 %.
  EXPECT_NEAR(velocity.getVelocity(), 20, 0.05f);
  velocity.setSpeedScale(NAN);
  velocity.setSpeedScale(INFINITY);
  EXPECT_EQ(velocity.getSpeedScale(), 2);
}

TEST(Velocity, HugeValuesGiveAFiniteSpeed) {
  float clock = kStart;
  Velocity velocity([&] { return clock; });
  velocity.reset();
  velocity.update(-3e38f);
  // The step between the two is 6e38, beyond the float limit of about 3.4e38, so a plain float
  // difference would be infinite.
  velocity.update(3e38f);
  EXPECT_TRUE(std::isfinite(velocity.getVelocity()));
}

}  // namespace
