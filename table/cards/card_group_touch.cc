/*
 * Turns a touch into raising, sweeping, dragging, exchanging or firing cards of the hand.
 * onTouchBegan records the card and the start point, onTouchMoved picks the gesture and
 * onTouchEnded settles it. touchState_ carries the gesture between calls; dropTarget_ is the
 * partner of an exchange or, after a sweep, the card that leads the drag. A null touchedCard_
 * means that no touch is held, so moves and ends that arrive after cancelTouch do nothing.
 */
#include <algorithm>
#include <utility>

#include "core/entry/scale.h"
#include "engine/input/touch.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "table/cards/card_listener.h"

// Touch and selection of the own hand. Cards live in the card layer's space; the hand's node
// position is in the same space (both are placed by the table on one parent).

namespace {

// A press becomes a drag or a sweep once the finger has gone this far (design units).
constexpr float kPressSlop = 10;

// Games whose hands can be reordered by dragging.
bool gameDrags(int game) {
  return game == 0 || game == 1 || game == 2 || game == 3 || game == 7;
}

engine::Vec2 locationOf(const CardLayer* layer, const engine::Touch* touch) {
  return layer ? layer->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

}  // namespace

bool CardGroup::onTouchBegan(engine::Touch* touch) {
  if (!touch || hand_.empty() || !isEnabled() || !isVisible()) return false;
  engine::Vec2 location = locationOf(cardLayer_, touch);
  Card* card = getCardAt(location);
  if (!card) return false;
  touchStart_ = location;
  touchedCard_ = card;
  touchedStartPosition_ = card->getPosition();
  touchState_ = TOUCH_PRESSED;
  // One choice for the whole gesture: starting on a lowered card raises the cards a sweep passes,
  // starting on a raised one lowers them.
  raiseToggle_ = !card->isRaised();
  // The touched card as its own target means that no exchange is offered.
  dropTarget_ = card;
  return true;
}

void CardGroup::onTouchMoved(engine::Touch* touch) {
  if (!touch || !touchedCard_) return;
  engine::Vec2 location = locationOf(cardLayer_, touch);
  if (touchState_ == TOUCH_PRESSED) {
    // Within the slop the touch stays a press and can still end as a click.
    if (location.distance(touchStart_) <= entry::scalef(kPressSlop)) return;
    if (!gameDrags(game())) {
      // No dragging here: leaving the card ends the press, nothing else moves.
      if (!contain(touchedCard_, location)) cancelTouch();
      return;
    }
    // With several cards allowed, upCurrentCard chooses between a sweep and a drag; otherwise the
    // touched card is dragged alone. A drag begun here is carried on below in the same call, so
    // the card follows at once.
    if (canFireMultiCard()) {
      upCurrentCard(location);
    } else {
      touchState_ = TOUCH_DRAG;
      resetAllCard(true);
      // Set after the relayout in resetAllCard, so that the layout cannot override it.
      touchedCard_->setLocalZOrder(1000);
    }
  } else if (touchState_ == TOUCH_SWEEP) {
    upCurrentCard(location);
  }

  float handY = getPosition().y;
  float cardHeight = cardSize_.height;
  if (touchState_ == TOUCH_DRAG) {
    touchedCard_->setPosition(touchedStartPosition_ + (location - touchStart_));
    float y = touchedCard_->getPosition().y;
    // Outside this band the card just follows the finger. With the hand at 100, a card height of
    // 80 and a raise of 20, exchange and reordering work for y between 20 and 200.
    if (y <= handY - cardHeight || y >= handY + cardHeight + raiseHeight_) return;
    // Probed at the hand's own height, so a card held above or below the row still finds the one
    // it is over.
    Card* under = getCardAt(engine::Vec2(touchedCard_->getPosition().x, handY));
    Card* target = dropTarget_;
    if (under && under->getGroup() != touchedCard_->getGroup()) {
      // Over a card of another group: that card rises to offer the exchange.
      if (under != target) {
        for (Card* card : hand_) {
          if (card != touchedCard_) upCard(card, false);
        }
        upCard(under, true);
        dropTarget_ = under;
      }
      return;
    }
    // Over a gap or the own group: no exchange is offered any more, the hand reorders.
    if (target && target != touchedCard_) {
      upCard(target, false);
      dropTarget_ = touchedCard_;
    }
    resortCardIfNeeded();
  } else if (touchState_ == TOUCH_GROUP_DRAG) {
    Card* lead = dropTarget_;
    if (!lead) return;
    lead->setPosition(dragOrigin_ + (location - touchStart_));
    engine::Vec2 at = lead->getPosition();
    for (Card* card : hand_) {
      if (card == lead || !card->isRaised()) continue;
      // Keeps the spacing of the layout: with the lead's target at 300, this card's at 260 and the
      // lead dragged to 350, this card goes to 310.
      card->setPosition(engine::Vec2(at.x - (lead->getTargetX() - card->getTargetX()), at.y));
    }
  }
}

// Moves a press or a sweep on to the card under the finger. Leaving the cards turns a press, or a
// sweep that raises, into a drag of what is raised.
void CardGroup::upCurrentCard(const engine::Vec2& location) {
  Card* card = getCardAt(location);
  if (touchState_ == TOUCH_PRESSED) {
    if (!card) {
      // The finger left the cards from a press: what is raised follows it.
      touchedCard_->setRaised(true);
      // The state is still a press here, so getUpCards counts the raised cards instead of
      // returning the touched card alone.
      touchState_ = getUpCards().size() == 1 ? TOUCH_DRAG : TOUCH_GROUP_DRAG;
      if (touchState_ == TOUCH_GROUP_DRAG) {
        dragOrigin_ = dropTarget_->getPosition();
        bool multi = canFireMultiCard();
        int z = touchedCard_->getTag() + 100;
        for (Card* other : hand_) {
          if (!other->isRaised()) continue;
          if (!multi && other != touchedCard_) {
            upCard(other, false);
            continue;
          }
          other->setLocalZOrder(z);
        }
      } else {
        touchedCard_->setLocalZOrder(100);
      }
      return;
    }
    // The start point moves along while the finger is on a card, so a drag that begins later is
    // measured from the last point on the cards and does not jump.
    touchStart_ = location;
    if (card == touchedCard_) return;
    touchState_ = TOUCH_SWEEP;
    upCard(touchedCard_, raiseToggle_);
    upCard(card, raiseToggle_);
    dropTarget_ = card;
    return;
  }
  if (touchState_ != TOUCH_SWEEP) return;
  if (!card) {
    // A sweep that lowers cards has nothing to drag; it stays a sweep and goes on when the finger
    // returns.
    if (!raiseToggle_) return;
    touchState_ = TOUCH_GROUP_DRAG;
    dragOrigin_ = dropTarget_->getPosition();
    // The hand index is kept in the order, so the raised cards overlap among themselves as they do
    // in the hand.
    for (int i = static_cast<int>(hand_.size()) - 1; i >= 0; --i) {
      if (hand_[i]->isRaised()) hand_[i]->setLocalZOrder(i + 100);
    }
    return;
  }
  upCard(card, raiseToggle_);
  dropTarget_ = card;
  touchStart_ = location;
}

// Sorts the hand by current x once the touched card has passed a neighbour. With the touched card
// at 210 and its right neighbour at 200 the two change places; at 190 nothing happens, which
// spares a relayout on each move.
void CardGroup::resortCardIfNeeded() {
  auto it = std::find(hand_.begin(), hand_.end(), touchedCard_);
  if (it == hand_.end()) return;
  size_t i = static_cast<size_t>(it - hand_.begin());
  float x = touchedCard_->getPosition().x;
  bool passedLeft = i > 0 && hand_[i - 1]->getPosition().x > x;
  bool passedRight = i + 1 < hand_.size() && hand_[i + 1]->getPosition().x < x;
  if (!passedLeft && !passedRight) return;
  for (size_t a = 0; a + 1 < hand_.size(); ++a) {
    for (size_t b = a + 1; b < hand_.size(); ++b) {
      if (hand_[b]->getPosition().x < hand_[a]->getPosition().x) std::swap(hand_[a], hand_[b]);
    }
  }
  relayout(0);
}

void CardGroup::onTouchEnded(engine::Touch* touch) {
  if (!touchedCard_) return;
  Card* touched = touchedCard_;
  if (touchState_ == TOUCH_DRAG || touchState_ == TOUCH_GROUP_DRAG) {
    float fireLine = getPosition().y + cardSize_.height - raiseHeight_;
    // During a single drag getUpCards gives the dragged card alone, so other raised cards are not
    // offered to the listener. If it returns false, the drop goes on as an exchange or a return to
    // the hand.
    if (touched->getPosition().y > fireLine && listener_ &&
        listener_->onFireCard(getUpCards(), false)) {
      cancelTouch();
      return;
    }
    // The owner may have changed the hand meanwhile; only a touch still held goes on.
    if (touchedCard_ != touched) return;
    Card* target = dropTarget_;
    auto from = std::find(hand_.begin(), hand_.end(), touched);
    auto to = std::find(hand_.begin(), hand_.end(), target);
    if (target && target != touched && from != hand_.end() && to != hand_.end() &&
        target->getGroup() != touched->getGroup()) {
      // Tag, group and place are traded together, so each card takes over the other's slot
      // completely.
      int tag = touched->getTag();
      touched->setTag(target->getTag());
      target->setTag(tag);
      char group = touched->getGroup();
      touched->setGroup(target->getGroup());
      target->setGroup(group);
      std::iter_swap(from, to);
    }
    // Read before cancelTouch resets the state. A single drag lowers the whole hand, while after a
    // group drag the raised cards stay selected.
    bool single = touchState_ == TOUCH_DRAG;
    cancelTouch();
    resetAllCard(single);
    return;
  }
  if (touchState_ == TOUCH_PRESSED) {
    // A listener that returns true has dealt with the click, and the card is not toggled.
    if (!listener_ || !listener_->onCardClicked(touched)) {
      if (touchedCard_ != touched) return;
      upCard(touched, raiseToggle_);
      if (!canFireMultiCard()) {
        for (Card* card : hand_) {
          if (card != touched && card->isRaised()) upCard(card, false);
        }
      }
      touched->setLocalZOrder(zBase_ + touched->getTag());
    }
  }
  cancelTouch();
}

void CardGroup::onTouchCancelled(engine::Touch*) {
  cancelTouch();
  relayout(0);
}

// Forgets the touch but moves no card; callers that need the hand back in place follow it with
// relayout or resetAllCard.
void CardGroup::cancelTouch() {
  touchedCard_ = nullptr;
  dropTarget_ = nullptr;
  touchState_ = TOUCH_IDLE;
}

// Searched from the back, so where cards overlap the later one in the hand is hit.
Card* CardGroup::getCardAt(const engine::Vec2& point) const {
  for (auto it = hand_.rbegin(); it != hand_.rend(); ++it) {
    if (contain(*it, point)) return *it;
  }
  return nullptr;
}

bool CardGroup::contain(const Card* card, const engine::Vec2& point) const {
  if (!card) return false;
  engine::Vec2 half(cardSize_.width * scale_ * 0.5f, cardSize_.height * scale_ * 0.5f);
  return engine::Rect(card->getPosition() - half, cardSize_).containsPoint(point);
}

// The height is worked out from the hand and not from the card, so raising a card twice does not
// lift it further.
void CardGroup::upCard(Card* card, bool raise) {
  if (!card) return;
  card->setRaised(raise);
  float y = getPosition().y + (raise ? raiseHeight_ : 0);
  card->startMove(engine::Vec2(card->getTargetX(), y));
}

std::vector<Card*> CardGroup::getUpCards() const {
  if (touchState_ == TOUCH_DRAG && touchedCard_) return {touchedCard_};
  std::vector<Card*> up;
  for (Card* card : hand_) {
    if (card->isRaised()) up.push_back(card);
  }
  return up;
}

bool CardGroup::canFireMultiCard() const {
  return hand_.size() >= 2 && canFireMultiCard_;
}

// Lays out the hand, with lower also dropping raised cards. A card still held by a touch is
// skipped, so call cancelTouch first to lower that one too.
void CardGroup::resetAllCard(bool lower) {
  if (lower) {
    for (Card* card : hand_) {
      if (card != touchedCard_) card->setRaised(false);
    }
  }
  relayout(0);
}
