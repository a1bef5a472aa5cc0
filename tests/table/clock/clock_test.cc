// The turn clock: colours, texts, the bar, running out and blinking, clock times.
#include "table/clock/clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "table/clock/clock_listener.h"
#include "table/clock/clock_rules.h"
#include "tests/table/seats/seats_env.h"

namespace {

using clock_rules::colorAt;
using engine::Color3;

const Color3 kGreen = Color3::fromRgb(0x99FF66);
const Color3 kRed = clock_rules::kEndColor;

TEST(ClockRules, StartColoursByModeAndTheFade) {
  EXPECT_EQ(clock_rules::startColor(0), Color3::fromRgb(0x229723));
  EXPECT_EQ(clock_rules::startColor(1), Color3::fromRgb(0x99FF66));
  EXPECT_EQ(clock_rules::startColor(2), Color3::fromRgb(0xDA293A));
  // The colour holds down to a = 0.5 and then fades to the end colour at 0. So 0.25 is the
  // midpoint of the fade, where red has risen from 153 to 185 and green has dropped from 255 to
  // 148. Values below 0 stay at the end colour.
  const std::vector<std::pair<float, Color3>> cases = {
      {1.0f, kGreen}, {0.51f, kGreen}, {0.5f, kGreen}, {0.25f, Color3(185, 148, 80)},
      {0.0f, kRed},   {-0.2f, kRed},
  };
  for (const auto& [a, colour] : cases) EXPECT_EQ(colorAt(kGreen, kRed, a), colour) << a;
}

TEST(ClockRules, TextsByMode) {
  // Only the whole seconds of the total are printed, so 20.9 reads as 20, cut and not rounded.
  EXPECT_EQ(clock_rules::clockText(0, 12, 20.9f), "( 12/20s )");
  EXPECT_EQ(clock_rules::clockText(2, 7, 20), "7");
  EXPECT_EQ(clock_rules::clockText(1, 7, 20), "");
}

TEST(ClockRules, ClockTimesThatStartAClock) {
  struct Case {
    const char* text;
    bool starts;
    float remaining = 0, total = 0;
  };
  // The text is remaining/total in milliseconds and the results are in seconds. The remaining time
  // is clamped to 0 and the total: 90000 of 20000 gives 20. The total itself must be positive, and
  // stray characters or a third part refuse the text.
  const Case cases[] = {
      {"15000/20000", true, 15, 20},
      {"0/20000", true, 0, 20},
      {"-5000/20000", true, 0, 20},  // held to the clock's range
      {"90000/20000", true, 20, 20},
      {"15000/0", false},
      {"15000/-20000", false},
      {"15000", false},
      {"", false},
      {"/", false},
      {"abc/20000", false},
      {"15000/20s", false},
      {"15000/20000/3", false},
      {" 15000/20000", false},
      {"15000/99999999999", false},  // beyond an int of milliseconds
  };
  for (const Case& c : cases) {
    // Starting at -1, which no accepted text yields, shows that a refused one leaves remaining
    // unwritten.
    float remaining = -1, total = -1;
    EXPECT_EQ(clock_rules::parseClockTime(c.text, remaining, total), c.starts) << c.text;
    if (c.starts) {
      EXPECT_FLOAT_EQ(remaining, c.remaining) << c.text;
      EXPECT_FLOAT_EQ(total, c.total) << c.text;
    } else {
      EXPECT_EQ(remaining, -1) << c.text;
    }
  }
}

// Logs the flag of each blink in order, so a test can check both how many there were and that they
// alternate.
class Ticks : public ClockListener {
 public:
  void onTimeTick(bool shown) override { log.push_back(shown); }
  std::vector<bool> log;
};

class TurnClock : public seatstest::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    clock_ = Clock::create();
    // The clock has no parent until it starts and loses it again on hide, so this reference is
    // what keeps it alive between the two.
    clock_->retain();
    clock_->setListener(&ticks_);
    owner_ = engine::Node::create();
    owner_->setContentSize(engine::Size(135, 135));
    table_->addChild(owner_);
  }
  void TearDown() override {
    // Hiding stops the clock while the fixture still holds its reference and the listener still
    // exists; after release the pointer may no longer be used.
    clock_->hide();
    clock_->release();
    SeatsTest::TearDown();
  }
  // Sets both colours before starting, as the tests expect the first frame to show them. The
  // result of start is dropped here, so tests of refused starts call the clock directly.
  void start(int mode, float remaining, float total) {
    clock_->setStartColor(clock_rules::startColor(mode));
    clock_->setEndColor(kRed);
    clock_->start(owner_, mode, remaining, total);
  }

  Clock* clock_ = nullptr;
  engine::Node* owner_ = nullptr;
  Ticks ticks_;
};

TEST_F(TurnClock, StartingShowsTheModesParts) {
  struct Case {
    int mode;
    bool number, bar, ring, light;
  };
  const Case cases[] = {
      {0, true, true, false, false}, {1, false, false, true, true}, {2, true, false, true, false}};
  for (const Case& c : cases) {
    start(c.mode, 15, 20);
    EXPECT_EQ(clock_->getParent(), owner_);
    EXPECT_EQ(clock_->getLocalZOrder(), 10);
    // The clock sits at the middle of its owner: half of 135 is 67.5.
    EXPECT_EQ(clock_->getPosition(), engine::Vec2(67.5f, 67.5f));
    EXPECT_TRUE(clock_->isRunning());
    EXPECT_EQ(clock_->getNumberLabel()->isVisible(), c.number) << c.mode;
    EXPECT_EQ(clock_->getBar()->isVisible(), c.bar) << c.mode;
    EXPECT_EQ(clock_->getBarFrame()->isVisible(), c.bar) << c.mode;
    EXPECT_EQ(clock_->getBackground()->isVisible(), c.bar) << c.mode;
    EXPECT_EQ(clock_->getRing()->isVisible(), c.ring) << c.mode;
    EXPECT_EQ(clock_->getLight()->isVisible(), c.light) << c.mode;
    // The cast gives both branches the common type Node*, since the bar and the ring are of
    // different classes.
    EXPECT_EQ(clock_->getIndicator(),
              c.mode == 0 ? static_cast<engine::Node*>(clock_->getBar()) : clock_->getRing());
  }
}

TEST_F(TurnClock, KeepsTheStartColourUntilHalfTimeThenReachesTheEndColour) {
  // Half of 20 is 10 seconds, reached 5 seconds after starting at 15. The runs leave 10.1 seconds,
  // still the start colour, then 9.9, just into the fade, and finally 0.05, where each channel is
  // within 2 of the end colour.
  start(1, 15, 20);
  run(4.9f);
  EXPECT_EQ(clock_->getRing()->getColor(), kGreen);
  run(0.2f);
  EXPECT_NE(clock_->getRing()->getColor(), kGreen);
  EXPECT_NEAR(clock_->getRing()->getPercentage(), 100 * 9.9f / 20, 0.1f);
  run(9.85f);
  const Color3 nearEnd = clock_->getRing()->getColor();
  EXPECT_NEAR(nearEnd.r, kRed.r, 2);
  EXPECT_NEAR(nearEnd.g, kRed.g, 2);
  EXPECT_NEAR(nearEnd.b, kRed.b, 2);
}

TEST_F(TurnClock, TheBarsTextChangesWithTheWholeSecond) {
  // After 0.6 seconds 12.1 remain and the text still says 12; another 0.2 leaves 11.9, which reads
  // 11. The bar is not stepped by seconds: its width follows the exact time, 260 * 11.9 / 20 =
  // 154.7.
  start(0, 12.7f, 20);
  EXPECT_EQ(clock_->getNumberLabel()->getString(), "( 12/20s )");
  run(0.6f);
  EXPECT_EQ(clock_->getNumberLabel()->getString(), "( 12/20s )");
  run(0.2f);
  EXPECT_EQ(clock_->getNumberLabel()->getString(), "( 11/20s )");
  EXPECT_NEAR(clock_->getBar()->getContentSize().width, 260 * 11.9f / 20, 0.5f);
  EXPECT_FLOAT_EQ(clock_->getBar()->getContentSize().height, 26);

  start(2, 7.5f, 20);
  EXPECT_EQ(clock_->getNumberLabel()->getString(), "7");
  EXPECT_EQ(clock_->getNumberLabel()->getColor(), clock_rules::startColor(2));
}

TEST_F(TurnClock, TheBarVanishesBelowItsMinimumWidth) {
  start(0, 1.25f, 20);  // 16.25 wide
  EXPECT_TRUE(clock_->getBar()->isVisible());
  // 1.15 seconds remain, so the bar would be 260 * 1.15 / 20 = 14.95 wide.
  run(0.1f);  // under 15
  EXPECT_FALSE(clock_->getBar()->isVisible());
}

TEST_F(TurnClock, RunningOutHidesTheIndicatorThenItBlinksEveryHalfSecond) {
  start(1, 0.5f, 20);
  // The time ends at 0.5, so the first blink is due at 1.0. The runs stop at 0.55 and 0.95, both
  // before it, and then at 1.05, just after it.
  run(0.55f);
  EXPECT_FALSE(clock_->getRing()->isVisible());
  EXPECT_FALSE(clock_->getLight()->isVisible());
  EXPECT_FLOAT_EQ(clock_->getRing()->getPercentage(), 100);
  EXPECT_TRUE(ticks_.log.empty());
  run(0.4f);
  EXPECT_TRUE(ticks_.log.empty());
  run(0.1f);  // half a second after running out
  ASSERT_EQ(ticks_.log, std::vector<bool>{true});
  EXPECT_TRUE(clock_->getRing()->isVisible());
  // Blinks at 1.5, 2.0, 2.5 and 3.0 join the first, making five that start with shown and
  // alternate.
  run(2.0f);
  EXPECT_EQ(ticks_.log, (std::vector<bool>{true, false, true, false, true}));

  clock_->hide();
  EXPECT_EQ(clock_->getParent(), nullptr);
  EXPECT_FALSE(clock_->isRunning());
  // Four more blinks would fit into this time, so an unchanged count proves that hide stopped
  // them.
  run(2.0f);
  EXPECT_EQ(ticks_.log.size(), 5u);
}

TEST_F(TurnClock, ABadStartChangesNothing) {
  start(1, 15, 20);
  // Empties the trace first, so the four entries counted below belong to the four refused starts:
  // a zero total, an unknown mode, no owner and an infinite total.
  takeTrace();
  EXPECT_FALSE(clock_->start(owner_, 0, 5, 0));
  EXPECT_FALSE(clock_->start(owner_, 3, 5, 20));
  EXPECT_FALSE(clock_->start(nullptr, 0, 5, 20));
  EXPECT_FALSE(clock_->start(owner_, 0, 5, std::numeric_limits<float>::infinity()));
  EXPECT_EQ(takeTrace().size(), 4u);
  EXPECT_TRUE(clock_->isRunning());
  EXPECT_EQ(clock_->getMode(), 1);
  EXPECT_FLOAT_EQ(clock_->getTotal(), 20);
}

TEST_F(TurnClock, TheBarRunsOutAtFullWidth) {
  start(0, 0.1f, 20);
  run(0.2f);
  EXPECT_FALSE(clock_->getBar()->isVisible());
  // Running out sets the hidden bar back to full width, as it sets the ring to 100 percent, so the
  // blink shows a whole indicator.
  EXPECT_FLOAT_EQ(clock_->getBar()->getContentSize().width, 260);
  EXPECT_EQ(clock_->getNumberLabel()->getString(), "( 0/20s )");
}

}  // namespace
