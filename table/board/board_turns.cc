// Turns and the action menu: the turn command (15), the turn clock, the three action buttons
// and their codes, the confirmation, and the own plays (fire, flip, send). What a menu text or
// a button code comes to is decided by the plain models of table/turns/; this file applies it
// to the screen's nodes.
#include <algorithm>
#include <string>
#include <vector>

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/protocol/command_parser.h"
#include "core/trace/trace.h"
#include "table/board/board_screen.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_info.h"
#include "table/cards/card_layer.h"
#include "table/cards/center_card.h"
#include "table/clock/bottom_menu.h"
#include "table/clock/clock.h"
#include "table/clock/clock_rules.h"
#include "table/turns/action_menu.h"
#include "table/turns/button_codes.h"
#include "table/turns/clock_time.h"
#include "table/turns/fire_plan.h"
#include "ui/dialog/popup.h"

namespace {

constexpr int kChotText = 95;
constexpr int kVibrateMs = 100;
constexpr int kConfirmOk = -803;
constexpr int kConfirmCancel = -802;
constexpr int kStartAloneOk = 275;
constexpr float kConfirmShowTime = 0.1f;
constexpr float kConfirmWidth = 600;
constexpr float kConfirmLift = 50;
constexpr int kFlipOnTap[] = {6, 11};
constexpr const char* kFireName = "FIRECARD";
constexpr const char* kChoiceMenu = ":CHOICE:";

void notBuilt(const char* what) {
  trace::emit("table", std::string(what) + " not built yet");
}

template <size_t N>
bool isOneOf(int game, const int (&games)[N]) {
  return std::find(std::begin(games), std::end(games), game) != std::end(games);
}

// The buttons' state as the menu model reads it.
turns::ActionMenu readMenu(const std::vector<BottomMenu*>& buttons) {
  turns::ActionMenu menu;
  for (size_t slot = 0; slot < buttons.size() && slot < turns::ActionMenu::kSlots; ++slot) {
    BottomMenu* b = buttons[slot];
    if (!b) continue;
    turns::MenuButton state;
    state.visible = b->isVisible();
    state.code = b->getCode();
    state.label = b->getText();
    state.key = b->getKey();
    state.ticked = b->isChecked();
    menu.setButton(static_cast<int>(slot), state);
  }
  return menu;
}

std::string joinKeys(const std::vector<int>& keys) {
  std::string out;
  for (int key : keys) {
    if (!out.empty()) out += ',';
    out += std::to_string(key);
  }
  return out;
}

std::string joinHandKeys(CardGroup* hand) {
  std::vector<int> keys;
  if (hand) {
    for (Card* card : hand->getCard(0)) keys.push_back(card->getKey());
  }
  return joinKeys(keys);
}

}  // namespace

// Works from the general to the personal: the request id and the clock first, then the expected
// moves and hint of the named player, then help, limits and suggestions only if that player is the
// user. A null player skips the later parts and leaves len at 0. The id is stored first because
// later sends quote it.
void BoardScreen::onTurn(Packet* packet, Player* player) {
  setRequireID(packet->getString("rqid"));
  showTimer(packet, player);
  const int game = gameId();
  int len = 0;
  if (player) {
    const std::string base = packet->getString("base");
    len = static_cast<int>(splitCardText(base, ',').size());
    // Presence counts here, not content: an empty doneby still calls setExpected, while a missing
    // one leaves the earlier expectation alone.
    if (packet->contain("doneby")) {
      const std::string doneBy = packet->getString("doneby");
      std::vector<int> ids;
      for (std::string_view name : splitCardText(doneBy, '|')) {
        ids.push_back(CommandParser::getInstance()->getName(name));
      }
      setExpected(player, std::move(ids));
    }
    if (packet->getInt("ischot") != 0) player->hint(entry::getString(kChotText));
  }
  if (player && isMe(player->getUserName()) && ownHand_) {
    if (GameManager::getInstance()->getConfig(ConfigType::Vibrate)) {
      NativeUtil::vibrate(kVibrateMs);
    }
    ownHand_->setHelp(packet->getString("help"));
    ownHand_->setLen(len);
    ownHand_->setCondition(packet->getString("condition"));
    ownHand_->setChoice(packet->getString("choice"));
    ownHand_->clearAllEffect();
    requestState().add("min", packet->getInt("min"));
    requestState().add("max", packet->getInt("max"));
    requestState().add("betchoice", packet->getString("betchoice"));
    const std::string blink = packet->getString("blink");
    const std::string suggestion = packet->getString("suggets");
    if (!blink.empty()) {
      ownHand_->showBlindCard(blink);
    } else if (!suggestion.empty()) {
      ownHand_->showSuggest(suggestion);
    }
    if (packet->getString("virtualmenu").find(kChoiceMenu) != std::string::npos) {
      notBuilt("choice dialog");
    }
  }
  // While base names cards, the centre stays, as those are what the player has to answer. Poker is
  // left out because its centre cards are shared by the players and last beyond one turn.
  if (player && game != kPoker && len == 0 &&
      packet->getString("menu").find(kFireName) != std::string::npos && centerCard_) {
    centerCard_->reset();  // a new trick starts
  }
  if (game == kXocDia) notBuilt("xoc dia bet scan");
}

// Each early return leaves a running clock as it was: no time in the packet, a time that planClock
// rejects, or a player's clock with nobody to hang it on. Only after these checks is the clock
// hidden and started again under its new parent.
void BoardScreen::showTimer(Packet* packet, Player* player) {
  const std::string own = packet->getString("privatetime");
  const std::string common = packet->getString("commontime");
  if (own.empty() && common.empty()) return;
  std::optional<turns::ClockPlan> plan = turns::planClock(own, common, gameId());
  if (!plan) {
    trace::emit("table", "turn clock ignored: \"" + (own.empty() ? common : own) + "\"");
    return;
  }
  if (!clock_) return;
  engine::Node* parent = this;
  if (plan->onPlayer) {
    if (!player) return;  // a private clock of nobody seated
    parent = player;
  }
  // Xoc Dia's bowl is its own part; until it stands, the common clock sits on the table.
  clock_->hide();
  clock_->setStartColor(clock_rules::startColor(plan->mode));
  clock_->setEndColor(clock_rules::kEndColor);
  clock_->start(parent, plan->mode, plan->remaining, plan->total);
}

void BoardScreen::showMenu(const std::string& menu, const std::string& autoText, bool toggles) {
  // The model is read before clearMenu wipes the buttons, because a tick the player set in advance
  // is taken from their old state; clearing first would lose it.
  turns::ActionMenu model = readMenu(menuButtons_);
  std::optional<int> autoCode = model.show(menu, autoText, toggles, *CommandParser::getInstance());
  clearMenu();
  if (autoCode) {
    // The player ticked this in advance: it goes at once, without asking again, and no
    // button shows.
    if (!menuButtons_.empty() && menuButtons_[0]) {
      menuButtons_[0]->setCode(*autoCode);
      onButtonCode(*autoCode, menuButtons_[0], false);
    }
    return;
  }
  for (size_t slot = 0; slot < menuButtons_.size() && slot < turns::ActionMenu::kSlots; ++slot) {
    BottomMenu* b = menuButtons_[slot];
    const turns::MenuButton& state = model.button(static_cast<int>(slot));
    if (!b || !state.visible) continue;
    b->show(state.label, state.code);
    b->setChecked(state.ticked);
    b->setKey(state.key);
  }
  // Unlike the loop above, this one does not skip hidden buttons, so a divider left over from the
  // previous menu is brought up to date too.
  for (size_t slot = 1; slot < menuButtons_.size() && slot < turns::ActionMenu::kSlots; ++slot) {
    BottomMenu* b = menuButtons_[slot];
    if (b && b->getSeparator())
      b->getSeparator()->setVisible(model.dividerVisible(static_cast<int>(slot)));
  }
}

// Puts the buttons back to code 0, unticked and hidden. An open confirmation goes with them, so
// that a question about the old menu does not stay on screen.
void BoardScreen::clearMenu() {
  for (BottomMenu* button : menuButtons_) {
    if (!button) continue;
    button->setCode(0);
    button->setChecked(false);
    button->setVisible(false);
  }
  if (confirmPopup_) confirmPopup_->hide();
}

// Also serves as the test of whether an action is on offer, as in checkForFlipFinish. A hidden
// button does not count, even if its code matches.
BottomMenu* BoardScreen::hasMenu(int id) const {
  for (BottomMenu* button : menuButtons_) {
    if (button && button->isVisible() && button->getCode() == id) return button;
  }
  return nullptr;
}

void BoardScreen::onBottomClicked(ITouchable* item) {
  if (!item) return;
  // The cast gives null for an item that is no BottomMenu. Its code is still run, but without a
  // button there is no label or position, so a kConfirm step then does nothing.
  auto* button = dynamic_cast<BottomMenu*>(item);
  onButtonCode(item->getCode(), button, button != nullptr);
}

// Gathers the board's state into facts, lets planButton choose a step, then carries that step out.
// The choice rests on the code and the facts, so a new condition needs a new field filled in here.
// fromButton counts only together with a real button.
void BoardScreen::onButtonCode(int code, BottomMenu* button, bool fromButton) {
  turns::ButtonFacts facts;
  facts.fromButton = fromButton && button != nullptr;
  facts.seatedCount = seatedCount();
  for (const auto& [name, seated] : names_) {
    if (seated->isBoss() || seated->getState() == 1) ++facts.readyOrBossCount;
  }
  Player* me = isSeated() ? ownSeat() : nullptr;
  facts.meSeated = me != nullptr;
  facts.meBoss = me && me->isBoss();
  facts.confirmSetting = GameManager::getInstance()->getConfig(ConfigType::Confirm);
  if (ownHand_) {
    facts.handHasEffectCards = !ownHand_->getEffectCards().empty();
    std::vector<Card*> up = ownHand_->getUpCards();
    facts.raisedCount = static_cast<int>(up.size());
    // Sorting first makes the text independent of the order in which cards were raised: 9 then 4
    // gives the same text as 4 then 9. When the plan asks for it, this text is stored under
    // "action" and comes back as storedAction on a later press, so both must be formed alike.
    std::vector<int> keys;
    for (Card* card : up) keys.push_back(card->getKey());
    CardValidator::insertionSort(keys, 0, static_cast<int>(keys.size()));
    facts.raisedText = CardGroup::toString(keys);
    facts.suggestion = ownHand_->getLastSuggestion();
    facts.handKeys = joinHandKeys(ownHand_);
  }
  facts.storedAction = requestState().getString("action", "");
  facts.buttonTag = button ? button->getTag() : 0;
  // The bet control is its own part; until it stands, a raise without it sends nothing.
  facts.firstFastCode = -1;

  const turns::ButtonPlan plan = turns::planButton(code, facts);
  if (plan.storeAction) requestState().add("action", facts.raisedText);
  using Step = turns::ButtonPlan::Step;
  switch (plan.step) {
    case Step::kNothing:
      if (code == turns::action::kRaise) notBuilt("bet control");
      break;
    case Step::kToggle:
      // With distinct codes, at most one visible button stays ticked. Pressing B while A is ticked
      // moves the tick to B; pressing B again clears it.
      for (BottomMenu* b : menuButtons_) {
        if (b && b->isVisible()) b->setChecked(b->getCode() == code ? !b->isChecked() : false);
      }
      break;
    case Step::kSend:
      gameAction(plan.id, getRequireID(), plan.key, plan.value);
      break;
    case Step::kToast:
      popToast(entry::getString(plan.textId), kToastSeconds);
      break;
    case Step::kConfirm:
      if (button) showConfirmAction(button);
      break;
    case Step::kConfirmStartAlone:
      showConfirm(
          entry::getString(turns::text::kStartAlone),
          [this](int answer) {
            // The table can change while the question is open, so being seated is checked again
            // when the answer comes.
            if (answer == kConfirmOk && isSeated()) gameAction(turns::action::kStartAlone);
            return true;
          },
          entry::getString(turns::text::kOk), entry::getString(kStartAloneOk),
          entry::getString(kCancelText), true);
      break;
    case Step::kSortHand:
      if (ownHand_) ownHand_->sortCard();
      break;
    case Step::kFireRaised:
      if (ownHand_) onFireCard(ownHand_->getUpCards(), true);
      break;
    case Step::kFlipAll:
      if (ownHand_ && flipAllCard(ownHand_, turns::action::kFlipAll)) checkForFlipFinish();
      break;
    case Step::kShowSuggestion:
      if (ownHand_) ownHand_->showSuggest(ownHand_->getLastSuggestion());
      break;
    case Step::kSendCardDialog:
      showSendCard(0);
      break;
    case Step::kXetDialog:
      notBuilt("xet dialog");
      break;
    case Step::kBetControl:
      notBuilt("bet control");
      break;
    case Step::kResetAndSend:
      reset();
      gameAction(plan.id, getRequireID());
      break;
  }
  // Runs after the step, and clearMenu also hides the confirmation popup, so a plan that opens
  // that popup through kConfirm must leave this flag unset.
  if (plan.clearMenu) clearMenu();
}

// Asks before an action, just above the button that was pressed. The popup is built on the first
// call and reused; if it cannot be made, the action is not sent.
void BoardScreen::showConfirmAction(BottomMenu* button) {
  if (!button) return;
  if (!confirmPopup_) {
    confirmPopup_ = Popup::create();
    if (!confirmPopup_) return;
    confirmPopup_->setShowTime(kConfirmShowTime);
    confirmPopup_->setDimmerOpacity(0);
    confirmPopup_->setWidth(entry::scalef(kConfirmWidth));
  }
  // Copied by value, since clearMenu may zero the button's code, or showMenu may give it another,
  // before the answer arrives.
  const int code = button->getCode();
  auto answer = [this, code](int chosen, ITouchable*, BasePopup* popup) {
    // The answer carries the button's code but is no action button: the action goes without
    // asking again.
    if (chosen != kConfirmCancel) onButtonCode(code, nullptr, false);
    if (popup) popup->hide();
    return true;
  };
  const std::string text = formatString(turns::text::kConfirmAction, button->getText());
  trace::emit("confirm", text);
  confirmPopup_->setupConfirm(text, answer, entry::getString(turns::text::kOk), "",
                              entry::getString(kCancelText), kConfirmOk, kConfirmCancel);
  engine::Vec2 at = button->getParent()
                        ? button->getParent()->convertToWorldSpace(button->getPosition())
                        : button->getPosition();
  confirmPopup_->showAt(at + engine::Vec2(0, entry::scalef(kConfirmLift)));
}

// Plays cards once planFire has judged them. True means the play was sent; a refusal, a message or
// the send dialog gives false and takes no card out of the hand.
bool BoardScreen::onFireCard(std::vector<Card*> cards, bool fromButton) {
  if (!ownHand_) return false;
  const turns::ActionMenu menu = readMenu(menuButtons_);
  const turns::FirePlan plan = turns::planFire(cards, gameId(), menu, *ownHand_);
  using Step = turns::FirePlan::Step;
  switch (plan.step) {
    case Step::kNothing:
      return false;
    case Step::kToast:
      popToast(plan.textId ? entry::getString(plan.textId) : plan.message, kToastSeconds);
      return false;
    case Step::kSendCardDialog:
      showSendCard(plan.cardKey);
      return false;
    case Step::kSend:
      break;
  }
  if (!fromButton) {
    // Dragged out: the cards of the play wait, apart from the hand, for the server's answer.
    std::vector<Card*>& hand = ownHand_->getCard(0);
    std::vector<Card*>& pending = ownHand_->getPendingCards();
    // Walking backwards keeps erase from shifting cards not yet looked at. The pending list
    // therefore comes out reversed: from a hand of 5, 9, 12 with 5 and 12 played, it gets 12, then
    // 5.
    for (size_t i = hand.size(); i-- > 0;) {
      Card* card = hand[i];
      bool played =
          std::find(plan.keys.begin(), plan.keys.end(), card->getKey()) != plan.keys.end() ||
          std::find(plan.keys.begin(), plan.keys.end(), card->getKey2()) != plan.keys.end();
      if (!played) continue;
      pending.push_back(card);
      hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ownHand_->resetAllCard(false);
  }
  // A play from the button leaves its cards in the hand until fireCard handles the server's
  // answer. Clearing the menu straight away takes the buttons for a second play off the screen.
  gameAction(turns::action::kFire, getRequireID(), "cards", joinKeys(plan.keys));
  clearMenu();
  return true;
}

bool BoardScreen::onCardClicked(Card* card) {
  if (!card || !ownHand_) return false;
  const int game = gameId();
  if (isOneOf(game, kFlipOnTap)) {
    // An ID that differs from the key marks a card still to be turned. Tapping a card already
    // turned does nothing, yet is still reported as handled.
    if (card->getID() != card->getKey()) {
      ownHand_->flipCard(card, -1);
      checkForFlipFinish();
      requestSound("flip_card", "", false);
    }
    return true;
  }
  if (game == kPhom && card->getEffect()) showSendCard(card->getKey());
  return false;
}

void BoardScreen::fireCard(Packet* packet, Player* player) {
  if (!player || !player->getCard() || !cardLayer_) return;
  CardGroup* hand = player->getCard();
  hand->clearAllEffect();
  // Must be read before clearPendingCard empties the list. It tells the centre whether the played
  // cards had been dragged out and set apart by onFireCard.
  const bool nonePending = hand->getPendingCards().empty();
  hand->clearPendingCard();
  hand->resetAllCard(true);
  std::vector<CardInfo> infos = parseCard(packet->getString("cardset"));
  std::vector<Card*> cards;
  hand->moveCard(infos, cards, 0);
  cardLayer_->makeCard(infos, cards);
  hand->relayout(0);
  const int game = gameId();
  // In these games the cards go to the player given by username; in the others des names the
  // receiver. If no such player with a hand is found, the cards go to the centre.
  const bool byName = game == 4 || game == 8 || game == kPoker;
  Player* target = getPlayer(packet->getString(byName ? "username" : "des"));
  if (target && target->getCard()) {
    target->getCard()->addCard(cards);
  } else if (centerCard_) {
    centerCard_->addCard(cards, nonePending);
  }
  const bool mine = isMe(player->getUserName());
  if (mine && packet->contain("sort") && ownHand_) ownHand_->setSort(packet->getString("sort"));
  requestSound("fire_card", "", false);
}

bool BoardScreen::flipAllCard(CardGroup* hand, int reason) {
  if (!hand) return false;
  bool flipped = false;
  // Loops over a copy, so the walk stays valid even if flipCard changes the hand's own list.
  for (Card* card : std::vector<Card*>(hand->getCard(0))) {
    if (card->getID() == card->getKey() || card->getID() == card->getKey2()) continue;
    hand->flipCard(card, -1);
    flipped = true;
  }
  (void)reason;
  if (flipped) requestSound("flip_card", "", false);
  return flipped;
}

// Reports the end of flipping once each card's ID equals its key. The flip-all button must be
// visible, and clearMenu hides it afterwards, so a further tap does not send the report twice. An
// empty hand passes the loop and is reported as well.
void BoardScreen::checkForFlipFinish() {
  if (!ownHand_ || !hasMenu(turns::action::kFlipAll)) return;
  for (Card* card : ownHand_->getCard(0)) {
    if (card->getID() != card->getKey()) return;
  }
  gameAction(turns::action::kFlipDone, getRequireID());
  clearMenu();
}

void BoardScreen::showSendCard(int cardKey) {
  if (!hasMenu(turns::action::kSendCard)) return;
  (void)cardKey;
  notBuilt("send-card dialog");
}
