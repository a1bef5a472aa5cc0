#pragma once

#include <functional>
#include <string>
#include <vector>

#include "table/cards/card_group.h"

// The middle of the table: the last three plays as overlapping piles (newest on top, lowest),
// and the Poker community cards. Lists of the base: hand = community cards in deal order,
// lower = the newest pile, middle = the one before, played = the oldest.
//
// Piles stand 40 design units apart vertically, each shifted sideways by a sixth of its card
// count in steps, alternately left and right; the first pile after a reset stands centred.
class CenterCard : public CardGroup {
 public:
  static CenterCard* create();

  // Every card back to the card layer.
  void reset() override;

  // Registered for touches, it takes none.
  bool onTouchBegan(engine::Touch* touch) override { return false; }
  void onTouchMoved(engine::Touch* touch) override {}
  void onTouchEnded(engine::Touch* touch) override {}
  void onTouchCancelled(engine::Touch* touch) override {}

  // A new pile: the oldest goes back to the card layer, the others move up one place. The cards
  // fly from wherever they stand; the second argument has no effect.
  virtual void addCard(std::vector<Card*>& cards, bool);
  // Community cards from a card list fly in from the right, 0.15 s apart.
  void addCard(const std::string& cards);
  // The table's current cards at once (ids joined by ','): community cards for card type 1,
  // else one pile.
  void setCard(const std::string& ids);

  bool getSideToggle() const { return sideToggle_; }
  // The previous pile (no layer names it).
  const std::vector<Card*>& getMiddle() const { return middle_; }
  // Where a community card's arrival queues its sound ("deal_card"); the table sets its sound
  // queue here. Unset, arrivals are silent.
  void setSoundQueue(std::function<void(const std::string&)> queue) { soundQueue_ = queue; }

  const char* kindName() const override { return "CenterCard"; }
  // The dump's fields: the community cards and the piles, newest first, as card ids.
  void describe(std::string& out) const override;

 private:
  // Places an older pile (l = 1 the middle, 2 the played) for `count` older piles.
  void placeOlderPile(std::vector<Card*>& pile, int l, int count, bool lean);

  bool sideToggle_ = true;
  std::function<void(const std::string&)> soundQueue_;
};
