// Turns and the action menu. These bodies stand in until the turns are built: each traces what
// it was asked; clearMenu and hasMenu already keep the three buttons' state, which the rest of
// the table reads. This whole file is replaced by the turns' own.
#include "core/trace/trace.h"
#include "table/board/board_screen.h"
#include "table/cards/card_group.h"
#include "table/clock/bottom_menu.h"

namespace {

void notBuilt(const char* what) {
  trace::emit("table", std::string(what) + " not built yet");
}

}  // namespace

void BoardScreen::onTurn(Packet* packet, Player* player) {
  setRequireID(packet->getString("rqid"));
  notBuilt("turn");
}

void BoardScreen::showTimer(Packet* packet, Player* player) {
  notBuilt("turn clock");
}

void BoardScreen::showMenu(const std::string& menu, const std::string& autoText, bool toggles) {
  notBuilt("action menu");
}

void BoardScreen::clearMenu() {
  for (BottomMenu* button : menuButtons_) {
    if (!button) continue;
    button->setCode(0);
    button->setVisible(false);
  }
}

BottomMenu* BoardScreen::hasMenu(int id) const {
  for (BottomMenu* button : menuButtons_) {
    if (button && button->isVisible() && button->getCode() == id) return button;
  }
  return nullptr;
}

void BoardScreen::onBottomClicked(ITouchable* item) {
  notBuilt("action button");
}

void BoardScreen::showConfirmAction(BottomMenu* button) {
  notBuilt("action confirmation");
}

bool BoardScreen::onFireCard(std::vector<Card*> cards, bool fromButton) {
  notBuilt("own play");
  return false;
}

bool BoardScreen::onCardClicked(Card* card) {
  return false;
}

void BoardScreen::fireCard(Packet* packet, Player* player) {
  notBuilt("play");
}

bool BoardScreen::flipAllCard(CardGroup* hand, int reason) {
  notBuilt("flip");
  return false;
}

void BoardScreen::checkForFlipFinish() {
  notBuilt("flip finish");
}

void BoardScreen::showSendCard(int cardKey) {
  notBuilt("send card");
}
