// Seats: filling and emptying, state and marks, signals, money and its flying labels, copies.
#include "table/seats/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/base64.h"
#include "core/message/packet.h"
#include "core/text/money_format.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "table/seats/seat_hooks.h"
#include "tests/table/seats/seats_env.h"
#include "ui/buttons/base_button.h"
#include "ui/label/money_font.h"
#include "ui/picture/avatar.h"

namespace {

using seatstest::SeatsTest;

// Adds a star count to the shared seat fixture; a star that does not exist counts as hidden.
class Seat : public SeatsTest {
 protected:
  int visibleStars(Player* player) {
    int count = 0;
    for (int i = 0; i < 5; ++i) {
      if (player->getStar(i) && player->getStar(i)->isVisible()) ++count;
    }
    return count;
  }
};

// A seat starts out named after its number, is emptied, filled from a full record and emptied
// again. Each hide() must undo what show() put there, so that nothing of the last player stays on
// the empty seat.
TEST_F(Seat, ShowFillsTheSeatAndHideEmptiesIt) {
  Player* player = seat(1, engine::Vec2(-300, 0));
  EXPECT_EQ(player->getNameLabel()->getString(), "PLAYER 1");
  player->hide();
  EXPECT_FALSE(player->isLive());
  EXPECT_TRUE(player->getPlusButton()->isVisible());

  // The values are picked to go past a limit: the money does not fit 32 bits, level 45 falls in
  // the three-star band from 40 to 59, and viptype2 9 is held at 7, which gives the badge v7.png.
  player->show(record({{"username", "an"},
                       {"fullname", entry::encodeBase64("Bình An")},
                       {"money", "5000000000"},
                       {"state", "2"},
                       {"level", "45"},
                       {"viptype2", "9"}}));
  EXPECT_TRUE(player->isLive());
  EXPECT_EQ(player->getUserName(), "an");
  EXPECT_EQ(player->getNameLabel()->getString(), "Bình An");
  EXPECT_EQ(player->getMoney(), 5000000000LL);
  EXPECT_EQ(player->getMoneyLabel()->getString(), formatMoney(5000000000LL, 9));
  EXPECT_TRUE(player->getMoneyLabel()->isVisible());
  EXPECT_FALSE(player->getPlusButton()->isVisible());
  // The record has no signal field, which reads as -1 and leaves no effect node.
  EXPECT_EQ(player->getSignal(), -1);
  EXPECT_EQ(player->getEffect(), nullptr);
  EXPECT_EQ(player->getStarLevel(), 3);
  EXPECT_EQ(visibleStars(player), 3);
  ASSERT_NE(player->getAvatar()->getVipBadge(), nullptr);
  EXPECT_EQ(player->getAvatar()->getVipBadge()->getImageName(), "v7.png");

  player->hide();
  EXPECT_FALSE(player->isLive());
  EXPECT_EQ(player->getUserName(), "");
  EXPECT_EQ(visibleStars(player), 0);
  EXPECT_TRUE(player->getPlusButton()->isVisible());
  EXPECT_EQ(player->getOpacity(), 255);  // an empty seat counts as ready

  player->show(nullptr);  // nothing to show: the seat stays empty
  EXPECT_FALSE(player->isLive());
}

TEST_F(Seat, ALeavingPlayerFadesOutUnlessSeatedAgain) {
  Player* player = seat(1, engine::Vec2(-300, 0));
  player->show(record({{"username", "a"}, {"state", "2"}}));
  player->prepareQuit();
  run(0.3f);
  EXPECT_TRUE(player->isLive());
  EXPECT_LT(player->getOpacity(), 255);
  run(0.3f);
  EXPECT_FALSE(player->isLive());
  EXPECT_EQ(player->getOpacity(), 255);

  player->show(record({{"username", "a"}, {"state", "2"}}));
  player->prepareQuit();
  run(0.2f);
  // Seating "b" in mid-fade has to cancel the departure. The 0.5 s that follow take the clock to
  // 0.7 s, past the point where the first fade had emptied the seat.
  player->show(record({{"username", "b"}, {"state", "2"}}));
  run(0.5f);
  EXPECT_TRUE(player->isLive());
  EXPECT_EQ(player->getUserName(), "b");
  EXPECT_EQ(player->getOpacity(), 255);
}

// The stars go on the outer side of the avatar: left of it for seat 1, past the right edge of the
// seat for seat 2.
TEST_F(Seat, StarsByLevelStandBesideTheAvatar) {
  Player* left = seat(1, engine::Vec2(-300, 0));
  Player* right = seat(2, engine::Vec2(300, 0));
  const std::vector<std::pair<int, int>> cases = {{9, 0},  {10, 1}, {39, 2},
                                                  {40, 3}, {79, 4}, {80, 5}};
  for (const auto& [level, stars] : cases) {
    left->setStar(level);
    EXPECT_EQ(visibleStars(left), stars) << level;
  }
  right->setStar(80);
  EXPECT_LT(left->getStar(0)->getPositionX(), 0);
  EXPECT_GT(right->getStar(0)->getPositionX(), right->getContentSize().width);
  // Dropping to level 0 must hide stars already shown, not merely add none.
  left->setStar(0);
  EXPECT_EQ(visibleStars(left), 0);
}

TEST_F(Seat, WaitingSeatsAreDimmedAndReadyMarksFollowTheState) {
  struct Case {
    int state;
    bool boss;
    int opacity;
    bool readyShown;
  };
  // Only state 0 without the boss flag is dimmed, and only state 1 without it shows the ready
  // mark. All cases run on the same two seats, so each show() must also clear what the previous
  // state left.
  const Case cases[] = {{0, false, 130, false},
                        {0, true, 255, false},
                        {1, false, 255, true},
                        {1, true, 255, false},
                        {2, false, 255, false}};
  Player* player = seat(1, engine::Vec2(-300, 0));
  // This seat is created with ready marks off and must keep the mark hidden even in state 1.
  Player* noMarks = seat(2, engine::Vec2(300, 0), false);
  for (const Case& c : cases) {
    const std::string boss = c.boss ? "1" : "0";
    const std::string state = std::to_string(c.state);
    player->show(record({{"username", "a"}, {"state", state}, {"isboss", boss}}));
    noMarks->show(record({{"username", "b"}, {"state", state}, {"isboss", boss}}));
    EXPECT_EQ(player->getOpacity(), c.opacity) << c.state << c.boss;
    EXPECT_EQ(player->getReadyMark()->isVisible(), c.readyShown) << c.state << c.boss;
    EXPECT_FALSE(noMarks->getReadyMark()->isVisible());
  }
}

// The effect node is a child of the table, not of the seat, so the seat has to take it away itself
// when the signal changes or the seat is reset.
TEST_F(Seat, SignalsReplaceEachOtherAndHigherSeatsSitOnTheHand) {
  Player* player = seat(1, engine::Vec2(-300, 0));
  player->show(record({{"username", "a"}}));
  player->setSignal(1);
  engine::Node* first = player->getEffect();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), table_);
  // Setting the signal already shown keeps the same node, so a repeated record does not restart
  // the effect.
  player->setSignal(1);
  EXPECT_EQ(player->getEffect(), first);
  player->setSignal(-1);
  EXPECT_EQ(player->getEffect(), nullptr);
  EXPECT_EQ(player->getSignal(), -1);

  Player* five = seat(5, engine::Vec2(200, 100));
  five->show(record({{"username", "b"}, {"signal", "2"}}));
  ASSERT_NE(five->getEffect(), nullptr);
  // Seats 0 to 3 put the signal 100 units to one side; for seat 5 the offset is zero and the
  // effect stands at the seat's own position.
  EXPECT_EQ(five->getEffect()->getPosition(), five->getPosition());
  five->reset();
  EXPECT_EQ(five->getEffect(), nullptr);
  EXPECT_EQ(five->getSignal(), -1);
}

// The third argument of modifyMoney() decides whether the balance changes, the fourth is true
// throughout. A label is made for each amount except zero.
TEST_F(Seat, MoneyChangesAre64BitAndTheirLabelsStack) {
  Player* player = seat(1, engine::Vec2(-300, 0));
  player->hide();
  player->modifyMoney(100, 0, true, true);  // an empty seat takes nothing
  EXPECT_EQ(player->getMoney(), 0);
  EXPECT_TRUE(player->getFlyingLabels().empty());

  player->show(record({{"username", "a"}, {"money", "1000"}}));
  player->modifyMoney(3000000000LL, 0, true, true);
  player->modifyMoney(-1000, 0, true, true);
  // This call shows its label but leaves the balance alone, so the sum stays 1000 + 3000000000 -
  // 1000 = 3000000000. The zero after it makes no label, hence three labels from four calls.
  player->modifyMoney(7, 0, false, true);
  player->modifyMoney(0, 0, true, true);
  EXPECT_EQ(player->getMoney(), 3000000000LL);
  // Held by reference on purpose: the later checks read the seat's live list, not a copy from this
  // moment.
  const auto& labels = player->getFlyingLabels();
  ASSERT_EQ(labels.size(), 3u);
  // Each label hangs in a parent node, so its height on the table is the sum of the two positions.
  auto worldY = [](MoneyFont* label) {
    return label->getParent()->getPositionY() + label->getPositionY();
  };
  // The list runs from oldest to newest. The newest starts 50 below the seat and each older one is
  // pushed 45 higher.
  EXPECT_FLOAT_EQ(worldY(labels[2]), player->getPositionY() - 50);
  EXPECT_FLOAT_EQ(worldY(labels[1]) - worldY(labels[2]), 45);
  EXPECT_FLOAT_EQ(worldY(labels[0]) - worldY(labels[1]), 45);

  run(1.0f);
  EXPECT_NEAR(worldY(labels[0]) - worldY(labels[1]), 45, 1e-3);  // the offset holds in flight
  // By 2.2 s the labels have finished and taken themselves off the list.
  run(1.2f);
  EXPECT_TRUE(labels.empty());

  // With a delay of 0.5 s the label is made only when the delay is over, so the list is still
  // empty straight after the call.
  player->modifyMoney(50, 0.5f, false, true);
  EXPECT_TRUE(labels.empty());
  run(0.6f);
  EXPECT_EQ(labels.size(), 1u);
  // Takes the delayed label to 2.2 s after its start, the age at which the earlier ones were gone.
  run(2.1f);
}

// The own player both carries the manager's username and sits at seat 0, so the test does not tell
// which of the two lets its name and money through. The mode is set before show(), which must then
// respect it.
TEST_F(Seat, ArenaHidesOtherPlayersNamesAndMoney) {
  env_.manager().setUsername("me");
  Player* other = seat(1, engine::Vec2(-300, 0));
  Player* mine = seat(0, engine::Vec2(0, -200));
  other->changeMode(true);
  mine->changeMode(true);
  other->show(record({{"username", "x"}, {"money", "10"}}));
  mine->show(record({{"username", "me"}, {"money", "10"}}));
  EXPECT_EQ(other->getNameLabel()->getString(), "");
  EXPECT_FALSE(other->getMoneyLabel()->isVisible());
  EXPECT_EQ(mine->getNameLabel()->getString(), "me");
  EXPECT_TRUE(mine->getMoneyLabel()->isVisible());
}

// A copy is itself a record that show() accepts, so the full name has to survive being encoded and
// decoded again, and the money has to keep all its digits beyond 32 bits. The picture's reskey and
// version travel along too.
TEST_F(Seat, CopyMovesAPlayerToAnotherSeat) {
  Player* from = seat(1, engine::Vec2(-300, 0));
  Player* to = seat(2, engine::Vec2(300, 0));
  from->show(record({{"username", "an"},
                     {"fullname", entry::encodeBase64("Trần Bình")},
                     {"money", "9000000000"},
                     {"signal", "1"},
                     {"state", "2"},
                     {"reskey", "pic7"},
                     {"version", "3"}}));
  Packet* copy = from->copy();
  EXPECT_EQ(copy->getName(), -1);
  EXPECT_EQ(copy->getString("reskey"), "pic7");
  EXPECT_EQ(copy->getString("version"), "3");
  to->show(copy);
  EXPECT_EQ(to->getUserName(), "an");
  EXPECT_EQ(to->getDisplayName(), "Trần Bình");
  EXPECT_EQ(to->getMoney(), 9000000000LL);
  EXPECT_EQ(to->getSignal(), 1);
  EXPECT_EQ(to->getState(), 2);
}

// One bad field must not stop the others: the name falls back to the username, the money to 0 and
// the level to no stars. Only the name's failure is looked for in the trace.
TEST_F(Seat, BadRecordsShowWhatTheyCan) {
  Player* player = seat(1, engine::Vec2(-300, 0));
  player->show(
      record({{"username", "u1"}, {"fullname", "%%%"}, {"money", "lots"}, {"level", "x"}}));
  EXPECT_EQ(player->getNameLabel()->getString(), "u1");
  EXPECT_EQ(player->getMoney(), 0);
  EXPECT_EQ(visibleStars(player), 0);
  // Taking the trace also empties it, so the check further down sees only the lines of the second
  // show().
  const auto lines = takeTrace();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("fullname of u1"), std::string::npos);

  // A full name that decodes to the username is valid and must not be reported as a failed decode.
  player->show(record({{"username", "u1"}, {"fullname", entry::encodeBase64("u1")}}));
  for (const std::string& line : takeTrace()) EXPECT_EQ(line.find("fullname"), std::string::npos);
}

TEST_F(Seat, TheOwnSeatWhilePlayingShowsItsNameBesideTheAvatar) {
  Player* player = seat(0, engine::Vec2(0, -200));
  player->show(record({{"username", "me"}}));
  // Kept so that leaving the mode can be checked against the exact place the name had before.
  const engine::Vec2 below = player->getNameLabel()->getPosition();
  player->changeZeroMode(true);
  ASSERT_NE(player->getShortNameBackground(), nullptr);
  EXPECT_TRUE(player->getShortNameBackground()->isVisible());
  EXPECT_EQ(player->getAvatarFrame()->getImageName(), "game_bg_avata_me.png");
  // Anchored at its left middle, the name keeps its start at (150, 51) beside the avatar and grows
  // to the right.
  EXPECT_EQ(player->getNameLabel()->getAnchorPoint(), engine::Vec2(0, 0.5f));
  EXPECT_EQ(player->getNameLabel()->getPosition(), engine::Vec2(135 - 55 + 70, -4 + 55));
  EXPECT_FLOAT_EQ(player->getShortNameBackground()->getContentSize().width, 275);
  EXPECT_FLOAT_EQ(player->getShortNameBackground()->getContentSize().height, 82);
  player->changeZeroMode(false);
  EXPECT_FALSE(player->getShortNameBackground()->isVisible());
  EXPECT_EQ(player->getNameLabel()->getPosition(), below);
  EXPECT_EQ(player->getAvatarFrame()->getImageName(), "game_bg_avata_nomal.png");
}

TEST_F(Seat, HintsGoThroughTheHookOnceFilled) {
  Player* player = seat(1, engine::Vec2(-300, 0));
  // SetUp has reset the hooks, so this hint finds none: no bubble is made and the trace gets a
  // line instead of a call to an empty function.
  player->hint("hello");
  EXPECT_EQ(player->getHint(), nullptr);
  EXPECT_FALSE(takeTrace().empty());

  std::vector<std::string> shown;
  SeatHooks::get().createHint = [](Player*, engine::Node* table, const engine::Vec2& at) {
    engine::Node* bubble = engine::Node::create();
    bubble->setPosition(at);
    table->addChild(bubble, 128);
    return bubble;
  };
  // The hook refers to a local of this test, so it must not be called afterwards; TearDown resets
  // the hooks.
  SeatHooks::get().appendHint = [&shown](engine::Node*, const std::string& text) {
    shown.push_back(text);
  };
  // Empty text never reaches the hook, which is why only "one" and "two" are expected.
  player->hint("");
  player->hint("one");
  player->hint("two");
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two"}));
  ASSERT_NE(player->getHint(), nullptr);
  // The bubble is placed half a seat height above the seat's position.
  EXPECT_EQ(player->getHint()->getPositionY(),
            player->getPositionY() + player->getContentSize().height / 2);
}

// With a dealer, an emptied seat still counts as live and shows the dealer in place of the plus
// button.
TEST_F(Seat, TheDealersSeatShowsTheDealerWhileEmpty) {
  Player* player = seat(4, engine::Vec2(0, 200));
  player->createDealer(nullptr);
  player->hide();
  ASSERT_NE(player->getDealerSprite(), nullptr);
  EXPECT_TRUE(player->getDealerSprite()->isVisible());
  EXPECT_FALSE(player->getPlusButton()->isVisible());
  EXPECT_TRUE(player->isLive());
  // The dealer's text sits 82 below the seat while it is empty and moves up to 50 below once a
  // player covers the dealer.
  EXPECT_FLOAT_EQ(player->getDealerText()->getPositionY(), player->getPositionY() - 82);
  // State 0 would dim a plain seat to 130; the dealer's seat stays fully opaque.
  player->setState(0);
  EXPECT_EQ(player->getOpacity(), 255);

  player->show(record({{"username", "a"}, {"isdealer", "0"}}));
  EXPECT_FALSE(player->getDealerSprite()->isVisible());
  EXPECT_FLOAT_EQ(player->getDealerText()->getPositionY(), player->getPositionY() - 50);
  player->changeArrow(true, true);  // a dealer's seat has no arrow to change
  EXPECT_EQ(player->getArrow()->getNumberOfRunningActions(), 0u);
}

// Both flags are needed for the bobbing. It starts from height 45, and stopping it must also
// return the arrow to its resting height of 50, not leave it wherever the motion had got to.
TEST_F(Seat, TheArrowBobsOnlyWhereTheUserCanSit) {
  Player* player = seat(1, engine::Vec2(-300, 0));
  player->changeArrow(true, true);
  EXPECT_EQ(player->getArrow()->getNumberOfRunningActions(), 1u);
  EXPECT_FLOAT_EQ(player->getArrow()->getPositionY(), 45);
  player->changeArrow(true, false);
  EXPECT_EQ(player->getArrow()->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(player->getArrow()->getPositionY(), 50);
  player->changeArrow(false, true);
  EXPECT_EQ(player->getArrow()->getNumberOfRunningActions(), 0u);
}

}  // namespace
