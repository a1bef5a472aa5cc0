// The home grid as values: which list is used, what restricted mode drops, where cells go.
#include "lobby/home/home_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/obj.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_badges.h"

namespace {

// Parsed values come with one reference of their own.
engine::Ref<Obj> parsed(const char* text) {
  Obj* value = Obj::parse(text);
  // Ref takes a reference of its own, so the one from parse is released after it, not before, or
  // the count would reach zero with the value still needed.
  engine::Ref<Obj> held(value);
  value->release();
  return held;
}

std::vector<int> ids(const std::vector<home::HomeEntry>& entries) {
  std::vector<int> out;
  for (const auto& entry : entries) out.push_back(entry.id);
  return out;
}

const std::vector<int> kBuiltIn(games::kDefaultHomeOrder.begin(), games::kDefaultHomeOrder.end());

TEST(HomeList, ShortMissingOrWrongListsFallBackToTheBuiltInOrder) {
  // Two pairs are too few for a server list; the three pairs of the next test are enough. A map
  // and a bare number are not lists.
  const char* cases[] = {"[7,0,8,0]", "[]", "{\"a\":1}", "7"};
  for (const char* text : cases) {
    engine::Ref<Obj> home = parsed(text);
    EXPECT_EQ(ids(home::readHomeList(home.get())), kBuiltIn) << text;
  }
  EXPECT_EQ(ids(home::readHomeList(nullptr)), kBuiltIn);
}

TEST(HomeList, ServerPairsKeepOrderAndFlagsAndDropAnUnpairedTail) {
  // Read in twos as id and disabled flag: 7 with 0, 8 with 1, 2 with 0; the last 5 has no flag.
  engine::Ref<Obj> home = parsed("[7,0,8,1,2,0,5]");
  auto entries = home::readHomeList(home.get());
  ASSERT_EQ(ids(entries), (std::vector<int>{7, 8, 2}));
  EXPECT_FALSE(entries[0].disabled);
  EXPECT_TRUE(entries[1].disabled);
}

TEST(HomeList, RestrictedModeDropsTheHiddenGamesAndMissingIconsAlwaysDrop) {
  auto all = home::readHomeList(nullptr);
  // A null predicate means no icon is checked. Of the 16 built-in entries 13, 92, 90, 15 and 14
  // go, which leaves 11.
  auto restricted = home::filterHomeList(all, true, nullptr);
  EXPECT_EQ(ids(restricted), (std::vector<int>{7, 8, 2, 3, 11, 4, 1, 0, 12, 9, 5}));
  EXPECT_EQ(home::filterHomeList(all, false, nullptr).size(), 16u);
  // The predicate tells whether an id has its icon; without 8 and 14 there are 14 entries left, in
  // the same order.
  auto noIcon = home::filterHomeList(all, false, [](int id) { return id != 8 && id != 14; });
  EXPECT_EQ(ids(noIcon), (std::vector<int>{7, 2, 3, 11, 4, 1, 0, 12, 9, 5, 13, 92, 90, 15}));
}

TEST(HomeList, ABrokenServerListKeepsOnlyKnownGamesEachOnce) {
  struct Case {
    const char* list;
    std::vector<int> kept;
  };
  const Case cases[] = {
      // Not numbers: never game 0.
      {R"(["7",0,null,0,[0],0,{"a":0},0,8,0])", {8}},
      // Ids without a row, and 7.9 read as 7.
      {"[10,0,16,0,93,0,-1,0,7.9,0,2147483648,0]", {7}},
      // A repeat keeps its first place and flag.
      {"[7,1,8,0,7,0,8,1,2,0]", {7, 8, 2}},
  };
  for (const Case& c : cases) {
    engine::Ref<Obj> home = parsed(c.list);
    auto kept = home::filterHomeList(home::readHomeList(home.get()), false, nullptr);
    EXPECT_EQ(ids(kept), c.kept) << c.list;
  }
  engine::Ref<Obj> repeated = parsed("[7,1,8,0,7,0,8,1]");
  auto kept = home::filterHomeList(home::readHomeList(repeated.get()), false, nullptr);
  ASSERT_EQ(kept.size(), 2u);
  // The first pairs win: 7 with 1 and 8 with 0, not the later 7 with 0 and 8 with 1.
  EXPECT_TRUE(kept[0].disabled);
  EXPECT_FALSE(kept[1].disabled);
  // Many repeats still give one cell per game.
  std::string flood = "[";
  // Gives the ids 0 to 19 over and over; 10 and 16 to 19 have no row, so 15 games remain.
  for (int i = 0; i < 5000; ++i) flood += std::string(i ? "," : "") + std::to_string(i % 20) + ",0";
  engine::Ref<Obj> many = parsed((flood + "]").c_str());
  EXPECT_EQ(home::filterHomeList(home::readHomeList(many.get()), false, nullptr).size(), 15u);
}

TEST(HomeList, ThreeGamesFillTwoColumnsRowZeroOnTop) {
  struct Case {
    int index;
    int row, column;
    float x, y, delay;
  };
  const Case cases[] = {
      {0, 0, 0, 133.5f, 415, 0},
      {1, 0, 1, 390.5f, 415, 0.03f},
      {2, 1, 0, 133.5f, 175, 0.06f},
  };
  EXPECT_EQ(home::gridColumns(3), 2);
  // Two cells of 247 with a gap of 10 before, between and after them make 524.
  EXPECT_FLOAT_EQ(home::gridContentWidth(2), 247 * 2 + 10 * 3);
  for (const Case& c : cases) {
    // Cells fill a row before the next one starts. Column 1 is at 10 + 247 + 10 + 123.5 = 390.5,
    // row 1 is 240 below row 0, and each index adds 0.03 to the delay.
    home::GridCell cell = home::gridCell(c.index, 3, 1280);
    EXPECT_EQ(cell.row, c.row) << c.index;
    EXPECT_EQ(cell.column, c.column) << c.index;
    EXPECT_FLOAT_EQ(cell.x, c.x) << c.index;
    EXPECT_FLOAT_EQ(cell.y, c.y) << c.index;
    EXPECT_FLOAT_EQ(cell.delay, c.delay) << c.index;
    // The start lies past the right edge of the 1280 screen: 1403.5 for column 0, 1650.5 for
    // column 1.
    EXPECT_FLOAT_EQ(cell.startX, 1280 + (c.column + 0.5f) * 247) << c.index;
  }
  EXPECT_EQ(home::gridColumns(0), 0);
  EXPECT_EQ(home::gridColumns(16), 8);
}

TEST(HomeBadges, OnlyKnownNumericKeysReachTheAccount) {
  engine::Ref<Packet> account(new Packet(34));
  account->release();
  account->add("username", "player1");
  account->add("money", "100");
  engine::Ref<Obj> badge = parsed(R"({"alert":2,"mail":3,"friend":1,"loc":4,"spin":5,)"
                                  R"("username":"evil","money":9,"extra":7,"mail2":"x"})");
  // The map also holds username and money, which are account fields. They must not be overwritten,
  // so a key is taken over only if it is a known badge key.
  EXPECT_TRUE(home::mergeBadges(*account, badge.get()));
  EXPECT_EQ(account->getString("username"), "player1");
  EXPECT_EQ(account->getString("money"), "100");
  EXPECT_FALSE(account->contain("extra"));
  EXPECT_EQ(account->getInt("alert"), 2);
  EXPECT_EQ(account->getInt("spin"), 5);
  engine::Ref<Obj> notMap = parsed("[1,2]");
  EXPECT_FALSE(home::mergeBadges(*account, notMap.get()));
  EXPECT_FALSE(home::mergeBadges(*account, nullptr));
}

}  // namespace
