#include "table/cards/card_validator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/trace/trace.h"
#include "table/cards/card.h"
#include "tests/table/cards/card_notation.h"
#include "tests/table/cards/table_env.h"

namespace {

using cardtest::TableEnv;

// The checker reads the keys of each selected card's table entry.
class Validator : public ::testing::Test {
 protected:
  void TearDown() override { trace::setSink(nullptr); }

  TableEnv env{0};
  CardValidator validator;
};

TEST_F(Validator, ChecksTheSelectionByItsEntriesKeys) {
  std::vector<Card*> pair = env.cards("3c 3s");
  EXPECT_EQ(cardtest::namesOf(validator.checkCondition(pair)), "3s 3c");
  // Aces (14) and twos (15) carry second keys of rank 1 and 2: on them this is a straight.
  std::vector<Card*> low = env.cards("14s 15c 3d");
  EXPECT_EQ(cardtest::namesOf(validator.checkCondition(low)), "1s 2c 3d");
  validator.setCondition("SANH:0:999");
  validator.setLen(3);
  EXPECT_TRUE(validator.checkCondition(low).empty());
  validator.setCondition("SANH2:0:999");
  EXPECT_EQ(cardtest::namesOf(validator.checkCondition(low)), "1s 2c 3d");
}

TEST_F(Validator, EachResultIsItsOwnCopy) {
  std::vector<int> first = validator.checkCondition(env.cards("5s 5c"));
  std::vector<int> second = validator.checkCondition(env.cards("9s"));
  EXPECT_EQ(cardtest::namesOf(first), "5s 5c");
  EXPECT_EQ(cardtest::namesOf(second), "9s");
}

TEST_F(Validator, CardsWithoutAnEntryAndEmptySelectionsAreRefusedOrRankAsZero) {
  EXPECT_TRUE(validator.checkCondition({}).empty());
  // A face-down card shows the back entry: keys 0, whatever identity it carries.
  std::vector<Card*> down = env.cards("7s*");
  EXPECT_EQ(down[0]->getKey(), 71);
  validator.setCondition("exactly:71");
  EXPECT_TRUE(validator.checkCondition(down).empty());
  // A card that was never given an entry reads keys 0 too.
  engine::Ref<Card> bare = Card::create();
  validator.setCondition("exactly:0");
  EXPECT_EQ(validator.checkCondition({bare.get()}), (std::vector<int>{0}));
  EXPECT_TRUE(CardValidator::findCard({bare.get()}, 0));
}

TEST_F(Validator, FindCardAndGetKeysReadTheEntries) {
  std::vector<Card*> cards = env.cards("9h 14s 3c");
  EXPECT_TRUE(CardValidator::findCard(cards, 94));
  EXPECT_FALSE(CardValidator::findCard(cards, 141));  // its second key differs
  EXPECT_FALSE(CardValidator::findCard(cards, 11));
  std::vector<int> keys = {7};
  CardValidator::getKeys(true, cards, keys);
  EXPECT_EQ(keys, (std::vector<int>{7, 32, 94, 141}));  // what was there stays in front
  keys.clear();
  CardValidator::getKeys(false, cards, keys);
  EXPECT_EQ(keys, (std::vector<int>{11, 32, 94}));
  keys.clear();
  CardValidator::getKeys(true, cards, 1, 5, keys);  // clipped to the list
  EXPECT_EQ(keys, (std::vector<int>{32, 141}));
  keys.clear();
  CardValidator::getKeys(true, cards, -3, 4, keys);
  EXPECT_EQ(keys, (std::vector<int>{94}));
}

TEST_F(Validator, AMalformedConditionIsTracedWhenTheTurnSetsIt) {
  std::vector<std::string> lines;
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  validator.setCondition("BO:0:200,SANH:0:200");
  EXPECT_TRUE(lines.empty());
  validator.setCondition("BOX:0:200,include");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "cards condition 'BOX:0:200' names no combination, passed over");
  EXPECT_EQ(validator.getCondition(), "BOX:0:200,include");
}

}  // namespace
