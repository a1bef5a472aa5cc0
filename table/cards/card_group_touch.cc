#include "table/cards/card_group.h"

// Touch and selection of the own hand.

bool CardGroup::onTouchBegan(engine::Touch*) {
  return false;
}

void CardGroup::onTouchMoved(engine::Touch*) {}

void CardGroup::onTouchEnded(engine::Touch*) {}

void CardGroup::onTouchCancelled(engine::Touch*) {
  touchedCard_ = nullptr;
  dropTarget_ = nullptr;
  touchState_ = TOUCH_IDLE;
  relayout(0);
}
