/*
 * Tests the scrolling arithmetic without a view: a Calculator turns drags, flings and jumps into
 * an offset within a range, one step per refresh(). A touch goes through onDown, onDrag with the
 * distance since the touch down, and onUp, which leaves a fling, a way back into the range, or one
 * last frame before rest. The subclass supplies a hand-set clock and opens the protected state, so
 * a run gives exact frame counts and offsets. The expected values come from geometric decay: 0.9
 * per frame for flings and animated jumps, 0.7 for the way back from outside the range.
 */
#include "ui/scroll/calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kStart = 1000;  // the game clock's first reading

class RecordingListener : public ScrollerListener {
 public:
  // The flag becomes a word of its own, so the order of moving and coming to rest can be compared
  // as text.
  void onScrollChanged(bool stopped) override { events.push_back(stopped ? "stopped" : "changed"); }
  void onPress() override { events.push_back("press"); }
  void onDrag() override { events.push_back("drag"); }
  void onRelease(bool cancelled) override { events.push_back(cancelled ? "cancel" : "release"); }
  std::vector<std::string> events;
};

class TestCalculator : public Calculator {
 public:
  // The base is constructed before clock is initialised, so the function may be called only after
  // construction. It reads the member on each call, which lets a test move time by assignment.
  explicit TestCalculator(float stopThreshold = 1)
      : Calculator([this] { return clock; }, stopThreshold) {}

  void updateContent() override { shown = getCurrentOffset(); }

  // A fling already under way, as a release leaves it.
  void startFling(float offset, float speed) {
    // With the target equal to the offset there is no easing under way, so the motion comes from
    // the speed alone. The speed is set directly, without a drag to measure it from.
    currentOffset_ = targetOffset_ = offset;
    speed_ = speed;
    running_ = true;
  }

  // Frames until the content rests, with the offset after each.
  std::vector<float> run(int limit = 100000) {
    // The number of offsets is the number of frames, the final one that comes to rest included; a
    // calculator already at rest gives none. The limit ends the loop if the motion does not.
    std::vector<float> offsets;
    while (!isStopped() && static_cast<int>(offsets.size()) < limit) {
      refresh();
      offsets.push_back(getCurrentOffset());
    }
    return offsets;
  }

  void drag(float offset, float distance) {
    // The jump places the content without leaving an animation behind, so the drag starts exactly
    // at this offset.
    setOffset(offset, false);
    onDown();
    onDrag(distance);
  }

  float clock = kStart;
  // Starts outside the expected values, so a shown offset of 0 proves that updateContent() ran.
  float shown = -1;
};

TEST(Calculator, SetupTable) {
  struct Case {
    float maxOffset, bounce;
    float expectedMax, expectedBounce;
    bool canClip;
  } cases[] = {
      {1000, 300, 1000, 300, true}, {-50, 10, 0, 10, false},  // an empty range [0, 0]
      {2, 10, 2, 10, false},                                  // must exceed the view by more than 2
      {2.5f, 10, 2.5f, 10, true},   {NAN, NAN, 0, 0, false}, {INFINITY, -5, 0, 0, false},
  };
  // A negative or non-finite value becomes 0, and so does a negative maximum, which keeps the
  // range from turning inside out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxOffset);
    TestCalculator calc;
    calc.setup(c.maxOffset, c.bounce);
    EXPECT_EQ(calc.getMinOffset(), 0);
    EXPECT_EQ(calc.getMaxOffset(), c.expectedMax);
    EXPECT_EQ(calc.getBounce(), c.expectedBounce);
    EXPECT_EQ(calc.canClip(), c.canClip);
    EXPECT_TRUE(calc.canDrag());  // canOut is on by default
    calc.setCanOut(false);
    // Without canOut the content can be dragged only if there is something to scroll to.
    EXPECT_EQ(calc.canDrag(), c.canClip);
    EXPECT_EQ(calc.getCurrentOffset(), 0);
    EXPECT_EQ(calc.shown, 0);
    EXPECT_TRUE(calc.isStopped());
  }
}

TEST(Calculator, LaterSetupKeepsThePositionClamped) {
  TestCalculator calc;
  RecordingListener listener;
  calc.setListener(&listener);
  // Before the first setup the target has a marker value, not an offset.
  EXPECT_EQ(calc.getTargetOffset(), Calculator::kUnset);
  calc.setup(1000, 300);
  EXPECT_EQ(listener.events, std::vector<std::string>{"stopped"});
  calc.setOffset(500, false);
  calc.setup(2000, 300);
  EXPECT_EQ(calc.getCurrentOffset(), 500);
  calc.setup(300, 100);
  EXPECT_EQ(calc.getCurrentOffset(), 300);
  // The target is clamped along with the position; left at 500 it would pull the content out of
  // the new range.
  EXPECT_EQ(calc.getTargetOffset(), 300);
  EXPECT_EQ(calc.shown, 300);
}

TEST(Calculator, StopBeforeSetupRestsAtTheStart) {
  TestCalculator calc;
  calc.stopScroll(true);
  // The marker must not be taken for a position: the stop settles on 0.
  EXPECT_EQ(calc.getCurrentOffset(), 0);
  calc.setup(1000, 300);  // still the first setup
  EXPECT_EQ(calc.getTargetOffset(), 0);
}

TEST(Calculator, PercentOffset) {
  TestCalculator calc;
  calc.setup(1000, 300);
  calc.setOffset(250, false);
  EXPECT_FLOAT_EQ(calc.getPercentOffset(), 0.25f);
  calc.setup(0, 300);
  // An empty range would mean dividing by zero; the result is 0 instead.
  EXPECT_EQ(calc.getPercentOffset(), 0);
}

TEST(Calculator, DragTable) {
  struct Case {
    const char* name;
    float start, distance;
    bool canOut;
    float expected;
  } cases[] = {
      {"follows the finger", 0, 100, true, 100},
      {"90 past the end moves 30", 1000, 90, true, 1030},
      {"without canOut stops at the end", 1000, 90, false, 1000},
      {"before the start", 0, -90, true, -30},
      {"before the start without canOut", 0, -90, false, 0},
      {"from inside to past the end", 500, 560, true, 1020},
      {"not a number is ignored", 500, NAN, true, 500},
  };
  // Distance past an edge counts for a third. From 500, a drag of 560 would reach 1060; the 60
  // beyond the end become 20, hence 1020.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestCalculator calc;
    calc.setup(1000, 300);
    calc.setCanOut(c.canOut);
    calc.drag(c.start, c.distance);
    EXPECT_FLOAT_EQ(calc.getCurrentOffset(), c.expected);
    // The target moves with the finger, so nothing eases back while the drag lasts.
    EXPECT_FLOAT_EQ(calc.getTargetOffset(), c.expected);
    EXPECT_FLOAT_EQ(calc.shown, c.expected);
  }
}

TEST(Calculator, ReleaseAfterASteadyDragFlings) {
  TestCalculator calc;
  calc.setup(10000, 300);
  calc.setOffset(1000, false);
  calc.onDown();
  for (int i = 1; i <= 5; ++i) {
    calc.clock = kStart + 0.02f * i;
    // The distance is measured from the touch down, not from the last move: five moves end at 50,
    // that is at offset 1050.
    calc.onDrag(10.0f * i);
  }
  calc.onUp(false);
  EXPECT_NEAR(calc.getSpeed(), 10, 0.01f);
  // 22 fling frames (10 * 0.9^22 < 1), then one frame to come to rest.
  std::vector<float> offsets = calc.run();
  EXPECT_EQ(offsets.size(), 23u);
  // The fling adds 10 * (0.9 + 0.9^2 + ... + 0.9^22) = 90 * (1 - 0.9^22), about 81.137.
  EXPECT_NEAR(calc.getCurrentOffset(), 1050 + 81.137f, 0.1f);
}

TEST(Calculator, ReleaseAfterRestingDoesNotFling) {
  TestCalculator calc;
  calc.setup(10000, 300);
  calc.onDown();
  calc.clock += 0.02f;
  calc.onDrag(40);
  // The finger rests for 0.3 s before it lifts, so the earlier quick move must no longer count as
  // speed.
  calc.clock += 0.3f;
  calc.onUp(false);
  EXPECT_EQ(calc.getSpeed(), 0);
  EXPECT_EQ(calc.run().size(), 1u);
  EXPECT_EQ(calc.getCurrentOffset(), 40);
}

// Speed v decays by 0.9 per frame and moves the content each frame until it is below one unit;
// one more frame then finds the content at its target.
TEST(Calculator, FlingTable) {
  struct Case {
    float speed;
    size_t frames;
    float distance;
  } cases[] = {
      {1.5f, 5, 4.6426f},  // 1.35 + 1.215 + 1.0935 + 0.98415
      {5, 17, 36.6614f},    {10, 23, 81.1373f},   {30, 34, 261.6565f},
      {100, 45, 891.2719f}, {-10, 23, -81.1373f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    TestCalculator calc;
    // Wide enough that no edge interferes: starting at 1000, the furthest fling ends near 1891 and
    // the backward one near 919.
    calc.setup(100000, 300);
    calc.startFling(1000, c.speed);
    std::vector<float> offsets = calc.run();
    EXPECT_EQ(offsets.size(), c.frames);
    EXPECT_NEAR(calc.getCurrentOffset() - 1000, c.distance, 0.01f);
    EXPECT_EQ(calc.getSpeed(), 0);
  }
}

TEST(Calculator, BouncesBackFromPastTheEnd) {
  TestCalculator calc;
  calc.setup(1000, 300);
  calc.drag(1000, 90);  // 30 past the end
  calc.onUp(false);
  EXPECT_EQ(calc.getSpeed(), 0);
  // The release outside the range sets the nearest end as target and drops the speed, so the way
  // back is pure easing.
  EXPECT_EQ(calc.getTargetOffset(), 1000);
  // 30 % of the way back per frame, until less than one unit is left.
  const float expected[] = {1021.0f,    1014.7f,    1010.29f,   1007.203f,  1005.0421f, 1003.5295f,
                            1002.4706f, 1001.7294f, 1001.2106f, 1000.8474f, 1000.0f};
  std::vector<float> offsets = calc.run();
  // The loop indexes both sequences, so their lengths must agree first.
  ASSERT_EQ(offsets.size(), std::size(expected));
  for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], expected[i], 0.001f) << i;
}

TEST(Calculator, PrepareJumEasesInFromOneBounceBefore) {
  TestCalculator calc;
  calc.setup(1000, 100);
  calc.prepareJum();
  // Starts a full bounce before the range with the target at 0. After 13 frames 100 * 0.7^13 =
  // 0.969 is left, below one unit, and the 14th arrives.
  EXPECT_EQ(calc.getCurrentOffset(), -100);
  const float expected[] = {-70.0f,   -49.0f,   -34.3f,   -24.01f,  -16.807f, -11.7649f, -8.2354f,
                            -5.7648f, -4.0354f, -2.8248f, -1.9773f, -1.3841f, -0.9689f,  0.0f};
  std::vector<float> offsets = calc.run();
  ASSERT_EQ(offsets.size(), std::size(expected));
  for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], expected[i], 0.001f) << i;
}

// Range [0, 1000], bounce 100, a fling starting 10 units before the end.
TEST(Calculator, FlingPastTheEndStaysInTheBounceZoneAndComesBack) {
  struct Case {
    const char* name;
    float speed;
    bool canOut;
    size_t frames;
    float furthest;
  } cases[] = {
      {"damped by depth", 50, true, 19, 1073.515f},
      // One step would reach 1440: held at the edge of the bounce zone.
      {"too fast for one step", 500, true, 15, 1100},
      {"far too fast", 1e30f, true, 15, 1100},
      {"without canOut stops at the end", 50, false, 2, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestCalculator calc;
    calc.setup(1000, 100);
    calc.setCanOut(c.canOut);
    calc.startFling(990, c.speed);
    std::vector<float> offsets = calc.run();
    // Held at 1100, the content needs the same 14 frames back as an ease over a bounce of 100,
    // plus the one that took it there: 15. Without canOut one frame reaches the end and one comes
    // to rest.
    EXPECT_EQ(offsets.size(), c.frames);
    EXPECT_NEAR(*std::max_element(offsets.begin(), offsets.end()), c.furthest, 0.01f);
    EXPECT_EQ(calc.getCurrentOffset(), 1000);
  }
}

TEST(Calculator, FlingThatDiesLeavingTheRangeStillComesBack) {
  TestCalculator calc;
  calc.setup(1000, 100);
  calc.startFling(999.5f, 1.05f);  // 0.945 after friction: 1000.445, below the stop speed
  calc.refresh();
  EXPECT_NEAR(calc.getCurrentOffset(), 1000.445f, 0.001f);
  // The speed has run out outside the range, where stopping would leave the content stranded. The
  // target is the end instead, and the 0.445 left is under the threshold, so the next frame
  // arrives.
  EXPECT_EQ(calc.getTargetOffset(), 1000);
  calc.refresh();
  EXPECT_TRUE(calc.isStopped());
  EXPECT_EQ(calc.getCurrentOffset(), 1000);
}

TEST(Calculator, SetOffsetTable) {
  struct Case {
    const char* name;
    float offset;
    bool animated;
    float expected;
    size_t frames;
  } cases[] = {
      // 10 % per frame: 100 * 0.9^44 < 1.
      {"eases in", 100, true, 100, 45},
      {"beyond the end eases to the end", 5000, true, 1000, 67},
      {"jumps", 100, false, 100, 0},
      {"jumps to the start", -5, false, 0, 0},
      {"not a number: the start", NAN, false, 0, 0},
  };
  // An offset beyond the range is clamped before easing: from 0 to 1000, 1000 * 0.9^66 = 0.95 is
  // left after 66 frames, and the 67th arrives.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestCalculator calc;
    RecordingListener listener;
    calc.setup(1000, 300);
    // Attached after setup, whose own "stopped" would otherwise hide a jump that reports nothing.
    calc.setListener(&listener);
    calc.setOffset(c.offset, c.animated);
    EXPECT_EQ(calc.getTargetOffset(), c.expected);
    EXPECT_EQ(calc.run().size(), c.frames);
    EXPECT_EQ(calc.getCurrentOffset(), c.expected);
    EXPECT_EQ(calc.shown, c.expected);
    EXPECT_EQ(listener.events.back(), "stopped");
  }
}

TEST(Calculator, TouchDownStopsTheAnimationWhereItIs) {
  TestCalculator calc;
  calc.setup(1000, 300);
  calc.setOffset(100, true);
  for (int i = 0; i < 3; ++i) calc.refresh();
  // Three steps of a tenth of the remaining way: 100 * (1 - 0.9^3) = 27.1.
  EXPECT_NEAR(calc.getCurrentOffset(), 27.1f, 0.001f);
  calc.onDown();
  EXPECT_TRUE(calc.isStopped());
  // While the finger is down a frame must not resume the animation towards 100.
  calc.refresh();
  EXPECT_NEAR(calc.getCurrentOffset(), 27.1f, 0.001f);
  calc.onUp(false);  // no move: no fling, rests where it is
  EXPECT_EQ(calc.run().size(), 1u);
  EXPECT_NEAR(calc.getCurrentOffset(), 27.1f, 0.001f);
}

TEST(Calculator, ListenerHearsEachStep) {
  TestCalculator calc;
  RecordingListener listener;
  calc.setup(1000, 300);
  calc.setListener(&listener);
  calc.onDown();
  // A third of 60 leaves the content at -20, from where the way back starts after the "cancel".
  calc.onDrag(-60);  // 20 before the start
  calc.onUp(true);
  calc.onUp(false);  // the drag has ended: a second release does nothing
  calc.onDrag(500);  // nor does a move after it
  EXPECT_EQ(calc.getCurrentOffset(), -20);
  calc.run();
  std::vector<std::string> expected = {"press", "drag", "changed", "drag", "changed", "cancel"};
  // Back 30 % per frame: 20, 14, 9.8, ..., 1.15, 0.807, then it arrives.
  expected.insert(expected.end(), 9, "changed");
  // After nine frames 20 * 0.7^9 = 0.807 is left, less than the threshold of 1, so the tenth
  // reports the stop.
  expected.push_back("stopped");
  EXPECT_EQ(listener.events, expected);
}

TEST(Calculator, RatiosAreBoundedSoMotionEnds) {
  TestCalculator calc;
  calc.setup(100000, 300);
  calc.setTargetRatio(0);
  // With a ratio of 0 the content would not come nearer to its target and the animation would have
  // no end, so a floor applies, to NAN as well.
  EXPECT_EQ(calc.getTargetRatio(), Calculator::kMinTargetRatio);
  calc.setTargetRatio(NAN);
  EXPECT_EQ(calc.getTargetRatio(), Calculator::kMinTargetRatio);
  calc.setOffset(100, true);
  // Fewer frames than the limit means the motion ended by itself.
  EXPECT_LT(calc.run(1000).size(), 1000u);
  EXPECT_EQ(calc.getCurrentOffset(), 100);

  calc.setRatio(1.5f);
  // A ratio of 1 or more would keep or increase the speed, so the fling would not die down.
  EXPECT_EQ(calc.getRatio(), Calculator::kMaxRatio);
  calc.startFling(1000, 10);
  EXPECT_LT(calc.run(1000).size(), 1000u);
  calc.setRatio(-1);
  EXPECT_EQ(calc.getRatio(), 0);
}

TEST(Calculator, EasingArrivesWhereFloatsAreCoarse) {
  TestCalculator calc;
  calc.setup(1e8f, 0);
  // 2^25: from here on neighbouring floats are 4 apart, so adding 0.4 rounds back to the same
  // offset. The step that changes nothing has to count as arrival, or the animation would run for
  // ever.
  calc.setOffset(33554432.0f, false);
  calc.setOffset(33554436.0f, true);  // 4 units on, but a tenth of 4 cannot be added here
  EXPECT_EQ(calc.run(10).size(), 1u);
  EXPECT_EQ(calc.getCurrentOffset(), 33554436.0f);
}

TEST(Calculator, StopThresholdHasAFloor) {
  // The threshold decides when easing may finish; at 0 the rest of the way would shrink without
  // being called done. NAN gets the same floor, and larger values are kept.
  EXPECT_EQ(TestCalculator(0).getStopThreshold(), 0.01f);
  EXPECT_EQ(TestCalculator(NAN).getStopThreshold(), 0.01f);
  EXPECT_EQ(TestCalculator(2).getStopThreshold(), 2);
}

}  // namespace
