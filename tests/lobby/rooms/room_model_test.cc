// The room screen's models without a scene: tables and rooms as the replies give them, where a
// room goes by level and column, which tab opens first, the sort order and its settings, and a
// room's 5 s between table-list requests on a clock the test sets.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/message/packet.h"
#include "core/request/network_requester.h"
#include "engine/base/object.h"
#include "lobby/rooms/board_info.h"
#include "lobby/rooms/board_page_info.h"
#include "lobby/rooms/room_map.h"
#include "lobby/rooms/seat_layout.h"
#include "lobby/rooms/sort_manager.h"
#include "tests/support/engine_reset.h"
#include "tests/support/test_manager.h"

namespace {

using Attrs = std::map<std::string, std::string>;

// Values stay text, as in a reply, so the models do the parsing and limiting themselves.
engine::Ref<Packet> row(const Attrs& attrs) {
  engine::Ref<Packet> packet(createPacket(0));
  for (const auto& [key, value] : attrs) packet->add(key, value);
  return packet;
}

// A reply whose children are the rows.
engine::Ref<Packet> reply(int id, const std::vector<Attrs>& rows) {
  engine::Ref<Packet> packet(createPacket(id));
  // The child's Ref is a temporary that ends with this statement, so the parent has to hold a
  // reference of its own.
  for (const Attrs& attrs : rows) packet->addChildren(row(attrs).get());
  return packet;
}

// "key=value ..." of the requests sent, in order.
class Recorder : public NetworkRequester {
 public:
  // Stands in for the screen as sender. The key order is fixed and absent keys are skipped, so
  // equal requests give equal lines.
  void sendPacket(Packet* packet) override {
    std::string line = std::to_string(packet->getName());
    for (const char* key : {"gid", "did", "rcolumn", "rid", "rlevel"}) {
      if (packet->contain(key)) line += std::string(" ") + key + "=" + packet->getString(key);
    }
    sent.push_back(line);
  }
  std::vector<std::string> sent;
};

// No screen is built; the manager environment is there mainly for the settings that the sort order
// is kept in.
class RoomModel : public ::testing::Test {
 protected:
  void TearDown() override { test::resetEngine(); }
  test::ManagerEnv env_;
};

TEST_F(RoomModel, TablesKeepTheirStakeWholeAndWhatAnItemCanDraw) {
  // The defaults let a rejected row give just its attributes and false.
  struct Case {
    Attrs attrs;
    bool kept;
    int id = 0, style = 0, players = 0, seats = 0;
    long long money = 0;
  };
  // An empty row is still a table, with zeros throughout. Without bmaxplayer the seats follow the
  // style, so style 4 gives 4. Out-of-range values are limited and not refused: 40 players become
  // 9, style 300 becomes 127, negative counts become 0. Just the id can reject a row: 32767, the
  // largest 16-bit signed value, passes and 32768 does not.
  const std::vector<Case> cases = {
      {{}, true, 0, 0, 0, 0, 0},
      {{{"bid", "12"}, {"bstyle", "4"}, {"bmoney", "5000"}, {"bnumplayer", "3"}},
       true,
       12,
       4,
       3,
       4,
       5000},
      // Past 32 bits the stake stays whole (its low 32 bits would read 705032704).
      {{{"bmoney", "10000000000"}, {"bmaxplayer", "9"}, {"bstyle", "9"}},
       true,
       0,
       9,
       0,
       9,
       10000000000LL},
      {{{"bmoney", "-99999999999"}}, true, 0, 0, 0, 0, -99999999999LL},
      // Seated players within what a table draws.
      {{{"bnumplayer", "40"}, {"bstyle", "5"}}, true, 0, 5, 9, 5, 0},
      {{{"bnumplayer", "-3"}}, true, 0, 0, 0, 0, 0},
      {{{"bstyle", "300"}, {"bmaxplayer", "-4"}}, true, 0, 127, 0, 0, 0},
      {{{"bid", "32767"}}, true, 32767, 0, 0, 0, 0},
      // A table id the join request could not carry back is no table to tap.
      {{{"bid", "32768"}}, false},
      {{{"bid", "-1"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.attrs));
    // The row is gone after this line, so the table must not depend on the packet staying with the
    // caller.
    engine::Ref<BoardInfo> table(BoardInfo::create(*row(c.attrs)));
    ASSERT_EQ(table.get() != nullptr, c.kept);
    // A refused row gives null, and there is nothing more to read from it.
    if (!table) continue;
    EXPECT_EQ(table->getBoardID(), c.id);
    EXPECT_EQ(table->getBoardStyle(), c.style);
    EXPECT_EQ(table->getNumPlayer(), c.players);
    EXPECT_EQ(table->getMaxPlayer(), c.seats);
    EXPECT_EQ(table->getBoardMoney(), c.money);
  }
}

TEST_F(RoomModel, ARoomsFillLevelStaysInsideItsTitleAndItsTablesComeInReplyOrder) {
  // The level is held to 0 to 5 at both ends, and text that is no number counts as 0.
  const std::vector<std::pair<std::string, int>> fills = {
      {"0", 0}, {"3", 3}, {"5", 5}, {"6", 5}, {"2147483647", 5}, {"-2", 0}, {"x", 0}};
  for (const auto& [text, full] : fills) {
    engine::Ref<BoardPageInfo> room(BoardPageInfo::create(*row({{"full", text}})));
    EXPECT_EQ(room->getFull(), full) << text;
  }

  engine::Ref<BoardPageInfo> room(BoardPageInfo::create(
      *row({{"rid", "4"}, {"rlevel", "2"}, {"rname", "7"}, {"rcolumn", "1"}})));
  EXPECT_EQ(room->getRoomID(), 4);
  EXPECT_EQ(room->getRoomLevel(), 2);
  EXPECT_EQ(room->getRoomName(), 7);
  EXPECT_EQ(room->getRoomColumn(), 1);
  // The ids come back as 3 and 1, not sorted; 99999 does not fit a table id and is skipped without
  // spoiling the rest of the list.
  room->finishDownload(*reply(11, {{{"bid", "3"}}, {{"bid", "99999"}}, {{"bid", "1"}}}));
  ASSERT_EQ(room->getTables().size(), 2u) << "the bad table id is left out";
  EXPECT_EQ(room->getTables()[0]->getBoardID(), 3);
  EXPECT_EQ(room->getTables()[1]->getBoardID(), 1);
  // Finishing a download raises the changed mark and ends loading in one step.
  EXPECT_TRUE(room->isChanged());
  EXPECT_FALSE(room->isLoading());
  // An empty reply is a real answer, not a failure to ignore.
  room->finishDownload(*reply(11, {}));
  EXPECT_TRUE(room->getTables().empty()) << "an empty list replaces the old tables";
}

// Time is passed in as an argument, so the limit is checked to a hundredth of a second without
// waiting.
TEST_F(RoomModel, ARoomAsksForItsTablesAtMostOnceInFiveSeconds) {
  engine::Ref<BoardPageInfo> room(
      BoardPageInfo::create(*row({{"rid", "4"}, {"rlevel", "0"}, {"rcolumn", "2"}})));
  Recorder server;
  struct Step {
    double now;
    bool sent;
  };
  // The game clock starts at 1000, so the first request always goes.
  const std::vector<Step> steps = {{1000, true},    {1003, false}, {1005, false},
                                   {1005.01, true}, {1010, false}, {1011, true}};
  for (const Step& step : steps) {
    EXPECT_EQ(room->refresh(&server, 7, step.now), step.sent) << step.now;
  }
  // The gid is the argument of refresh and the rest comes from the room; the three refused calls
  // leave no line.
  EXPECT_EQ(server.sent, std::vector<std::string>(3, "11 gid=7 did=0 rcolumn=2 rid=4 rlevel=0"));
  // No reply was ever delivered, so the room is still loading, and that did not hold back the
  // second and third requests.
  EXPECT_TRUE(room->isLoading());
  EXPECT_DOUBLE_EQ(room->getLastRequest(), 1011);
  // The time alone would allow this one; the null sender is what refuses it.
  EXPECT_FALSE(room->refresh(nullptr, 7, 2000)) << "no screen to send through";
}

TEST_F(RoomModel, RoomsGoToTheirTabByLevelAndColumn) {
  struct Case {
    int level, column;
    std::optional<int> tab;
  };
  // Level 0 keeps its own column, even one without a tab such as 7. Higher levels count just with
  // column 1: level 2 goes to 3, level 3 to 2, levels 4 and 5 to 1. Everything else has no place.
  const std::vector<Case> cases = {
      {0, 0, 0},  {0, 1, 1},  {0, 2, 2}, {0, 3, 3}, {0, 7, 7}, {1, 0, {}}, {1, 1, {}},
      {2, 0, {}}, {3, 2, {}}, {2, 1, 3}, {3, 1, 2}, {4, 1, 1}, {5, 1, 1},  {-1, 1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rooms::tabColumnOf(c.level, c.column), c.tab)
        << "level " << c.level << " column " << c.column;
  }

  rooms::RoomMap map;
  // One room for each way through the rule: rooms 2 and 5 have no place and are dropped, and room
  // 6 lands in column 9.
  engine::Ref<Packet> list = reply(10, {{{"rid", "1"}, {"rlevel", "0"}, {"rcolumn", "1"}},
                                        {{"rid", "2"}, {"rlevel", "1"}, {"rcolumn", "1"}},
                                        {{"rid", "3"}, {"rlevel", "2"}, {"rcolumn", "1"}},
                                        {{"rid", "4"}, {"rlevel", "5"}, {"rcolumn", "1"}},
                                        {{"rid", "5"}, {"rlevel", "2"}, {"rcolumn", "0"}},
                                        {{"rid", "6"}, {"rlevel", "0"}, {"rcolumn", "9"}},
                                        {{"rid", "7"}, {"rlevel", "3"}, {"rcolumn", "1"}}});
  ASSERT_TRUE(map.fill(*list));
  // Lists the room ids of a column in their stored order, so the checks below cover order as well
  // as membership.
  auto ids = [&map](int column) {
    std::vector<int> found;
    for (const auto& room : map.column(column)) found.push_back(room->getRoomID());
    return found;
  };
  EXPECT_EQ(ids(0), std::vector<int>{});
  EXPECT_EQ(ids(1), (std::vector<int>{1, 4}));
  EXPECT_EQ(ids(2), std::vector<int>{7});
  EXPECT_EQ(ids(3), std::vector<int>{3});
  EXPECT_EQ(ids(9), std::vector<int>{6}) << "a list of its own that no tab shows";
  // Found by the room's own column, whatever tab it stands under; the level is not compared.
  EXPECT_EQ(map.find(3, 1)->getRoomLevel(), 2);
  EXPECT_EQ(map.find(3, 3), nullptr);
  EXPECT_EQ(map.find(2, 1), nullptr) << "level 1 rooms are not kept";
  // A second fill is refused whole, so room 8 is not added to the first list either.
  EXPECT_FALSE(map.fill(*reply(10, {{{"rid", "8"}}}))) << "the first list wins";
  EXPECT_EQ(map.find(8, 0), nullptr);
}

TEST_F(RoomModel, TheFirstTabFollowsTheLevelAndColumnTheScreenCameWith) {
  // These are columns in display order, so a tab's index and its column differ: index 0 shows
  // column 1 and index 1 shows column 0.
  const std::vector<int> three = rooms::tabColumns(false);
  const std::vector<int> four = rooms::tabColumns(true);
  EXPECT_EQ(three, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(four, (std::vector<int>{1, 0, 2, 3}));
  struct Case {
    int level, column;
    bool special;
    int tab;  // index of the focused tab
  };
  const std::vector<Case> cases = {
      {-1, -1, false, 0},  // from the home grid: column 1
      {0, 0, false, 1},   {0, 2, false, 2},
      {3, 1, false, 2},   {2, 1, true, 3},  // back from a VIP table
      {2, 1, false, 0},                     // without the flag no VIP tab: the first one
      {0, 6, true, 0},
  };
  for (const Case& c : cases) {
    // Two steps: level and column give a column, then its place in the list gives the tab, or 0
    // when it is not there. Level 2 with column 1 gives column 3, which is index 3 among four tabs
    // but missing among three, so the first opens.
    const int column = rooms::initialColumn(c.level, c.column);
    EXPECT_EQ(rooms::tabIndexOf(c.special ? four : three, column), c.tab)
        << "level " << c.level << " column " << c.column;
  }
  // Column 1 is kept; 0, 2 and 3 all give 0.
  EXPECT_EQ(rooms::playNowColumn(0), 0);
  EXPECT_EQ(rooms::playNowColumn(1), 1);
  EXPECT_EQ(rooms::playNowColumn(2), 0);
  EXPECT_EQ(rooms::playNowColumn(3), 0);
}

TEST_F(RoomModel, TablesSortByTheChosenKeyFirstAndTheOtherSecond) {
  // (players, stake) of six tables, ids 0 to 5 in list order.
  const std::vector<std::pair<int, long long>> tables = {{2, 500}, {4, 100}, {2, 9000000000LL},
                                                         {4, 100}, {0, 500}, {2, 100}};
  struct Case {
    bool playersUp, moneyUp, playersFirst;
    std::vector<int> ids;
  };
  // With players first and both descending, the two tables of 4 lead as 1, 3; the tables of 2
  // follow by stake as 2, 0, 5; the empty table 4 ends the list.
  const std::vector<Case> cases = {
      // Most players first, the highest stake first among equal counts; ties keep their order.
      {false, false, true, {1, 3, 2, 0, 5, 4}},
      {true, false, true, {4, 2, 0, 5, 1, 3}},
      {false, true, true, {1, 3, 5, 0, 2, 4}},
      // The settings' defaults: stake first, ascending, then most players.
      {false, true, false, {1, 3, 5, 0, 4, 2}},
      {true, false, false, {2, 4, 0, 5, 1, 3}},
  };
  for (const Case& c : cases) {
    std::vector<engine::Ref<BoardInfo>> list;
    for (size_t i = 0; i < tables.size(); ++i) {
      // The id is the list position, so the expected lists read as indexes. Nine seats leave room
      // for the player counts used here, so none is limited.
      list.emplace_back(
          BoardInfo::create(static_cast<short>(i), 9, tables[i].second, tables[i].first, 9));
    }
    SortManager sorter;
    sorter.setSort(c.playersUp, c.moneyUp, c.playersFirst);
    sorter.sort(list);
    std::vector<int> ids;
    for (const auto& table : list) ids.push_back(table->getBoardID());
    EXPECT_EQ(ids, c.ids) << c.playersUp << c.moneyUp << c.playersFirst;
  }
}

TEST_F(RoomModel, SortButtonsFlipTheKeyAlreadyFirstAndTheChoiceIsKept) {
  SortManager sorter;
  // Nothing has been saved yet, so this reads the defaults: stake first and ascending, players
  // descending.
  sorter.loadSort(env_.manager().settings());
  EXPECT_FALSE(sorter.playersAscending());
  EXPECT_TRUE(sorter.moneyAscending());
  EXPECT_FALSE(sorter.playersFirst());
  struct Tap {
    int button;
    bool playersUp, moneyUp, playersFirst;
  };
  // The taps build on one another, so their order matters. Tapping the key that is second just
  // brings it to the front; tapping it again turns its direction. An unknown button, 7, changes
  // nothing.
  const std::vector<Tap> taps = {
      {SortManager::kMoneyButton, false, false, false},   // stake first already: flips
      {SortManager::kPlayersButton, false, false, true},  // players become first
      {SortManager::kPlayersButton, true, false, true},   // then flip
      {SortManager::kMoneyButton, true, false, false},    // stake first, direction kept
      {7, true, false, false},
  };
  for (const Tap& tap : taps) {
    sorter.select(tap.button);
    EXPECT_EQ(sorter.playersAscending(), tap.playersUp) << tap.button;
    EXPECT_EQ(sorter.moneyAscending(), tap.moneyUp) << tap.button;
    EXPECT_EQ(sorter.playersFirst(), tap.playersFirst) << tap.button;
  }
  // Players come first again and keep the ascending direction from before, so all three saved
  // values differ from the defaults and a failed load could not pass.
  sorter.select(SortManager::kPlayersButton);
  sorter.saveSort(env_.manager().settings());
  // After the restart the settings are fetched from the manager again, and a new sorter is used,
  // so the choice can come from nowhere but what was saved.
  env_.restart();
  SortManager again;
  again.loadSort(env_.manager().settings());
  EXPECT_TRUE(again.playersAscending());
  EXPECT_FALSE(again.moneyAscending());
  EXPECT_TRUE(again.playersFirst());
}

TEST_F(RoomModel, SeatMarkersFillInTheirStylesOrder) {
  // The order matters, not just the set: seats are filled from the front, so style 5 starts at
  // seat 1 and takes seat 0 last.
  EXPECT_EQ(rooms::seatsOfStyle(2), (std::vector<int>{0, 4}));
  EXPECT_EQ(rooms::seatsOfStyle(5), (std::vector<int>{1, 4, 5, 8, 0}));
  EXPECT_EQ(rooms::seatsOfStyle(9).size(), 9u);
  // A style without a layout, 3 or a negative one, gives an empty list, so callers need no check
  // of their own before looping.
  EXPECT_TRUE(rooms::seatsOfStyle(3).empty());
  EXPECT_TRUE(rooms::seatsOfStyle(-1).empty());
  EXPECT_EQ(rooms::seatSpot(2).image, 9);
  EXPECT_FLOAT_EQ(rooms::seatSpot(7).x, -82);
  // Seats count from 0 to 8, so 9 is one past the end and gives image 0 instead of reading outside
  // the table.
  EXPECT_EQ(rooms::seatSpot(9).image, 0);
}

}  // namespace
