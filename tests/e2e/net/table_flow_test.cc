// A hand of Tien Len against the local game server's table scenario, through the real client
// and session: the room list, a tap on the first table, the join reply opening the table on its
// seat layout, ready, the own deal holding the next packet for its length, the turn's clock and
// menu, a refused play that only toasts, a play sent with the turn's request id, and leaving
// for the room list. Bounds are generous and events are counted, not timed: the server and the
// client run on a loaded machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/dump.h"
#include "table/board/board_screen.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/clock/bottom_menu.h"
#include "tests/e2e/net/table_program.h"
#include "tests/support/dev_server.h"
#include "tests/support/step_until.h"

namespace {

using test::current;
using test::kPassword;
using test::kUser;
using TableFlow = test::TableProgram;

TEST(TableFlow, AHandOfTienLenFromTheRoomListAndBack) {
  test::DevServer server("table", {"--user", kUser, "--password", kPassword, "--bot-delay", "0.05"},
                         120);
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  TableFlow flow(env);
  // The room list of Tien Len Mien Nam, then a tap on its first table.
  ASSERT_TRUE(flow.openFirstTable(server, 0, -1));
  ASSERT_TRUE(flow.until([&] {
    BoardScreen* board = current<BoardScreen>(flow);
    return board && board->getPlayer("bot_an") && board->getPlayer(kUser);
  })) << server.log();
  BoardScreen* board = current<BoardScreen>(flow);
  // The cheapest table of the first room is a table for two: seats 0 and 1, me at 0.
  EXPECT_EQ(board->getSeats().size(), 2u);
  EXPECT_EQ(board->getPlayer(kUser)->getSeatId(), 0);
  EXPECT_EQ(board->getPlayer("bot_an")->getSeatId(), 1);

  // Ready, and the deal: my 13 cards hold the next packet for the deal's length.
  ASSERT_TRUE(flow.until([&] { return board->hasMenu(1) != nullptr; }));
  board->onBottomClicked(board->hasMenu(1));
  CardGroup* hand = board->getOwnHand();
  ASSERT_TRUE(flow.until([&] { return hand->getCard(0).size() == 13; })) << server.log();
  const float hold = flow.manager().getDispatchDelay();
  EXPECT_GT(hold, 1.0f);
  EXPECT_LE(hold, 1.57f + 1e-3f);
  // The dump lists the hand's card ids.
  std::string ids;
  for (Card* card : hand->getCard(0))
    ids += (ids.empty() ? "" : ",") + std::to_string(card->getID());
  EXPECT_NE(engine::dumpTree(*board).find(" hand=" + ids), std::string::npos) << ids;

  // My turn: the clock on my seat and the menu with the play.
  ASSERT_TRUE(flow.until([&] { return board->hasMenu(7) != nullptr; })) << server.log();
  EXPECT_EQ(board->getClock()->getParent(), board->ownSeat());
  EXPECT_EQ(board->getClock()->getMode(), 1);
  EXPECT_FLOAT_EQ(board->getClock()->getTotal(), 15);
  const std::string rqid = board->getRequireID();
  EXPECT_FALSE(rqid.empty());

  // A play that is no combination (a card of each end of the hand, of two ranks): the turn's
  // help as a toast, and nothing goes out.
  std::vector<Card*> cards = hand->getCard(0);
  std::sort(cards.begin(), cards.end(), [](Card* a, Card* b) { return a->getKey() < b->getKey(); });
  std::vector<Card*> odd;
  for (Card* card : cards) {
    if (odd.empty() || card->getKey() / 10 > odd.back()->getKey() / 10 + 1) odd.push_back(card);
    if (odd.size() == 2) break;
  }
  ASSERT_EQ(odd.size(), 2u);
  const size_t plays = server.logLines("IN xml FIRECARD(7)").size();
  flow.traced.clear();
  EXPECT_FALSE(board->onFireCard(odd, true));
  EXPECT_TRUE(flow.traced_("Play ")) << "the server's help";
  test::stepWaiting(flow.frames, 20);
  EXPECT_EQ(server.logLines("IN xml FIRECARD(7)").size(), plays);

  // The first button plays the suggestion the server raised, with the turn's request id.
  BottomMenu* play = board->getMenuButtons()[0];
  ASSERT_TRUE(play->isVisible());
  flow.input.tapNode(*play);
  ASSERT_TRUE(flow.until([&] { return server.logLines("IN xml FIRECARD(7)").size() > plays; }));
  const std::string sent = server.logLines("IN xml FIRECARD(7)").back();
  EXPECT_NE(sent.find("\"rqid\": \"" + rqid + "\""), std::string::npos) << sent;

  // Leaving mid-hand asks first; then the room list opens again and asks for the rooms.
  const size_t roomLists = server.logLines("IN xml rooms(10)").size();
  EXPECT_TRUE(board->back());
  ASSERT_TRUE(board->lastConfirm());
  board->lastConfirm()(-803);
  ASSERT_TRUE(flow.until([&] {
    return current<RoomScreen>(flow) && server.logLines("IN xml rooms(10)").size() > roomLists;
  })) << server.log();
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

}  // namespace
