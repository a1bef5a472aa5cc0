// A seat's hand filled from the player record.
#include <gtest/gtest.h>

#include "core/message/packet.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/seats/player.h"
#include "table/seats/seat_config.h"
#include "tests/table/cards/card_notation.h"
#include "tests/table/cards/table_env.h"
#include "ui/builders/visible_area.h"

namespace {

// Builds a seat together with its hand, since cards can be filled in only where a hand is
// attached. The config takes the offset from the visible centre, so the centre is subtracted from
// the table position. Seat 0 gets the own hand; other ids share slot 1.
Player* seatWithHand(cardtest::TableEnv& env, int seatId, engine::Vec2 at) {
  SeatConfig config(seatId, at - visibleCentre(), engine::Vec2());
  Player* player = Player::create(config, env.scene.root, true, visibleCentre());
  player->setPosition(at);
  env.scene.root->addChild(player, 10);
  player->setCard(env.seat(seatId == 0 ? 0 : 1, at, seatId == 0));
  return player;
}

TEST(SeatHand, TheRecordsCardsStandAtOnceAndTheOwnHandKeepsTheText) {
  cardtest::TableEnv env;
  Player* mine = seatWithHand(env, 0, engine::Vec2(640, 120));
  Player* other = seatWithHand(env, 1, engine::Vec2(200, 400));
  const std::string cardset = cardtest::wire("0 0:3s 4s 5s");
  Packet* record = createPacket(-1);
  record->add("username", "a");
  record->add("cardset", cardset);
  mine->show(record);
  EXPECT_EQ(cardtest::TableEnv::show(mine->getCard()->getCard(0)), "3s 4s 5s");
  // The own hand keeps the cardset text exactly as it was sent.
  EXPECT_EQ(mine->getCard()->getSort(), cardset);
  EXPECT_FALSE(mine->getCard()->getNeedSet());
  // No running action means the cards were placed directly, not dealt with a motion.
  for (Card* card : mine->getCard()->getCard(0)) EXPECT_EQ(card->getNumberOfRunningActions(), 0u);

  // A record without a cardset must leave the hand empty and not fail.
  Packet* empty = createPacket(-1);
  empty->add("username", "b");
  other->show(empty);
  EXPECT_TRUE(other->getCard()->getCard(0).empty());
  // The same record can fill a second seat, as showing it does not use it up.
  other->show(record);
  EXPECT_EQ(other->getCard()->getSort(), "");  // only the own hand keeps it
  // Emptying the seat clears its cards as well.
  mine->hide();
  EXPECT_TRUE(mine->getCard()->getCard(0).empty());
}

}  // namespace
