#pragma once

#include <string>
#include <vector>

class Card;
class CardValidator;

namespace turns {

class ActionMenu;

// What an own play from the hand comes to (by the fire button or by cards dragged out).
struct FirePlan {
  enum class Step {
    kNothing,         // the menu offers no play
    kToast,           // refused: textId, or message when textId is 0
    kSendCardDialog,  // Phom: the send-card choice for cardKey
    kSend,            // send the play: keys joined by ','
  };
  Step step = Step::kNothing;
  int textId = 0;
  std::string message;
  int cardKey = 0;
  std::vector<int> keys;
};

// No cards: text 258. Phom (game 1): one marked card while the menu has 28 opens the send-card
// choice; more cards, or a card with an overlay, text 259. A menu with 7: the checker's keys,
// or its help text (text 259 when it has none) when it refuses the cards.
FirePlan planFire(const std::vector<Card*>& cards, int game, const ActionMenu& menu,
                  const CardValidator& checker);

}  // namespace turns
