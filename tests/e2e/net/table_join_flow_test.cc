// Joining a table of every game family through the local game server: the room list of a
// column, a tap on its first table, and the join reply opening the table on the seat layout of
// its game and size, every seated player on a seat of that layout and no cards dealt yet. Bounds
// are generous and events are counted, not timed: the server runs on a loaded machine.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "core/net/ping_network.h"
#include "engine/scene/dump.h"
#include "table/board/board_screen.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "table/cards/center_card.h"
#include "table/seats/player.h"
#include "tests/e2e/net/table_program.h"
#include "tests/support/dev_server.h"
#include "tests/support/step_until.h"
#include "ui/buttons/base_button.h"

namespace {

using test::current;
using test::kPassword;
using test::kUser;

struct Family {
  const char* name;
  int game;       // the game cell touched
  int column;     // the room column opened
  int shownGame;  // the game the table plays
  std::set<int> seats;
};

void PrintTo(const Family& family, std::ostream* out) {
  *out << family.name;
}

const std::set<int> kTwo = {0, 1};
const std::set<int> kFour = {0, 1, 2, 3};
const std::set<int> kFive = {0, 4, 5, 6, 7};
const std::set<int> kNine = {0, 4, 5, 6, 7, 8, 9, 10, 11};

const Family kFamilies[] = {
    {"TienLenForFour", 0, 0, 0, kFour},    {"PhomForFour", 1, 0, 1, kFour},
    {"XamForTwo", 2, 1, 2, kTwo},          {"MauBinhForFour", 3, 0, 3, kFour},
    {"XiToForFive", 4, 0, 4, kFive},       {"XiToForTwo", 4, 1, 4, kTwo},
    {"XiDachForTwo", 5, 1, 5, kTwo},       {"BaiCaoForFour", 6, 0, 6, kFour},
    {"BaCayUnderBaiCao", 6, 1, 11, kFour}, {"TienLenDemLaForFour", 7, 0, 7, kFour},
    {"LiengForNine", 8, 1, 8, kNine},      {"PokerForFive", 9, 0, 9, kFive},
    {"XocDiaForFive", 12, 0, 12, kFive},   {"XocDiaForNine", 12, 1, 12, kNine},
};

class TableJoin : public testing::TestWithParam<Family> {};

TEST_P(TableJoin, TheJoinReplyOpensTheTableOnItsSeatLayout) {
  const Family& family = GetParam();
  test::DevServer server("table", {"--user", kUser, "--password", kPassword}, 120);
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  test::TableProgram flow(env);
  ASSERT_TRUE(flow.openFirstTable(server, family.game, family.column));
  // The first table is full: a seat packet for every seat follows the join reply.
  ASSERT_TRUE(flow.until([&] {
    BoardScreen* board = current<BoardScreen>(flow);
    return board && board->seatedCount() == static_cast<int>(family.seats.size());
  })) << server.log();
  BoardScreen* board = current<BoardScreen>(flow);
  EXPECT_EQ(board->gameId(), family.shownGame);
  EXPECT_EQ(board->getMaxPlayers(), static_cast<int>(family.seats.size()));

  std::set<int> laid;
  for (const auto& [id, seat] : board->getSeats()) laid.insert(id);
  EXPECT_EQ(laid, family.seats);
  ASSERT_NE(board->getPlayer(kUser), nullptr);
  if (family.shownGame == 12) {
    // Xoc Dia's seat 0 is the dealer's, at the top; the player takes a free seat of the ring.
    EXPECT_EQ(board->ownSeat()->getUserName(), "bot_an");
    EXPECT_GT(board->ownSeat()->getPositionY(), board->getTableCentre().y);
    EXPECT_NE(board->getPlayer(kUser)->getSeatId(), 0);
  } else {
    EXPECT_EQ(board->getPlayer(kUser), board->ownSeat());
    EXPECT_LT(board->ownSeat()->getPositionY(), board->getTableCentre().y);
  }
  // The scene dump names every seated player with their seat and money.
  const std::string dump = engine::dumpTree(*board);
  for (const auto& [name, seat] : board->getNames()) {
    EXPECT_TRUE(seat->isVisible()) << name;
    EXPECT_EQ(board->getSeat(seat->getSeatId()), seat) << name;
    EXPECT_NE(dump.find(" seat=" + std::to_string(seat->getSeatId()) + " user=\"" + name +
                        "\" money=" + std::to_string(seat->getMoney())),
              std::string::npos)
        << name << "\n"
        << dump;
  }

  // A card table gives every seat a hand in the card layer, none dealt yet; Xoc Dia's seats
  // hold no cards and no pot.
  for (const auto& [id, seat] : board->getSeats()) {
    CardGroup* hand = seat->getCard();
    if (family.shownGame == 12) {
      EXPECT_EQ(seat->getPot(), nullptr) << id;
      EXPECT_TRUE(!hand || hand->getCard(0).empty()) << id;
      continue;
    }
    ASSERT_NE(hand, nullptr) << id;
    EXPECT_EQ(hand->getParent(), board->getCardLayer()) << id;
    EXPECT_TRUE(hand->getCard(0).empty()) << id;
  }
  if (family.shownGame != 12) {
    // The centre piles stand empty at the table's centre (Poker's a little lower).
    CenterCard* centre = board->getCenterCard();
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->getPositionX(), board->getTableCentre().x, 1);
    EXPECT_NEAR(centre->getPositionY(), board->getTableCentre().y, 20);
    EXPECT_TRUE(centre->getCard(0).empty() && centre->getCard(4).empty() &&
                centre->getMiddle().empty());
  }
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

// At a table the latency monitor probes the server's echo port; the echo answers every probe
// at once, so the verdict stays fine and the table's signal icon does not blink.
TEST(TableLatency, TheSignalStaysFineAgainstTheServersEcho) {
  test::DevServer server("table", {"--user", kUser, "--password", kPassword, "--echo-port", "0"},
                         120);
  ASSERT_TRUE(server.running()) << server.error();
  ASSERT_GT(server.echoPort(), 0) << server.log();
  test::LiveManagerEnv env;
  test::TableProgram flow(env);
  PingNetwork& ping = PingNetwork::getInstance();
  ping.setupInfo("127.0.0.1", std::to_string(server.echoPort()));
  ping.setupTime(0.2f, 5);  // a probe whenever the table is quiet for 0.2 s
  const char probe = 0;
  ping.setData(&probe, 1, true);
  ping.setMainConnection(flow.manager().getMainConnection());
  ping.setListener(&flow.manager());
  flow.manager().setLatencyMonitor(&ping);
  struct Unhook {
    test::TableProgram& flow;
    PingNetwork& ping;
    ~Unhook() {
      ping.stop();
      ping.setListener(nullptr);
      ping.setMainConnection(nullptr);
      flow.manager().setLatencyMonitor(nullptr);
    }
  } unhook{flow, ping};

  ASSERT_TRUE(flow.openFirstTable(server, 0, 1)) << testing::PrintToString(flow.traced);
  ASSERT_TRUE(flow.until([&] { return current<BoardScreen>(flow) != nullptr; })) << server.log();
  BoardScreen* board = current<BoardScreen>(flow);

  // Nobody is ready, so the table is quiet and the probes go out: three answered ones.
  ASSERT_TRUE(flow.until([&] { return server.logLines("echo 1 bytes").size() >= 3; }))
      << server.log();
  test::stepWaiting(flow.frames, 20);
  EXPECT_TRUE(ping.isFine());
  // A slow verdict would make the icon blink.
  EXPECT_EQ(board->getLatencyIcon()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(board->getLatencyIcon()->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, TableJoin, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<Family>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
