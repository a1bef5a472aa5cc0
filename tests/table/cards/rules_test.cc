#include "table/cards/rules/condition.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "table/cards/rules/shapes.h"
#include "tests/table/cards/card_notation.h"

namespace {

using rules::CardKeys;

// Hands in the notation of card_notation.h; a card with two keys reads "<v>/<v2>": "14s/1s"
// ranks as 14 by its v key and as 1 by its v2 key.
std::vector<CardKeys> hand(const std::string& text) {
  std::vector<CardKeys> out;
  std::istringstream in(text);
  for (std::string card; in >> card;) {
    size_t slash = card.find('/');
    if (slash == std::string::npos) {
      out.push_back({cardtest::keyOf(card), cardtest::keyOf(card)});
    } else {
      out.push_back(
          {cardtest::keyOf(card.substr(0, slash)), cardtest::keyOf(card.substr(slash + 1))});
    }
  }
  return out;
}

struct Case {
  const char* condition;
  int len;
  const char* selection;  // in the order the player picked them
  const char* verdict;    // the keys sent as the play, sorted; "" is a refusal
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition '" << c.condition << "' len " << c.len
                                    << " selection '" << c.selection << "'");
    EXPECT_EQ(cardtest::namesOf(rules::checkCondition(c.condition, c.len, hand(c.selection))),
              c.verdict);
  }
}

// A free lead (no condition), as every shedding game starts a round.
TEST(PlayRules, FreeLeadTakesAnyCombination) {
  runCases({
      {"", 0, "3c 3s", "3s 3c"},              // a pair, sorted
      {"", 0, "3s 4s", ""},                   // two ranks, too short for a straight
      {"", 0, "5s 3s 4s", "3s 4s 5s"},        // a straight in any order
      {"", 0, "3s 4s 4c", ""},                // a repeated rank breaks it
      {"", 0, "9h", "9h"},                    // a single card
      {"", 0, "7s 7c 7d 7h", "7s 7c 7d 7h"},  // four of a kind
      {"", 0, "3s 3c 4s 4c 5s 5c", "3s 3c 4s 4c 5s 5c"},
      {"", 0, "3s 3c 4s 4c 6s 6c", ""},  // the pairs must run on
      {"", 0, "3s 3c 4s 4c 5s 5c 6s 6c", "3s 3c 4s 4c 5s 5c 6s 6c"},
      {"", 0, "3s 3c 4s", ""},
      {"", 5, "5s 3s 4s", "3s 4s 5s"},  // len binds only the listed items
  });
}

// Tien Len (games 0 and 7) and Xam (game 2): the turn lists what beats the play on the table.
TEST(PlayRules, TienLenAndXamBeatAListedCombination) {
  runCases({
      // A straight of three to beat: the same length, the highest key in range.
      {"SANH:0:200", 3, "5s 6s 7s", "5s 6s 7s"},
      {"SANH:0:200", 0, "5s 6s 7s", "5s 6s 7s"},
      {"SANH:0:200", 4, "5s 6s 7s", ""},
      {"SANH:0:200", 0, "5s 6s", ""},             // a free straight needs three cards
      {"SANH:0:70", 3, "5s 6s 7s", ""},           // 71 is above the maximum
      {"SANH:71:71", 3, "5s 6s 7s", "5s 6s 7s"},  // both ends inclusive
      // A pair to beat a pair of fives.
      {"BO:53:200", 2, "6c 6s", "6s 6c"},
      {"BO:53:200", 2, "5s 5c", ""},     // 52 is below the minimum
      {"BO:53:200", 2, "6s 6c 6d", ""},  // wrong count
      {"BO:53:200", 1, "6s", "6s"},
      // Four of a kind and the runs of pairs ignore len: they chop a two (a single card).
      {"TU:0:200", 1, "8s 8c 8d 8h", "8s 8c 8d 8h"},
      {"TU:0:200", 0, "8s 8c 8d", ""},
      {"3DT:0:200", 1, "3s 3c 4s 4c 5s 5c", "3s 3c 4s 4c 5s 5c"},
      {"3DT:0:200", 0, "3s 3c 4s 4c 6s 6c", ""},
      {"4DT:0:200", 1, "3s 3c 4s 4c 5s 5c 6s 6c", "3s 3c 4s 4c 5s 5c 6s 6c"},
      {"4DT:0:200", 0, "3s 3c 4s 4c 5s 5c", ""},
      // The first item that passes decides.
      {"BO:0:30,TU:0:200", 1, "9s 9c 9d 9h", "9s 9c 9d 9h"},
      {"TU:0:200,3DT:0:200", 0, "4s 4c 5s 5c 6s 6c", "4s 4c 5s 5c 6s 6c"},
      {"BO:0:200", 0, "9s 10s 11s", ""},
  });
}

// Games whose aces and twos also rank low (second keys): the v2 items and the free lead.
TEST(PlayRules, CardsWithTwoKeysRankByTheirSecondKeyWhenListed) {
  runCases({
      // BO (up to 100) fails on the v keys 111/112; BO2 tests the v2 keys 11/12 and wins.
      {"BO:0:100,BO2:0:200", 2, "11s/1s 11c/1c", "1s 1c"},
      {"BO:0:200,BO2:0:200", 2, "11s/1s 11c/1c", "11s 11c"},
      // An ace-two-three straight only on the v2 keys.
      {"SANH:0:200,SANH2:0:200", 3, "14s/1s 2s 3s", "1s 2s 3s"},
      {"SANH:0:200", 3, "14s/1s 2s 3s", ""},
      {"SANH2:0:200", 4, "14s/1s 2s 3s", ""},
      // The free lead tries the v keys first, then the v2 keys.
      {"", 0, "14s/1s 2s 3s", "1s 2s 3s"},
      {"", 0, "12s 13s 14s/1s", "12s 13s 14s"},
  });
}

// The first play of a hand must hold the lowest card; a forced play names one card.
TEST(PlayRules, IncludeAndExactlyNameOneCard) {
  runCases({
      // The card keyed v = v2 = id must be in the play, which stays below the limit.
      {"include:30:100", 0, "3s 3c", ""},  // 31 and 32, no card keyed 30
      {"include:31:100", 0, "3c 3s", "3s 3c"},
      {"include:31:100", 0, "3s 4s 5s", "3s 4s 5s"},
      {"include:31:100", 0, "3s 4s 5s 6s 7s 8s 9s 10s", ""},  // 101 is not below 100
      {"include:31:100", 0, "3s 4c", ""},                     // not a combination
      {"include:31:200", 5, "3s 4s 5s", "3s 4s 5s"},          // len is not read
      {"include:141:200", 0, "14s/1s", ""},                   // its keys differ: not that card
      {"exactly:31", 0, "3s", "3s"},
      {"exactly:31", 0, "3s 3c", ""},  // two cards, even with the named one
      {"exactly:31", 0, "3c", ""},
  });
}

TEST(PlayRules, MalformedConditionsRefuseOrPassOver) {
  runCases({
      {"include:31", 0, "3s", ""},  // no limit reads 0: everything refused
      {"include", 0, "3s", ""},
      {"exactly", 0, "3s", ""},
      {"exactly:abc", 0, "3s", ""},
      {"BOX:0:200", 0, "3s", ""},  // a name is compared whole
      {"B:0:200", 0, "3s", ""},
      {"bo:0:200", 0, "3s", ""},
      {"BOX:0:200,BO:0:200", 0, "3s", "3s"},  // an unknown item is passed over
      {",,BO:0:200,", 0, "3s", "3s"},
      {"BO", 0, "3s", ""},  // missing bounds read 0
      {"BO:0", 0, "3s", ""},
      {"BO:x:200", 0, "3s", "3s"},                     // a non-number reads 0
      {"BO: 10:+40", 0, "3s", "3s"},                   // read as atoi reads
      {"BO:-99999999999:99999999999", 0, "3s", "3s"},  // out of range saturates
      {"SANH:200:0", 0, "3s 4s 5s", ""},               // an empty range
      {":::", 0, "3s", ""},
  });
}

TEST(PlayRules, AnEmptySelectionIsRefusedWhateverTheCondition) {
  for (const char* condition : {"", "BO:0:200", "include:0:100", "exactly:0", "junk"}) {
    EXPECT_TRUE(rules::checkCondition(condition, 0, {}).empty()) << condition;
  }
}

TEST(PlayRules, TheFreeLeadBoundIsExclusive) {
  EXPECT_TRUE(rules::checkCondition("", 0, {{0xFFFFFF, 0xFFFFFF}}).empty());
  EXPECT_EQ(rules::checkCondition("", 0, {{0xFFFFFF, 0xFFFFFE}}), (std::vector<int>{0xFFFFFE}));
  // Cards without a table entry have keys 0: they rank alike, as back cards do.
  EXPECT_EQ(rules::checkCondition("", 0, {{0, 0}, {0, 0}}), (std::vector<int>{0, 0}));
}

TEST(PlayRules, ParsedConditionNotesWhatIsMalformed) {
  struct Noted {
    const char* condition;
    size_t problems;
  };
  for (const Noted& n : std::vector<Noted>{{"", 0},
                                           {"BO:0:200,SANH2:10:300", 0},
                                           {"include:30:100", 0},
                                           {"exactly:31", 0},
                                           {"include:30", 1},
                                           {"exactly", 1},
                                           {"BOX:0:200", 1},
                                           {"BO:x", 2},
                                           {"BO:0:200,", 1}}) {
    EXPECT_EQ(rules::parseCondition(n.condition).problems.size(), n.problems) << n.condition;
  }
  rules::Condition list = rules::parseCondition("TU:1:2,4DT:3:4");
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[1].combination, rules::Combination::kFourPairs);
  EXPECT_EQ(list.items[1].min, 3);
  EXPECT_EQ(list.items[1].max, 4);
}

TEST(PlayShapes, TestsOnSortedKeys) {
  using V = std::vector<int>;
  EXPECT_TRUE(rules::isPair(V{31, 32, 34}));
  EXPECT_FALSE(rules::isPair(V{}));
  EXPECT_TRUE(rules::isPair(V{31, 41, 42}, 1, 2));
  EXPECT_FALSE(rules::isPair(V{31, 41, 42}, 1, 3));  // past the end
  EXPECT_FALSE(rules::isPair(V{31, 41}, -1, 1));
  EXPECT_TRUE(rules::isConsecutive(V{31, 42, 53}));
  EXPECT_FALSE(rules::isConsecutive(V{31, 41, 41}));
  EXPECT_FALSE(rules::isConsecutive(V{}));
  EXPECT_TRUE(rules::isFoursome(V{71, 72, 73, 74}));
  EXPECT_FALSE(rules::isFoursome(V{71, 72, 73}));
  EXPECT_FALSE(rules::isFoursome(V{71, 72, 73, 74, 75}));
  EXPECT_TRUE(rules::isTripleSuccessive(V{31, 32, 41, 42, 51, 52}));
  EXPECT_FALSE(rules::isTripleSuccessive(V{31, 32, 41, 42, 61, 62}));
  EXPECT_FALSE(rules::isTripleSuccessive(V{31, 32, 33, 41, 51, 52}));
  EXPECT_TRUE(rules::isFourSuccessive(V{31, 32, 41, 42, 51, 52, 61, 62}));
  EXPECT_FALSE(rules::isFourSuccessive(V{31, 32, 41, 42, 51, 52}));
}

TEST(PlayShapes, InsertionSortSortsOnlyItsSliceInsideTheList) {
  std::vector<int> keys = {9, 5, 7, 3, 1};
  rules::insertionSort(keys, 1, 3);
  EXPECT_EQ(keys, (std::vector<int>{9, 3, 5, 7, 1}));
  rules::insertionSort(keys, 3, 100);
  EXPECT_EQ(keys, (std::vector<int>{9, 3, 5, 1, 7}));
  rules::insertionSort(keys, -2, 4);  // [0, 2)
  EXPECT_EQ(keys, (std::vector<int>{3, 9, 5, 1, 7}));
  rules::insertionSort(keys, 5, 1);
  rules::insertionSort(keys, 0, 0);
  rules::insertionSort(keys, 2147483647, 2147483647);
  EXPECT_EQ(keys, (std::vector<int>{3, 9, 5, 1, 7}));
}

}  // namespace
