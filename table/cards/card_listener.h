#pragma once

#include <vector>

class Card;

// What the own hand tells its owner (the table screen).
class CardListener {
 public:
  virtual ~CardListener() = default;

  // The user plays these cards by pushing them up past the fire line; the hand passes false.
  // True when the play was taken.
  virtual bool onFireCard(std::vector<Card*> cards, bool) = 0;
  // A tap on a card; true when the owner handled it and the hand leaves the card as it is.
  virtual bool onCardClicked(Card* card) = 0;
  // A tap on the centre pile.
  virtual void onCenterCardClicked() = 0;
};
