#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "tests/table/cards/table_env.h"

namespace {

using cardtest::TableEnv;
using engine::Vec2;

// The own hand at (640, 140) in large mode, 900 units wide: five cards stand 112 apart at
// x = 416, 528, 640, 752, 864 (the fire line is at y 140 + 152 - 25 = 267).
//
//        [3s][4s][5s][6s][7s]
class HandTouch : public ::testing::Test {
 protected:
  void start(int game, const std::string& cards = "3s 4s 5s 6s 7s") {
    env = std::make_unique<TableEnv>(game);
    hand = env->ownHand();
    env->deal(hand, cards);
  }
  Vec2 at(int index) const { return hand->getCard(0)[index]->getPosition(); }
  std::string shown() { return TableEnv::show(hand->getCard(0)); }
  void down(Vec2 p) { env->scene.input.touchDownAt(p); }
  void move(Vec2 p) {
    env->scene.input.touchMoveTo(p);
    env->step();
  }
  void up(Vec2 p) {
    env->scene.input.touchUpAt(p);
    env->settle();
  }
  std::vector<std::string> log() { return std::exchange(env->listener.log, {}); }

  std::unique_ptr<TableEnv> env;
  CardGroup* hand = nullptr;
};

TEST_F(HandTouch, TapsRaiseAndLowerCards) {
  start(0);
  EXPECT_EQ(at(0), Vec2(416, 140));
  EXPECT_EQ(at(4), Vec2(864, 140));
  up((down(at(1)), at(1)));
  EXPECT_EQ(shown(), "3s 4s^ 5s 6s 7s");
  EXPECT_EQ(at(1), Vec2(528, 165));
  EXPECT_EQ(log(), (std::vector<std::string>{"click 4s"}));
  // Several cards may be selected in this game; a second tap lowers.
  up((down(at(3)), at(3)));
  EXPECT_EQ(shown(), "3s 4s^ 5s 6s^ 7s");
  up((down(at(1)), at(1)));
  EXPECT_EQ(shown(), "3s 4s 5s 6s^ 7s");
  EXPECT_EQ(at(1), Vec2(528, 140));
}

TEST_F(HandTouch, ATapInAGameOfSingleSelectionDropsThePreviousCard) {
  start(1);
  up((down(at(0)), at(0)));
  up((down(at(2)), at(2)));
  EXPECT_EQ(shown(), "3s 4s 5s^ 6s 7s");
}

TEST_F(HandTouch, ATapTheOwnerConsumesLeavesTheCards) {
  start(0);
  env->listener.takeClick = true;
  up((down(at(2)), at(2)));
  EXPECT_EQ(shown(), "3s 4s 5s 6s 7s");
  EXPECT_EQ(log(), (std::vector<std::string>{"click 5s"}));
}

TEST_F(HandTouch, TouchesOutsideTheCardsOrOnAnEmptyOrDisabledHandAreRefused) {
  start(0);
  down(Vec2(100, 140));
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_IDLE);
  up(Vec2(100, 140));
  hand->setTouchEnabled(false);
  up((down(at(0)), at(0)));
  hand->setTouchEnabled(true);
  hand->setVisible(false);
  up((down(at(0)), at(0)));
  EXPECT_EQ(shown(), "3s 4s 5s 6s 7s");
  EXPECT_TRUE(log().empty());
}

TEST_F(HandTouch, DraggingOverTheOwnGroupReordersByX) {
  start(1);
  Vec2 from = at(0);
  down(from);
  move(from + Vec2(15, 0));
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_DRAG);
  Card* dragged = hand->getCard(0)[0];
  EXPECT_EQ(dragged->getLocalZOrder(), 1000);
  move(from + Vec2(100, 0));  // not yet past 4s at 528
  EXPECT_EQ(shown(), "3s 4s 5s 6s 7s");
  move(from + Vec2(130, 0));
  EXPECT_EQ(shown(), "4s 3s 5s 6s 7s");
  move(from + Vec2(250, 0));  // past 5s at 640
  EXPECT_EQ(shown(), "4s 5s 3s 6s 7s");
  EXPECT_EQ(dragged->getPosition(), from + Vec2(250, 0));  // the finger holds it
  up(from + Vec2(250, 0));
  EXPECT_EQ(shown(), "4s 5s 3s 6s 7s");
  EXPECT_EQ(dragged->getPosition(), Vec2(640, 140));
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_IDLE);
  EXPECT_TRUE(log().empty());  // a drag is no tap
}

TEST_F(HandTouch, DroppingOnAnotherGroupExchangesTheTwoCards) {
  start(1, "");
  env->deal(hand, "3s 4s", 0, 0);
  env->deal(hand, "9s 10s", 0, 1);
  // Two groups, half a step apart: 3s 4s | 9s 10s.
  EXPECT_EQ(shown(), "3s 4s 9s 10s");
  Vec2 from = at(0);
  Vec2 over = at(3);
  down(from);
  move(from + Vec2(15, 0));
  move(Vec2(over.x, from.y));
  Card* ten = hand->getCard(0)[3];
  EXPECT_TRUE(ten->isRaised());         // offered for the exchange
  EXPECT_EQ(shown(), "3s 4s 9s 10s^");  // no reordering across groups
  up(Vec2(over.x, from.y));
  // 10s joins group 0 and 3s group 1; the layout orders each group by key.
  EXPECT_EQ(shown(), "4s 10s 3s 9s");
  EXPECT_EQ(ten->getGroup(), 0);
}

TEST_F(HandTouch, LeavingAnOfferedCardForTheOwnGroupWithdrawsTheExchange) {
  start(1, "");
  env->deal(hand, "3s 4s 5s", 0, 0);
  env->deal(hand, "9s", 0, 1);
  Vec2 from = at(0);
  down(from);
  move(from + Vec2(15, 0));
  move(Vec2(at(3).x, from.y));
  EXPECT_EQ(shown(), "3s 4s 5s 9s^");
  move(Vec2(at(2).x + 10, from.y));  // back over 5s, its own group
  EXPECT_EQ(shown(), "3s 4s 5s 9s");
  up(Vec2(at(2).x + 10, from.y));
  // No exchange; with two groups the layout keeps each group in key order.
  EXPECT_EQ(shown(), "3s 4s 5s 9s");
  EXPECT_EQ(hand->getCard(0)[0]->getGroup(), 0);
  EXPECT_EQ(hand->getCard(0)[3]->getGroup(), 1);
}

TEST_F(HandTouch, PushingACardPastTheFireLinePlaysIt) {
  start(1);
  Vec2 from = at(2);
  down(from);
  move(from + Vec2(0, 15));
  move(from + Vec2(0, 200));  // card at y 340, past the line
  up(from + Vec2(0, 200));
  EXPECT_EQ(log(), (std::vector<std::string>{"fire 5s"}));
  // Refused: the card goes back to its place.
  EXPECT_EQ(shown(), "3s 4s 5s 6s 7s");
  EXPECT_EQ(at(2), Vec2(640, 140));

  env->listener.takeFire = true;
  down(from);
  move(from + Vec2(0, 15));
  move(from + Vec2(0, 200));
  up(from + Vec2(0, 200));
  EXPECT_EQ(log(), (std::vector<std::string>{"fire 5s"}));
  EXPECT_EQ(hand->getTouchedCard(), nullptr);
  EXPECT_EQ(at(2), Vec2(640, 340));  // the owner takes it from here
}

TEST_F(HandTouch, ASweepRaisesWhatItPassesAndLeavingUpwardDragsTheGroup) {
  start(0);
  down(at(0));
  move(at(1));
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_SWEEP);
  move(Vec2(at(2).x, 140));
  EXPECT_EQ(shown(), "3s^ 4s^ 5s^ 6s 7s");
  // Off the cards upward: the raised cards follow the last one swept, keeping their spacing.
  move(Vec2(640, 400));
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_GROUP_DRAG);
  move(Vec2(600, 420));
  std::vector<Card*>& cards = hand->getCard(0);
  Vec2 lead = cards[2]->getPosition();
  EXPECT_EQ(cards[1]->getPosition(), lead - Vec2(112, 0));
  EXPECT_EQ(cards[0]->getPosition(), lead - Vec2(224, 0));
  EXPECT_GT(lead.y, 267);
  up(Vec2(600, 420));
  EXPECT_EQ(log(), (std::vector<std::string>{"fire 3s 4s 5s"}));
  // Refused: they return to their places, still raised.
  EXPECT_EQ(shown(), "3s^ 4s^ 5s^ 6s 7s");
  EXPECT_EQ(at(0), Vec2(416, 165));
}

TEST_F(HandTouch, ASweepThatLowersStaysASweepOffTheCards) {
  start(0);
  hand->showSuggest("31,41,51");
  env->settle();
  down(at(0));
  move(at(1));
  move(Vec2(at(1).x, 400));
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_SWEEP);
  up(Vec2(at(1).x, 400));
  EXPECT_EQ(shown(), "3s 4s 5s^ 6s 7s");
  EXPECT_TRUE(log().empty());
}

TEST_F(HandTouch, InAGameWithoutDragLeavingTheCardEndsThePress) {
  start(4);
  Vec2 from = at(1);
  down(from);
  move(from + Vec2(0, 30));  // still on the card: nothing
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_PRESSED);
  move(from + Vec2(0, 200));
  EXPECT_EQ(hand->getTouchedCard(), nullptr);
  up(from + Vec2(0, 200));
  EXPECT_EQ(shown(), "3s 4s 5s 6s 7s");
  EXPECT_EQ(at(1), from);
  EXPECT_TRUE(log().empty());
}

TEST_F(HandTouch, AResetOrARevealMidDragCancelsTheTouch) {
  start(1);
  Vec2 from = at(0);
  down(from);
  move(from + Vec2(15, 0));
  move(from + Vec2(200, 0));
  hand->reset();
  EXPECT_EQ(hand->getTouchedCard(), nullptr);
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_IDLE);
  move(from + Vec2(300, 200));
  up(from + Vec2(300, 200));
  EXPECT_TRUE(hand->getCard(0).empty());
  EXPECT_TRUE(log().empty());

  // The server lays the hand down while a card is held: the held card leaves the hand.
  env->deal(hand, "3s 4s 5s");
  down(at(0));
  move(at(0) + Vec2(15, 0));
  hand->downallPhom("3000:31010100,41010100,51010100");
  EXPECT_EQ(hand->getTouchedCard(), nullptr);
  move(Vec2(900, 500));
  up(Vec2(900, 500));
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(TableEnv::show(hand->getCard(3)), "3s 4s 5s");
}

TEST_F(HandTouch, AHandOfOneCardNeverSelectsSeveral) {
  start(0, "9s");
  EXPECT_TRUE(hand->getCanFireMultiCard());
  EXPECT_FALSE(hand->canFireMultiCard());
  // So a press that leaves upward drags the card alone.
  down(at(0));
  move(at(0) + Vec2(0, 200));
  EXPECT_EQ(hand->getTouchState(), CardGroup::TOUCH_DRAG);
  up(at(0));
  EXPECT_EQ(log(), (std::vector<std::string>{"fire 9s"}));
}

}  // namespace
