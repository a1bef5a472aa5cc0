/*
 * Connects the table screen to its option menu and card dialogs. install registers the builders
 * and hooks; from then on the settings button opens the menu, a clicked code goes to onOption, and
 * that either sends a request or opens a dialog whose callback sends one. The dialogs stay open
 * while the game moves on, so several callbacks test the table's state again before they send.
 * Popups are fetched by name from the board, and the functions that show them do nothing if the
 * cast yields null.
 */
#include "table/options/table_options.h"

#include "core/config/language.h"
#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "screens/registry/popup_registry.h"
#include "table/board/board_screen.h"
#include "table/cards/card.h"
#include "table/cards/card_config.h"
#include "table/cards/card_layer.h"
#include "table/clock/bottom_menu.h"
#include "table/options/card_popup.h"
#include "table/options/option_rules.h"
#include "ui/buttons/base_button.h"
#include "ui/dialog/floating_popup.h"

namespace table_options {

namespace {

constexpr int kPlayingText = 198;
constexpr int kFullText = 71;
constexpr int kGuideRequest = 40;
constexpr float kToastSeconds = 3;
constexpr int kXet = 52;
constexpr int kSendCard = 28;
constexpr int kChoiceCard = 103;
constexpr int kPlaying = 2;

// Adapts a popup's create() to the registry's builder signature; the screen argument is not
// needed.
template <typename Popup>
engine::Node* build(GameScreen&) {
  return Popup::create();
}

// The own seat is tested for null here, so callers may use ownSeat() without a further test once
// this returns true.
bool seatedBoss(BoardScreen& board) {
  Player* own = board.ownSeat();
  return board.isSeated() && own && own->isBoss();
}

}  // namespace

void install() {
  PopupRegistry& popups = PopupRegistry::getInstance();
  // Four names share one class, yet each has its own builder entry, so the stake, choice and xet
  // dialogs are looked up separately.
  popups.addBuilder(popup_name::kSettingsPopup, build<CardPopup>);
  popups.addBuilder(kStakePopup, build<CardPopup>);
  popups.addBuilder(kChoicePopup, build<CardPopup>);
  popups.addBuilder(kXetPopup, build<CardPopup>);
  popups.addBuilder(kOptionMenu, build<FloatingPopup>);
  BoardHooks::get().showOptionMenu = showOptionMenu;
  BoardHooks::get().hideChoice = [](BoardScreen& board) {
    if (auto* popup = dynamic_cast<CardPopup*>(board.findCachedPopup(kChoicePopup))) {
      popup->hide();
    }
  };
}

FloatingPopup* optionMenu(BoardScreen& board) {
  return dynamic_cast<FloatingPopup*>(board.cachedPopup(kOptionMenu));
}

CardPopup* stakePopup(BoardScreen& board) {
  return dynamic_cast<CardPopup*>(board.cachedPopup(kStakePopup));
}

CardPopup* choicePopup(BoardScreen& board) {
  return dynamic_cast<CardPopup*>(board.cachedPopup(kChoicePopup));
}

CardPopup* xetPopup(BoardScreen& board) {
  return dynamic_cast<CardPopup*>(board.cachedPopup(kXetPopup));
}

void showOptionMenu(BoardScreen& board) {
  FloatingPopup* menu = optionMenu(board);
  if (!menu) return;
  GameManager& manager = *GameManager::getInstance();
  const bool seated = board.isSeated();
  const bool boss = seatedBoss(board);
  const int tag = option_rules::menuTag(seated, boss);
  // Built once per state (a fresh menu has no items yet).
  if (menu->getItems().empty() || menu->getTag() != tag) {
    menu->setTag(tag);
    menu->clearItems();
    option_rules::MenuState state;
    state.arena = board.isBattle();
    state.seated = seated;
    state.boss = boss;
    state.game = board.gameId();
    state.roomLevel = manager.getRoomLevel();
    state.style = manager.getTableStyle();
    for (const auto& [text, code] : option_rules::menuItems(state)) menu->addItem(text, code);
    BoardScreen* screen = &board;
    // The handler holds the board by pointer and uses it at click time, so the board has to
    // outlive the menu's use of it.
    menu->setOnItemClicked([screen](int code) {
      onOption(*screen, code);
      return true;
    });
  }
  menu->show(board.getSettingsButton(), FloatingPopup::kBelow);
}

void onOption(BoardScreen& board, int code) {
  GameManager& manager = *GameManager::getInstance();
  namespace rules = option_rules;
  switch (code) {
    case rules::kGuide:
      board.jsonRequest(kGuideRequest, "gtype", board.gameId());
      return;
    case rules::kLeave:
    case rules::kStandUp:
      board.requestLeave(code);
      return;
    case rules::kStake: {
      // The stake cannot change during a hand. The toast comes before the boss test, so whoever
      // picks this option while playing sees it.
      if (board.isPlaying()) {
        board.popToast(entry::getString(kPlayingText), kToastSeconds);
        return;
      }
      if (!seatedBoss(board)) return;
      CardPopup* popup = stakePopup(board);
      if (!popup) return;
      BoardScreen* screen = &board;
      // The callback goes through requestSetBet instead of sending directly, because a hand may
      // start or the seat may change while the dialog is open.
      popup->setOnStake([screen](const std::string& text) { requestSetBet(*screen, text); });
      popup->showSetMoney(board.ownSeat()->getMoney());
      return;
    }
    case rules::kPlayerCount: {
      if (!seatedBoss(board)) return;
      // Uses the same cached dialog as the stake entry; showSetPlayerCount replaces its content.
      CardPopup* popup = stakePopup(board);
      if (!popup) return;
      BoardScreen* screen = &board;
      popup->setOnPlayerCount([screen](int count) {
        screen->gameAction(rules::kPlayerCount, "", "max", std::to_string(count));
      });
      popup->showSetPlayerCount();
      return;
    }
    case rules::kArenaJoin:
      // A full table is answered here with a toast, and no request is sent.
      if (board.seatedCount() >= board.getMaxPlayers()) {
        board.popToast(entry::getString(kFullText), kToastSeconds);
      } else {
        board.gameAction(rules::kArenaJoin);
      }
      return;
    case rules::kPassword: {
      BoardScreen* screen = &board;
      // The typed password goes to the server only: never into a log or the trace.
      board.showPasswordBox(
          [screen](const std::string& text, Popup* box) {
            screen->gameAction(rules::kPassword, "", "password", text);
            if (box) box->hide();
          },
          true);
      return;
    }
    case rules::kSettings:
      board.showSetting();
      return;
    case rules::kSitDown:
      board.join(manager.getGameId(), manager.getRoomId(), manager.getRoomLevel(),
                 manager.getBoardId(), manager.getRoomColumn(), -1, "");
      return;
    default:
      trace::emit("table", "option " + std::to_string(code) + " unknown");
      return;
  }
}

void requestSetBet(BoardScreen& board, const std::string& text) {
  // Repeats the tests made when the dialog was opened, as they may no longer hold when OK is
  // pressed.
  if (board.isPlaying()) {
    board.popToast(entry::getString(kPlayingText), kToastSeconds);
    return;
  }
  if (!seatedBoss(board)) return;
  long long amount = 0;
  // The limit is the money owned now, not the amount shown when the dialog opened. A refusal is
  // itself the id of the text to show.
  const int refusal = option_rules::checkStake(text, board.ownSeat()->getMoney(), amount);
  if (refusal != 0) {
    board.popToast(entry::getString(refusal), kToastSeconds);
    return;
  }
  // Sends the parsed number, not the typed text, so "007" goes out as "7".
  board.gameAction(option_rules::kStake, "", "bet", std::to_string(amount));
}

void showXet(BoardScreen& board) {
  CardPopup* popup = xetPopup(board);
  if (!popup) return;
  std::vector<engine::Ref<Packet>> players;
  for (const auto& [user, seat] : board.getNames()) {
    if (BoardScreen::isMe(user) || seat->getState() != kPlaying) continue;
    engine::Ref<Packet> info(seat->copy());  // autoreleased: retained
    if (!info) continue;
    // The name is the key of the board's map, so it is put into the copied packet for the row to
    // read.
    info->add("username", user);
    players.push_back(info);
  }
  BoardScreen* screen = &board;
  popup->showXet(std::move(players),
                 [screen](const std::string& user) { requestXet(*screen, user); });
}

void requestXet(BoardScreen& board, const std::string& user) {
  Player* target = board.getPlayer(user);
  // The pick may come late: the action may have left the menu, or the player may have gone or
  // finished the hand. The null test must precede getState.
  if (!board.hasMenu(kXet) || !target || target->getState() != kPlaying) return;
  board.gameAction(kXet, board.getRequireID(), "des", user);
  // Cleared only after the request is built, since that reads the require id first.
  board.clearMenu();
}

void showSendCard(BoardScreen& board, const std::string& choices, int cardKey) {
  int skipped = 0;
  const std::vector<option_rules::SendChoice> found =
      option_rules::sendChoices(choices, cardKey, skipped);
  // Only the number of skipped entries is traced, not their text. The dialog still opens with the
  // entries that remain, even if none do.
  if (skipped > 0) trace::emit("table", std::to_string(skipped) + " send-card entries skipped");
  CardPopup* popup = choicePopup(board);
  if (!popup) return;
  CardLayer* layer = board.getCardLayer();
  auto frameOf = [layer](int id) -> std::string {
    CardConfig* config = layer ? layer->findConfig(id) : nullptr;
    // An empty name stands for a card without a configuration, or for a board without a card
    // layer.
    return config ? config->name : "";
  };
  BoardScreen* screen = &board;
  popup->showSendCard(found, frameOf, [screen](const std::string& entry) {
    // Tested at click time, because the action may have left the menu while the dialog was
    // showing.
    if (screen->hasMenu(kSendCard)) {
      screen->gameAction(kSendCard, screen->getRequireID(), "choice", entry);
    }
  });
}

void showChoiceCard(BoardScreen& board, const std::vector<Card*>& cards) {
  CardPopup* popup = choicePopup(board);
  if (!popup) return;
  CardLayer* layer = board.getCardLayer();
  std::vector<std::pair<int, std::string>> shown;
  for (Card* card : cards) {
    if (!card) continue;
    CardConfig* config = layer ? layer->findConfig(card->getID()) : nullptr;
    // The id only finds the picture, while the key is what a pick sends back. A card without a
    // configuration keeps its place with an empty picture name.
    shown.emplace_back(card->getKey(), config ? config->name : "");
  }
  BoardScreen* screen = &board;
  popup->showChoiceCard(shown, [screen](int key) {
    screen->gameAction(kChoiceCard, screen->getRequireID(), "cards", std::to_string(key));
  });
}

}  // namespace table_options
