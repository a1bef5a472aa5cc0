// The table's option menu by (arena, seated, boss, game, room level, style) and the stake texts.
#include "table/options/option_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<int, int>>;

struct MenuCase {
  const char* name;
  option_rules::MenuState state;
  int tag;
  Items items;
};

TEST(OptionRulesTest, MenuByState) {
  const Items tail = {{237, 101}, {238, 14}};
  // Takes the head by value, so appending the two shared closing items changes neither the
  // caller's list nor tail.
  auto with = [&tail](Items head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // An arena leaves only the closing items, even for a seated boss. Otherwise the seat chooses
  // between {235, 91} and {236, 104}. The boss items need a seated boss, a game other than 12 and
  // a level other than 3; of these, {245, 42} appears with style 4 but not 5. Level 3 adds {46,
  // 79} for everyone outside an arena.
  const std::vector<MenuCase> cases = {
      {"arena, seated boss", {true, true, true, 0, 3, 4}, 1100, tail},
      {"standing", {false, false, false, 0, 1, 4}, 0, with({{234, 18}, {236, 104}})},
      {"seated", {false, true, false, 0, 1, 4}, 1000, with({{234, 18}, {235, 91}})},
      {"boss, style 4",
       {false, true, true, 0, 1, 4},
       1100,
       with({{234, 18}, {235, 91}, {249, 41}, {47, 85}, {245, 42}})},
      {"boss, style 5",
       {false, true, true, 0, 1, 5},
       1100,
       with({{234, 18}, {235, 91}, {249, 41}, {47, 85}})},
      {"boss of xoc dia", {false, true, true, 12, 1, 4}, 1100, with({{234, 18}, {235, 91}})},
      {"boss at level 3",
       {false, true, true, 0, 3, 4},
       1100,
       with({{234, 18}, {235, 91}, {46, 79}})},
      {"standing at level 3",
       {false, false, false, 0, 3, 4},
       0,
       with({{234, 18}, {236, 104}, {46, 79}})},
      {"xoc dia boss at level 3",
       {false, true, true, 12, 3, 4},
       1100,
       with({{234, 18}, {235, 91}, {46, 79}})},
      // A standing user never holds the boss menu, whatever the flag says.
      {"standing boss flag", {false, false, true, 0, 1, 4}, 0, with({{234, 18}, {236, 104}})},
  };
  for (const MenuCase& c : cases) {
    EXPECT_EQ(option_rules::menuItems(c.state), c.items) << c.name;
    // The tag depends on seat and boss alone, so it stays 1100 for a seated boss even where the
    // boss items are left out.
    EXPECT_EQ(option_rules::menuTag(c.state.seated, c.state.boss), c.tag) << c.name;
  }
}

TEST(OptionRulesTest, StakeTexts) {
  struct Case {
    std::string text;
    long long money;
    int refusal;
    long long amount;
  };
  // 246 refuses a stake above the money and 247 a text that is not plain digits or does not fit.
  // The first overflow case is 2^64 + 1000, which would wrap to 1000 and pass as affordable.
  const std::vector<Case> cases = {
      {"500", 1000, 0, 500},
      {"1000", 1000, 0, 1000},
      {"0", 0, 0, 0},
      {"1001", 1000, 246, -1},
      {"", 1000, 247, -1},
      {"12a", 1000, 247, -1},
      {"-5", 1000, 247, -1},
      {" 5", 1000, 247, -1},
      {"1.5", 1000, 247, -1},
      // Twenty digits overflow 64 bits: refused as a bad text, not wrapped into a small stake.
      {"18446744073709552616", 1LL << 62, 247, -1},
      {"99999999999999999999", 9223372036854775807LL, 247, -1},
      {"9223372036854775807", 9223372036854775807LL, 0, 9223372036854775807LL},
      {"9223372036854775808", 9223372036854775807LL, 247, -1},
  };
  for (const Case& c : cases) {
    // The -1 must survive a refusal, as amount is written only for an accepted stake.
    long long amount = -1;
    EXPECT_EQ(option_rules::checkStake(c.text, c.money, amount), c.refusal) << c.text;
    EXPECT_EQ(amount, c.amount) << c.text;
  }
}

TEST(OptionRulesTest, SendChoicesForACardKey) {
  const std::string text = "bob:1,2,3:7-ann:4,5:9-cid:6:7";
  struct Case {
    std::string text;
    int key;
    std::vector<std::string> entries;
    int skipped;
  };
  // Entries are split at "-" and have three parts: name, cards and key. Key 0 takes every good
  // entry. An entry with another key is left out but not counted as skipped, unlike one with a
  // part missing, extra or not a number. "--" splits into three empty entries, yet an empty text
  // has none.
  const std::vector<Case> cases = {
      {text, 7, {"bob:1,2,3:7", "cid:6:7"}, 0},
      {text, 0, {"bob:1,2,3:7", "ann:4,5:9", "cid:6:7"}, 0},
      {text, 5, {}, 0},
      {"", 0, {}, 0},
      // Bad entries are skipped, the good ones stay.
      {"bob:1,x:7-ann:4:9", 0, {"ann:4:9"}, 1},
      {"bob:1:2:7-ann::9-cid:6:-zed:6:q", 0, {}, 4},
      {"--", 0, {}, 3},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that an expected 0 has to come from the call.
    int skipped = -1;
    std::vector<std::string> entries;
    for (const auto& choice : option_rules::sendChoices(c.text, c.key, skipped)) {
      entries.push_back(choice.entry);
    }
    EXPECT_EQ(entries, c.entries) << c.text << " key " << c.key;
    EXPECT_EQ(skipped, c.skipped) << c.text;
  }
  int skipped = 0;
  // Key 9 picks ann's entry, whose card list is parsed to numbers; at throws if nothing was found,
  // where an index would read past the end.
  EXPECT_EQ(option_rules::sendChoices(text, 9, skipped).at(0).cards, (std::vector<int>{4, 5}));
}

}  // namespace
