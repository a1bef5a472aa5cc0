#pragma once

#include <string>
#include <vector>

#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "table/cards/card_listener.h"
#include "tests/support/test_manager.h"
#include "tests/ui/field/field_env.h"

class Card;

namespace cardtest {

// The test card table, in the notation of card_notation.h: ranks 3 to 15 in four suits, each
// card stored under its key; aces (14) and twos (15) carry a second key of rank 1 and 2, so
// "14s" is found under 141 and 11.
std::string standardTableXml();

// Writes down what the hand tells its owner; onFireCard and onCardClicked answer as set.
class RecordingListener : public CardListener {
 public:
  bool onFireCard(std::vector<Card*> cards, bool) override;
  bool onCardClicked(Card* card) override;
  void onCenterCardClicked() override { log.push_back("centre"); }

  std::vector<std::string> log;  // "fire 3s 4s", "click 3s", "centre"
  bool takeFire = false;
  bool takeClick = false;
};

// A running scene whose root routes touches, a manager set to a game, the test card table on
// the search path and a card layer at the origin (so layer space is world space).
class TableEnv {
 public:
  explicit TableEnv(int game = 0);
  ~TableEnv();

  // A seat's hand on the layer: set up at position, then cards laid out at once from now on
  // gliding. The own hand (side 0, large) also takes touches at order 24.
  CardGroup* seat(int side, engine::Vec2 position, bool large = false);
  CardGroup* ownHand(float width = 900);

  // Live face-up cards for "3s 4s" on layer pos, group group; "-" is a back (id 0), "3s*" a
  // card turned face down that keeps its keys.
  std::vector<Card*> cards(const std::string& names, int pos = 0, int group = 0);
  // Deals cards into a hand (addCard) and lets them settle.
  void deal(CardGroup* hand, const std::string& names, int pos = 0, int group = 0);

  // Steps frames with the card layer's per-frame step, as the table screen does.
  void step(int frames = 1);
  void settle(float seconds = 1.5f);

  // A list as text: each card's name by its keys ("-" for keys 0), "^" when raised, "~" when
  // hidden, "*" when face down.
  static std::string show(const std::vector<Card*>& cards);

  test::ManagerEnv manager;
  test::FieldScene scene;
  CardLayer* layer = nullptr;
  RecordingListener listener;
};

}  // namespace cardtest
