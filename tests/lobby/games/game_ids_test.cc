/*
 * Checks the table of lobby games: which ids have a row, the name, icon and kind each row gives,
 * the id sets and orders built on it, and the lookup of icon frames. The fixture loads a language
 * whose texts spell out their own number, so a wrong text id shows up as a wrong string. Expected
 * values are written out here, apart from the table, and ids without a row are tested as well as
 * those with one.
 */
#include "lobby/games/game_ids.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/json/obj.h"
#include "engine/base/object.h"
#include "engine/resources/sprite_frame_cache.h"
#include "tests/support/engine_reset.h"
#include "tests/support/test_manager.h"

namespace {

// A language whose text n reads "text n" (lower case, so the upper-case form differs).
class GameIds : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string texts;
    for (int id = 0; id < 320; ++id) {
      // Every entry but the first brings its own comma, giving "text 0","text 1" and so on; 320
      // texts cover the highest name text in kExpected, 311.
      texts += (id ? ",\"text " : "\"text ") + std::to_string(id) + "\"";
    }
    // adopt takes over the reference that parse returns, so that reference is released when file
    // goes out of scope.
    engine::Ref<Obj> file = engine::Ref<Obj>::adopt(
        Obj::parse("{\"order\": [\"vi\"], \"version\": 0, \"vi\": [" + texts + "]}"));
    env.manager().applyLanguageFile(file.get());
  }
  void TearDown() override { test::resetEngine(); }

  test::ManagerEnv env;
};

struct Expected {
  int nameText;
  const char* icon;
};

// The rows as the lobby knows them; the name texts are not in id order.
const std::map<int, Expected> kExpected = {
    {0, {294, "game_tlmn.png"}},    {1, {295, "game_phom.png"}},    {2, {296, "game_xam.png"}},
    {3, {297, "game_maubinh.png"}}, {4, {298, "game_xito.png"}},    {5, {299, "game_xidach.png"}},
    {6, {300, "game_baicao.png"}},  {7, {301, "game_tldl.png"}},    {8, {302, "game_lieng.png"}},
    {9, {303, "game_poker.png"}},   {11, {304, "game_bacay.png"}},  {12, {305, "game_xocdia.png"}},
    {13, {306, "game_spin.png"}},   {14, {311, "game_loc.png"}},    {15, {308, "game_diendan.png"}},
    {90, {307, "game_bongda.png"}}, {91, {309, "game_sukien.png"}}, {92, {310, "game_xoso.png"}},
};

TEST_F(GameIds, EveryIdFromMinusOneTo95HasItsNameAndIconOrNone) {
  // The range takes in the gaps 10 and 16 to 89 as well as -1 and 93 to 95, just outside the ids
  // in use.
  for (int id = -1; id <= 95; ++id) {
    SCOPED_TRACE(testing::Message() << "game " << id);
    auto it = kExpected.find(id);
    if (it == kExpected.end()) {
      EXPECT_EQ(games::findGame(id), nullptr);
      EXPECT_EQ(games::gameNameTextId(id), -1);
      EXPECT_EQ(games::gameNameText(id, false), "");
      EXPECT_EQ(games::gameNameText(id, true), "");
      EXPECT_EQ(games::gameIconName(id), "");
      EXPECT_FALSE(games::isTableGame(id));
      continue;
    }
    std::string text = "text " + std::to_string(it->second.nameText);
    EXPECT_EQ(games::gameNameTextId(id), it->second.nameText);
    EXPECT_EQ(games::gameNameText(id, false), text);
    EXPECT_EQ(games::gameNameText(id, true), "TEXT " + std::to_string(it->second.nameText));
    EXPECT_EQ(games::gameIconName(id), it->second.icon);
    // Ids 0 to 12 are the table games; 10 lies in that range but has no row, so it went through
    // the branch above.
    EXPECT_EQ(games::isTableGame(id), id <= 12);
  }
  // The loop has found each expected id, so an equal count rules out a repeated row or one beyond
  // 95.
  EXPECT_EQ(games::gameRows().size(), kExpected.size());
}

TEST_F(GameIds, TheWayEachEntryOpens) {
  struct Case {
    int id;
    games::GameKind kind;
    int jsonType;
    std::string webKey;
    int webTitle;
  };
  const Case cases[] = {
      {13, games::GameKind::kMiniGame, 110, "", 0},
      {14, games::GameKind::kMiniGame, 100, "", 0},
      {90, games::GameKind::kMiniGame, 20, "", 0},
      {92, games::GameKind::kMiniGame, 30, "", 0},
      {15, games::GameKind::kWebPage, 0, "forum", games::kAppNameTitle},
      {91, games::GameKind::kWebPage, 0, "event", 107},
      {11, games::GameKind::kTable, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "game " << c.id);
    const games::GameRow* row = games::findGame(c.id);
    // Stops the test before row is dereferenced in the checks below.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, c.kind);
    EXPECT_EQ(row->jsonType, c.jsonType);
    EXPECT_EQ(row->webKey, c.webKey);
    EXPECT_EQ(row->webTitleText, c.webTitle);
  }
}

TEST_F(GameIds, TheIdSets) {
  for (int id = -1; id <= 95; ++id) {
    SCOPED_TRACE(testing::Message() << "game " << id);
    bool hidden = id == 13 || id == 14 || id == 15 || id == 90 || id == 92;
    EXPECT_EQ(games::isHiddenWhenRestricted(id), hidden);
    EXPECT_EQ(games::hasCountBadge(id), id == 13 || id == 14);
  }
  // Every id of the two orders has a row, and none is listed twice.
  for (int id : games::kDefaultHomeOrder) EXPECT_NE(games::findGame(id), nullptr) << id;
  for (int id : games::kRankingTabOrder) EXPECT_TRUE(games::isTableGame(id)) << id;
  std::map<int, int> seen;
  // The count starts at 0, so the first visit gives 1 and a repeat would give 2.
  for (int id : games::kDefaultHomeOrder) EXPECT_EQ(++seen[id], 1) << id;
  // The two orders share ids such as 7, so the counts start afresh.
  seen.clear();
  for (int id : games::kRankingTabOrder) EXPECT_EQ(++seen[id], 1) << id;
  EXPECT_EQ(games::kDefaultHomeOrder.front(), 7);
  EXPECT_EQ(games::kDefaultHomeOrder.back(), 14);
  EXPECT_EQ(games::kRankingTabOrder[4], 6);
  // The whole orders: the home grid without 6 and 91, the rankings with the table games only.
  const std::vector<int> home(games::kDefaultHomeOrder.begin(), games::kDefaultHomeOrder.end());
  EXPECT_EQ(home, (std::vector<int>{7, 8, 2, 3, 11, 4, 1, 0, 12, 9, 5, 13, 92, 90, 15, 14}));
  const std::vector<int> ranking(games::kRankingTabOrder.begin(), games::kRankingTabOrder.end());
  EXPECT_EQ(ranking, (std::vector<int>{7, 8, 2, 3, 6, 4, 5, 11, 1, 0, 12, 9}));
}

TEST_F(GameIds, AnIconFrameCountsOnlyOnceItsSheetIsLoaded) {
  auto& cache = engine::SpriteFrameCache::getInstance();
  EXPECT_FALSE(games::hasGameIconFrame(91));
  cache.addSpriteFrame(engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 10, 10)),
                       "game_sukien.png");
  // The frame has no texture: its name in the cache is what counts.
  EXPECT_TRUE(games::hasGameIconFrame(91));
  EXPECT_FALSE(games::hasGameIconFrame(92));
  // A frame under a name no game uses gives no icon to an id without a row.
  cache.addSpriteFrame(engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 10, 10)), "");
  EXPECT_FALSE(games::hasGameIconFrame(10));
  EXPECT_FALSE(games::hasGameIconFrame(-1));
  // The answer follows the cache at the moment of the call: true above, false again once the frame
  // is gone.
  cache.removeSpriteFrameByName("game_sukien.png");
  EXPECT_FALSE(games::hasGameIconFrame(91));
}

}  // namespace
