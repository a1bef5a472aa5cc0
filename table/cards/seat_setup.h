#pragma once

#include "engine/math/geometry.h"
#include "table/cards/card_group.h"

// How the table sets up the hand of one seat of a card game: the arguments of CardGroup::setup
// and whether added cards get a random tilt.
struct SeatCardSetup {
  CardGroup::CardType type = CardGroup::TYPE_NORMAL;
  CardGroup::CardAlign align = CardGroup::ALIGN_CENTER;
  int side = 0;
  engine::Vec2 position;
  int direction = 1;
  bool canRandom = true;
};

// The rules for seat `seatId` at `position` in game `gameId`, with the visible width of the
// screen (aligns of the side seats depend on which half they sit in).
SeatCardSetup seatCardSetup(int gameId, int seatId, const engine::Vec2& position,
                            float visibleWidth);

// Applies seatCardSetup for the current game to a hand.
void setupCard(CardGroup* hand, const engine::Vec2& position, int seatId);
