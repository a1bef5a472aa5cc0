/*
 * Works out where and how a seat's hand of cards is laid out for the current game. seatCardSetup
 * derives the values from its arguments, apart from the scaling of offsets, and setupCard feeds it
 * the running game's id and screen width and applies the result to the hand.
 */
#include "table/cards/seat_setup.h"

#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "engine/base/director.h"

namespace {

engine::Vec2 design(float x, float y) {
  return {entry::scalef(x), entry::scalef(y)};
}

}  // namespace

SeatCardSetup seatCardSetup(int gameId, int seatId, const engine::Vec2& position,
                            float visibleWidth) {
  SeatCardSetup setup;
  setup.side = seatId;
  setup.position = position;
  const bool xiTo = gameId == 4 || gameId == 5;
  if (seatId >= 2) {
    // Seats 0 and 1 keep the default alignment. Here the hand follows its screen half: at width
    // 1000, x = 700 aligns right, while exactly 500 aligns left.
    if (xiTo || gameId == 6 || gameId == 11) {
      setup.align =
          position.x > visibleWidth * 0.5f ? CardGroup::ALIGN_RIGHT : CardGroup::ALIGN_LEFT;
    } else if (gameId == 0 || gameId == 1 || gameId == 2 || gameId == 3 || gameId == 7) {
      setup.align = CardGroup::ALIGN_COLUMN;
    }
  }
  if (!xiTo) {
    setup.direction = 1;
    if (gameId == 6 || gameId == 11) {
      if (seatId == 2) setup.position += design(-60, 0);
      if (seatId == 3) setup.position += design(60, 0);
    }
  } else {
    setup.canRandom = false;
    setup.direction = 1;
    // Runs after the alignment choice above, so seats 6 and 4 replace their left or right
    // alignment with the centre; seats 7 and 5 keep it.
    switch (seatId) {
      case 7:
        setup.position += design(-120, -30);
        break;
      case 6:
        setup.position += design(-30, -125);
        setup.align = CardGroup::ALIGN_CENTER;
        break;
      case 5:
        setup.position += design(120, -30);
        break;
      case 4:
        setup.position += design(30, -125);
        setup.direction = -1;
        setup.align = CardGroup::ALIGN_CENTER;
        break;
      default:
        break;
    }
  }
  setup.type = gameId == 8 || gameId == 9 ? CardGroup::TYPE_SMALL : CardGroup::TYPE_NORMAL;
  return setup;
}

void setupCard(CardGroup* hand, const engine::Vec2& position, int seatId) {
  if (hand == nullptr) return;
  const SeatCardSetup setup =
      seatCardSetup(GameManager::getInstance()->getGameId(), seatId, position,
                    engine::Director::getInstance().getVisibleSize().width);
  // Only ever switches the flag off; a hand reused for another game keeps it off unless it is set
  // elsewhere.
  if (!setup.canRandom) hand->setCanRandom(false);
  hand->setup(setup.type, setup.align, setup.side, setup.position, setup.direction);
}
