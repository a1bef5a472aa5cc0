// The rate limit of seat actions.
#include "table/seats/player_cooldown.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "tests/table/seats/seats_env.h"

namespace {

// The limit is strict: 1003.9 is 3 s after 1000.9 and is still refused. A refused try does not
// restart the wait, or 1003.91 would fail too. The pass at 1003.91 does restart it, so 1005.0 is
// refused and 1007.0, 3.09 s later, passes.
TEST(Cooldown, PassesOnlyAfterMoreThanTheSecondsOnTheExactTime) {
  Cooldown book;
  int key = 0;
  struct Step {
    double now;
    bool passes;
  };
  // The first use at 1000.9: a whole-second record would let 1003.5 through, 2.6 s later.
  const Step steps[] = {{1000.9, true},  {1001.0, false}, {1003.5, false}, {1003.9, false},
                        {1003.91, true}, {1005.0, false}, {1007.0, true}};
  for (const Step& step : steps) EXPECT_EQ(book.check(&key, 3, step.now), step.passes) << step.now;
}

TEST(Cooldown, AtMostOnceEveryThreeSecondsUnderConstantTapping) {
  Cooldown book;
  int key = 0;
  double last = -1;
  int passes = 0;
  for (int tick = 0; tick < 2000; ++tick) {
    const double now = 1000.37 + tick * 0.01;
    if (!book.check(&key, 3, now)) continue;
    if (last >= 0) {
      EXPECT_GT(now - last, 3.0);
    }
    last = now;
    ++passes;
  }
  // Passes come just over 3 s apart, so the seventh falls near 18 s and an eighth would need about
  // 21.
  EXPECT_EQ(passes, 7);  // 20 s of taps
}

TEST(Cooldown, KeysAreApartAndSpentEntriesAreForgotten) {
  Cooldown book;
  int plus = 0, gift = 0;
  EXPECT_TRUE(book.check(&plus, 3, 1000));
  EXPECT_TRUE(book.check(&gift, 2, 1000.5));
  EXPECT_FALSE(book.check(&plus, 3, 1001));
  EXPECT_FALSE(book.check(&gift, 2, 1002));
  EXPECT_EQ(book.size(), 2u);
  int other = 0;
  // By 1010 both earlier entries have outlived their 3 and 2 seconds; this check drops them and
  // leaves its own entry alone.
  EXPECT_TRUE(book.check(&other, 3, 1010));
  EXPECT_EQ(book.size(), 1u);
}

class PlayerCooldown : public seatstest::SeatsTest {};

TEST_F(PlayerCooldown, RunsOnTheGameClockAndLeavesTheTagAlone) {
  // Without a node there is nothing to record, so two calls in a row both pass.
  EXPECT_TRUE(checkPlayerCooldown(nullptr, 3));
  EXPECT_TRUE(checkPlayerCooldown(nullptr, 3));
  engine::Node* node = engine::Node::create();
  node->setTag(42);
  table_->addChild(node);
  EXPECT_TRUE(checkPlayerCooldown(node, 3));
  run(2.9f);
  EXPECT_FALSE(checkPlayerCooldown(node, 3));
  run(0.2f);
  EXPECT_TRUE(checkPlayerCooldown(node, 3));
  EXPECT_EQ(node->getTag(), 42);
}

}  // namespace
