/*
 * Judges the cards chosen for a play and answers with a plan: a refusal, a dialog, a send or
 * nothing. Game 1 applies its own one-card rules first; what passes them goes through the same
 * menu and checker steps as other games.
 */
#include "table/turns/fire_plan.h"

#include "table/cards/card.h"
#include "table/cards/card_validator.h"
#include "table/turns/action_menu.h"
#include "table/turns/button_codes.h"

namespace turns {

namespace {

constexpr int kPhom = 1;

FirePlan refuse(int textId, std::string message = "") {
  FirePlan plan;
  plan.step = FirePlan::Step::kToast;
  plan.textId = textId;
  plan.message = std::move(message);
  return plan;
}

}  // namespace

FirePlan planFire(const std::vector<Card*>& cards, int game, const ActionMenu& menu,
                  const CardValidator& checker) {
  if (cards.empty()) return refuse(text::kNoCards);
  if (game == kPhom) {
    if (cards.size() == 1 && cards[0]->getEffect() && menu.has(action::kSendCard)) {
      FirePlan plan;
      plan.step = FirePlan::Step::kSendCardDialog;
      plan.cardKey = cards[0]->getKey();
      return plan;
    }
    // The empty case was refused above, so cards[0] exists here.
    if (cards.size() > 1 || cards[0]->getType() != 0) return refuse(text::kBadCards);
  }
  // Without the fire command in the menu the play is dropped silently, with no toast.
  if (!menu.has(action::kFire)) return FirePlan{};
  std::vector<int> keys = checker.checkCondition(cards);
  if (keys.empty()) {
    if (checker.getHelp().empty()) return refuse(text::kBadCards);
    return refuse(0, checker.getHelp());
  }
  FirePlan plan;
  plan.step = FirePlan::Step::kSend;
  plan.keys = std::move(keys);
  return plan;
}

}  // namespace turns
