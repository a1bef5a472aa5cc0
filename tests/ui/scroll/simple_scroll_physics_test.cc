#include "ui/scroll/simple_scroll_physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Locations after each frame until the motion ends.
std::vector<float> run(SimpleScrollMotion motion, SimpleScrollRange range, bool canOut) {
  std::vector<float> locations;
  while (motion.moving && locations.size() < 100000) {
    motion = simpleScrollStep(motion, range, canOut);
    locations.push_back(motion.location);
  }
  return locations;
}

TEST(SimpleScroll, RangeTable) {
  struct Case {
    const char* name;
    bool horizontal;
    float view, inner;
    float min, max;
  } cases[] = {
      {"wide content", true, 300, 1000, -700, 0},
      {"narrow content stays at its start", true, 300, 200, 0, 0},
      {"tall content", false, 300, 1000, 300, 1000},
      {"low content stays at its top", false, 300, 100, 300, 300},
      {"not a number", true, NAN, 1000, -1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimpleScrollRange range = simpleScrollRange(c.horizontal, c.view, c.inner);
    EXPECT_EQ(range.min, c.min);
    EXPECT_EQ(range.max, c.max);
  }
}

TEST(SimpleScroll, DragTable) {
  const SimpleScrollRange range{-700, 0};
  struct Case {
    const char* name;
    float wanted;
    bool canOut, moving;
    float expected;
  } cases[] = {
      {"in range", -100, true, false, -100},
      {"a third of the overshoot", 90, true, false, 30},
      {"before the start", -790, true, false, -730},
      {"held at the end while moving", 90, true, true, 0},
      {"without canOut at the end", 90, false, false, 0},
      {"without canOut at the start", -790, false, false, -700},
      {"not a number", NAN, true, false, -700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(simpleScrollDrag(c.wanted, range, c.canOut, c.moving), c.expected);
  }
}

TEST(SimpleScroll, ReleaseTable) {
  const SimpleScrollRange range{-700, 0};
  struct Case {
    const char* name;
    float location, lastStep;
    float speed;
    bool moving;
  } cases[] = {
      {"a fling", -100, 20, 20, true},
      {"clamped to the largest fling", -100, 50, 30, true},
      {"backwards, clamped", -100, -50, -30, true},
      {"a step of 2 does not fling", -100, 2, 0, false},
      {"a step of 2.5 does", -100, 2.5f, 2.5f, true},
      // Springs back from rest: a speed left from an earlier fling does not carry on.
      {"past an end", 40, 25, 0, true},
      {"not a number", -100, NAN, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimpleScrollMotion motion = simpleScrollRelease(c.location, c.lastStep, 30, range);
    EXPECT_EQ(motion.location, c.location);
    EXPECT_EQ(motion.speed, c.speed);
    EXPECT_EQ(motion.moving, c.moving);
  }
}

// A fling moves by its speed, then decays by 0.95 per frame; it ends the frame its speed falls
// below 1. From -1000 in [-5000, 0], so no end is reached.
TEST(SimpleScroll, FlingTable) {
  struct Case {
    float speed;
    size_t frames;
    float distance;
  } cases[] = {
      {30, 67, 580.6966f},  {10, 45, 180.112f},    {3, 22, 40.588f},
      {2.5f, 18, 30.1392f}, {-30, 67, -580.6966f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    std::vector<float> locations = run({-1000, c.speed, true}, {-5000, 0}, true);
    EXPECT_EQ(locations.size(), c.frames);
    EXPECT_NEAR(locations.back() + 1000, c.distance, 0.01f);
  }
}

TEST(SimpleScroll, SpringsBackAQuarterPerFrame) {
  // 40 past the end: a quarter of the gap per frame, snapping within 2 units.
  const float expected[] = {30,      22.5f,   16.875f, 12.6562f, 9.4922f, 7.1191f,
                            5.3394f, 4.0045f, 3.0034f, 2.2525f,  1.6894f, 0};
  std::vector<float> locations = run(simpleScrollRelease(40, 0, 30, {-700, 0}), {-700, 0}, true);
  ASSERT_EQ(locations.size(), std::size(expected));
  for (size_t i = 0; i < locations.size(); ++i) EXPECT_NEAR(locations[i], expected[i], 1e-3f);
}

TEST(SimpleScroll, FlingPastTheEnd) {
  // From 20 before the end at full speed: braked by 0.85 past it, at most 131.7 out, back.
  std::vector<float> out = run({-20, 30, true}, {-5000, 0}, true);
  EXPECT_EQ(out.size(), 33u);
  EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 131.7316f, 0.01f);
  EXPECT_EQ(out.back(), 0);
  // Without canOut it stops at the end.
  std::vector<float> held = run({-20, 30, true}, {-5000, 0}, false);
  EXPECT_EQ(held, std::vector<float>{0});
}

TEST(SimpleScroll, MotionEndsOnceAtRestInRange) {
  // The range grew under a spring-back: nothing is left to do, so the motion ends.
  SimpleScrollMotion motion = simpleScrollStep({40, 0, true}, {-700, 100}, true);
  EXPECT_FALSE(motion.moving);
  EXPECT_EQ(motion.location, 40);
  // A finished motion stays as it is.
  motion = simpleScrollStep({5, 12, false}, {-700, 0}, true);
  EXPECT_EQ(motion.location, 5);
  EXPECT_FALSE(motion.moving);
}

}  // namespace
