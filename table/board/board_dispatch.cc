// The table's server commands: the preamble every packet passes, one row per command id, the
// tail of a handled command, the deal, the table reset and Poker's merged cards.
#include <algorithm>
#include <random>

#include "core/app/screen_registry.h"
#include "core/config/format_string.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/label.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "table/board/board_commands.h"
#include "table/board/board_screen.h"
#include "table/board/board_text.h"
#include "table/board/sound_queue.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_info.h"
#include "table/cards/card_layer.h"
#include "table/cards/center_card.h"
#include "ui/builders/node_builders.h"

namespace {

namespace cmd = board_cmd;

// Six sounds 0.11 s apart: at 0, 0.11, 0.22, 0.33, 0.44 and 0.55 s, with the sequence ending at
// 0.66 s.
constexpr int kDealTicks = 6;
constexpr float kDealTickSeconds = 0.11f;
constexpr int kPlayerCountText = 233;
constexpr float kResultSeconds = 4;
constexpr float kResultLift = 100;
constexpr int kVoiceCategories = 4;
constexpr int kFoldWinType = 2;
// The seat states set here are 0 (unready, fold, xet), 1 (ready) and this one, given to all seats
// at hand start.
constexpr int kPlaying = 2;
// The own hand's cards under which Mau Binh's three results stand: the middle card of the
// 3-card group and of each 5-card group.
constexpr size_t kResultCards[3] = {1, 5, 10};
// The groups lie at indices 0-2, 3-7 and 8-12, so a hand of this size keeps the largest index in
// kResultCards, 10, in range.
constexpr size_t kMauBinhHand = 13;
constexpr size_t kPokerHand = 2;

// Read twice per hand: onHandStart turns the own hand's swap on for these games, and onDeal plays
// the row of deal sounds for them.
bool swapsAtStart(int game) {
  return game == 0 || game == 1 || game == 2 || game == 3 || game == 7;
}

// The bounds are inclusive, so the result is 0 to 3. The generator is seeded once and shared
// without a lock, so calls must not overlap between threads.
int randomVoiceCategory() {
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, kVoiceCategories - 1)(random);
}

}  // namespace

// Returns true when the command was handled, false for a null packet or an id without a case.
// Cases that break go on to tail(); those that return true skip it, so no menu is shown and no
// sound queue is flushed for them. The preamble has already run either way, even for an unknown
// id.
bool BoardScreen::onPacket(Packet* packet) {
  if (!packet) return false;
  // Both references last to the end of the call, because a handler may let go of the packet or of
  // this screen, for instance by opening another one.
  engine::Ref<Packet> hold(packet);
  engine::Ref<BoardScreen> keep(this);
  // Preamble.
  const std::string name = packet->getString("username");
  // Null when the name is not at the table; the cases test it or pass it on as it is.
  Player* player = getPlayer(name);
  const int id = packet->getName();
  const std::string menu = packet->getString("menu");
  // expected_ lists, per slot, the commands that end the wait for that seat. One match empties the
  // whole list: if slot 2 waits for 7 or 96, a 7 hides the clock and a later 96 no longer matches.
  // The own menu goes here, before tail() may show a new one.
  if (player) {
    auto found = expected_.find(player->getSlot());
    if (found != expected_.end() &&
        std::find(found->second.begin(), found->second.end(), id) != found->second.end()) {
      found->second.clear();
      if (clock_) clock_->hide();
      if (isMe(name)) clearMenu();
    }
  }
  const std::string tip = packet->getString("tip");
  if (!tip.empty() && player) {
    player->setName(tip);
    player->hint(tip);
  }
  const std::string hintText = packet->getString("hint");
  if (!hintText.empty()) hint(hintText, player);
  const int game = gameId();
  // The hook sees the command first. When it returns true the switch is skipped but the tail still
  // runs; otherwise the command goes through the switch like that of another game.
  if (game == kXocDia &&
      callHookOr(BoardHooks::get().notifyCommand, "xoc dia command", false, *this, id, packet)) {
    return tail(id, packet, name, menu);
  }

  BoardHooks& hooks = BoardHooks::get();
  switch (id) {
    case cmd::kReady:
      requestSound("player_ready", "", false);
      if (player) player->setState(1);
      break;
    case cmd::kUnready:
      if (player) player->setState(0);
      break;
    case cmd::kStart:
      onHandStart();
      break;
    case cmd::kEndgame:
      callHook(hooks.onEndgame, "end of hand", *this, packet);
      // Undoes the opacity 0 that onHandStart gave the icon.
      if (bossIcon_) bossIcon_->setOpacity(255);
      playing_ = false;
      break;
    case cmd::kFire:
      fireCard(packet, player);
      delay(kPlayDelay);
      break;
    case cmd::kUnpick:
      if (player && isMe(name)) {
        CardGroup* hand = player->getCard();
        if (hand) {
          hand->clearPendingCard();
          hand->resetAllCard(true);
        }
      }
      break;
    case cmd::kJoin:
      onJoinBoard(packet);
      break;
    case cmd::kSeat:
      addPlayer(packet);
      break;
    case cmd::kTurn:
      onTurn(packet, player);
      break;
    case cmd::kMoney:
      callHookOr(hooks.onAddMoney, "money move", true, *this, packet);
      // Leaves without the tail, so a menu in this packet would not be shown.
      return true;
    case cmd::kFinish:
      callHook(hooks.onFinish, "results", *this, packet);
      break;
    case cmd::kLeave:
      onLeave(packet, player);
      break;
    case cmd::kBoss:
      changeBoss(player);
      break;
    case cmd::kSignal:
      if (player) player->setSignal(packet->getInt("signal", -1));
      break;
    case cmd::kIdle:
      break;
    case cmd::kFlip:
      if (player) {
        flipAllCard(player->getCard(), 0);
        // Set only when the packet carries it; the default of -1 would otherwise overwrite the
        // signal the seat has.
        if (packet->contain("signal")) player->setSignal(packet->getInt("signal", -1));
      }
      break;
    case cmd::kDeal:
      onDeal(packet, player);
      break;
    case cmd::kEat: {
      delay(kPlayDelay);
      requestSound("fly_card", "", false);
      Player* source = getPlayer(packet->getString("src"));
      if (player && source && player->getCard()) {
        // The cards come out of the source's hand, so both seats are needed. With the source gone
        // the move is traced and skipped, while the sort and the voice below still follow.
        player->getCard()->eatCard(packet->getString("cards"), source->getCard());
      } else if (player) {
        trace::emit("table", "eat from a seat not at the table: " + packet->getString("src"));
      }
      if (player && isMe(name) && packet->contain("sort") && ownHand_) {
        ownHand_->setSort(packet->getString("sort"));
      }
      if (player) callHook(hooks.playVoice, "voice", *this, player, randomVoiceCategory());
      break;
    }
    case cmd::kMeld:
      delay(kPlayDelay);
      requestSound("fire_card", "", false);
      if (player && player->getCard()) player->getCard()->downallPhom(packet->getString("cardset"));
      break;
    case cmd::kBoardChat:
    case cmd::kChat:
      // False from the hook ends the packet here without the tail; it still counts as handled.
      if (!callHookOr(hooks.onChat, "table chat", true, *this, packet)) return true;
      break;
    case cmd::kSendCard: {
      delay(kPlayDelay);
      requestSound("fly_card", "", false);
      // Runs before the target is looked up, so the sender's effects go even when the target is
      // not at the table.
      if (player && player->getCard()) player->getCard()->clearAllEffect();
      Player* target = getPlayer(packet->getString("des"));
      if (player && target && target->getCard()) {
        // The card list is "cardset"; "cards" names the card sent onto the target's sets.
        target->getCard()->sendCard(player->getCard(), packet->getString("cardset"),
                                    packet->getString("cards"));
      }
      break;
    }
    case cmd::kBoardToast:
      popToast(packet->getString("message"), kToastSeconds);
      return true;
    case cmd::kHold:
      break;
    case cmd::kKick:
      requestSound("player_kick", "", false);
      // The seat to empty is named by "des"; "username" is not used for it. kStandUp is the
      // reverse and removes the sender.
      removePlayer(packet->getString("des"));
      hideWaiting();
      break;
    case cmd::kSetBet:
      callHook(hooks.setBet, "stake", *this, packet->getInt64("bet"));
      requestSound("chip", "", false);
      break;
    case cmd::kMaxPlayer:
      onPlayerCount(packet);
      break;
    case cmd::kXet:
      if (Player* target = getPlayer(packet->getString("des"))) target->setState(0);
      return true;
    case cmd::kResult:
      onMauBinhResult(packet, player);
      break;
    case cmd::kBet:
      onBetByPlayer(packet, player);
      break;
    case cmd::kNothing67:
      break;
    case cmd::kStandUp:
      removePlayer(name);
      hideWaiting();
      break;
    case cmd::kDealer:
      setDealer(player);
      break;
    case cmd::kAct93:
    case cmd::kAct94:
    case cmd::kPreMenu:
    case cmd::kAct97:
    case cmd::kAct99:
      // These commands have no effect of their own beyond the delay; what they carry is the menu,
      // shown by tail(), where kPreMenu also sets the third argument of showMenu.
      delay(kPlayDelay);
      break;
    case cmd::kFold:
      if (player) player->setState(0);
      callHook(hooks.showTextOn, "result text", *this, player, tip, kFoldWinType);
      delay(kPlayDelay);
      requestSound("player_fold", "", false);
      break;
    case cmd::kCheck:
      requestSound("player_check", "", false);
      delay(kPlayDelay);
      break;
    case cmd::kAllIn:
      requestSound("allin", "", false);
      delay(kPlayDelay);
      break;
    case cmd::kResetTable:
      onResetTable(packet);
      break;
    case cmd::kInviteList:
      callHook(hooks.onInviteList, "invite list", *this, packet);
      break;
    case cmd::kGift:
      callHook(hooks.onGift, "gift", *this, packet);
      return true;
    case cmd::kArena:
      onArenaEntry(packet);
      return true;
    default:
      return false;
  }
  return tail(id, packet, name, menu);
}

// The last step of a handled command. The menu is shown only when the packet names the own player,
// since others' packets may carry one too. The flush comes last, after the case and the clean-up
// hook have had their chance to queue sounds.
bool BoardScreen::tail(int id, Packet* packet, const std::string& name, const std::string& menu) {
  if (!menu.empty() && isMe(name)) showMenu(menu, packet->getString("auto"), id == cmd::kPreMenu);
  if (gameId() == kXocDia) {
    callHook(BoardHooks::get().cleanCommand, "xoc dia clean-up", *this, id, packet);
  }
  sound_queue::flush();
  return true;
}

void BoardScreen::onJoinBoard(Packet* join) {
  // Code 0 means the join succeeded and the table is built from this same packet; another code
  // hands the packet to the join popup.
  if (join->getInt("code") == 0) {
    hideWaiting();
    initBoard(join);
    return;
  }
  PopupRegistry::getInstance().call(popup_name::kJoinBoard, *this, join);
}

// reset() comes first, so that the states, the swap and the flags set below belong to the new
// hand.
void BoardScreen::onHandStart() {
  reset();
  // The casts give the list one element type, which the three different pointers would not.
  for (engine::Node* node :
       {static_cast<engine::Node*>(arenaTitle_), static_cast<engine::Node*>(arenaLine_),
        static_cast<engine::Node*>(arenaCount_)}) {
    if (node) node->setVisible(false);
  }
  clearMenu();
  if (clock_) clock_->hide();
  playing_ = true;
  if (bossIcon_) bossIcon_->setOpacity(0);
  for (auto& [user, seated] : names_) seated->setState(kPlaying);
  const int game = gameId();
  if (game == kXocDia) callHook(BoardHooks::get().startAnimation, "xoc dia start", *this);
  if (swapsAtStart(game) && isSeated() && ownHand_) ownHand_->setSwap(true);
}

// Without a player who has a hand, the cards go to the centre. They are added before the merged
// cards are painted, so new centre cards are painted too. Otherwise they go to that player's hand,
// and the sort, the delay and the row of sounds apply to the own hand alone.
void BoardScreen::onDeal(Packet* packet, Player* player) {
  const std::string cardset = packet->getString("cardset");
  if (!player || !player->getCard()) {
    if (centerCard_) centerCard_->addCard(cardset);
    processMergeCard(packet->getString("mergcards"));
    return;
  }
  CardGroup* hand = player->getCard();
  std::vector<Card*> cards;
  cardLayer_->makeCard(parseCard(cardset), cards);
  // Read before addCard, so the choice of sound below rests on the state the hand had before these
  // cards came in.
  const bool swappable = hand->getSwap();
  const float length = hand->addCard(cards);
  if (!isMe(packet->getString("username"))) {
    requestSound("deal_card", "", false);
    return;
  }
  // Without a "sort" the hand is ordered as dealt.
  if (ownHand_) ownHand_->setSort(packet->contain("sort") ? packet->getString("sort") : cardset);
  delay(length);
  if (swappable && swapsAtStart(gameId())) {
    std::vector<engine::IntervalAction*> ticks;
    for (int i = 0; i < kDealTicks; ++i) {
      ticks.push_back(engine::CallFunc::create([] { sound_queue::request("deal_card"); }));
      ticks.push_back(engine::DelayTime::create(kDealTickSeconds));
    }
    cardLayer_->runAction(engine::Sequence::create(ticks));
  } else {
    requestSound("deal_card", "", false);
  }
}

// Clears what the last hand left while the players stay in names_ and keep their seats.
void BoardScreen::reset() {
  for (auto& [user, seated] : names_) seated->reset();
  if (centerCard_) centerCard_->reset();
  callHook(BoardHooks::get().resetPots, "pots reset", *this);
  if (gameId() == kXocDia) callHook(BoardHooks::get().resetXocDia, "xoc dia reset", *this);
}

// Paints the cards named in text white and the rest grey, in the own hand and in the centre. With
// 10 and 11 in hand, 12, 13 and 14 in the centre and a text naming 10, 12 and 13, cards 11 and 14
// turn grey. Nothing is painted unless the own hand has exactly two cards.
void BoardScreen::processMergeCard(const std::string& text) {
  if (!isSeated() || !ownHand_ || text.empty()) return;
  std::vector<Card*>& own = ownHand_->getCard(0);
  if (own.size() != kPokerHand) return;
  const std::vector<int> ids = CardGroup::toIntArray(text);
  auto paint = [&ids](Card* card) {
    const bool merged = std::find(ids.begin(), ids.end(), card->getID()) != ids.end();
    card->setColor(merged ? engine::Color3(255, 255, 255) : engine::Color3(128, 128, 128));
  };
  for (Card* card : own) paint(card);
  if (centerCard_) {
    for (Card* card : centerCard_->getCard(0)) paint(card);
  }
}

void BoardScreen::onMauBinhResult(Packet* packet, Player* player) {
  if (gameId() != kMauBinh || !player || !isMe(packet->getString("username")) || !ownHand_) {
    return;
  }
  const auto labels = board_text::parseMauBinhResult(packet->getString("result"));
  const std::vector<Card*>& own = ownHand_->getCard(0);
  // Must stay ahead of the indexing below, which reads up to own[10].
  if (!labels || own.size() != kMauBinhHand) return;
  // The three labels are made at the first result and reused by later ones.
  while (resultLabels_.size() < 3) {
    engine::Label* label = addLabel(this, engine::Vec2(), engine::Vec2(0.5f, 0.5f), "",
                                    "fonts/RobotoSlab-Regular.ttf", 0xFFFFFF, entry::scalef(32));
    label->setVisible(false);
    resultLabels_.push_back(label);
  }
  for (size_t i = 0; i < 3; ++i) {
    engine::Label* label = resultLabels_[i];
    label->setString((*labels)[i]);
    // Each label takes its x from the middle card of its group but its y from the hand, so the
    // three stand in one row even if a card is raised.
    label->setPosition(own[kResultCards[i]]->getPosition().x,
                       ownHand_->getPosition().y + entry::scalef(kResultLift));
    // Without this, the Hide of an earlier result would still be running: a second result 3 s
    // after the first would vanish after 1 s instead of 4.
    label->stopAllActions();
    label->setVisible(true);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(kResultSeconds),
                                              engine::Hide::create()));
  }
}

// With money 500 and nosub 0, the seat's bet is raised by 500 and modifyMoney gets -500. A nonzero
// nosub still shows the bet but leaves the player's money alone. The chip sound is requested even
// when the player is not at the table.
void BoardScreen::onBetByPlayer(Packet* packet, Player* player) {
  const long long money = packet->getInt64("money");
  if (money == 0) return;
  if (player) callHook(BoardHooks::get().addSeatBet, "seat bet", *this, player, money);
  requestSound("chip", "", false);
  if (player && packet->getInt("nosub") == 0) player->modifyMoney(-money, 0, true, false);
}

void BoardScreen::onPlayerCount(Packet* packet) {
  if (packet->getInt("code") != 0) {
    popToast(packet->getString("message"), kToastSeconds);
    return;
  }
  const int count = packet->getInt("max");
  // The count must lie between 1 and the number of seats: at a table with 4 seats, 5 or 0 is
  // traced and the old maximum stays.
  if (count < 1 || count > static_cast<int>(seats_.size())) {
    trace::emit("table", "player count " + std::to_string(count) + " does not fit the table");
    return;
  }
  maxPlayers_ = count;
  updateArrow();
  popToast(formatString(kPlayerCountText, count), kToastSeconds);
}

// The two flags are independent, and the cards cleared are those of the seats, not of the centre.
// The choice dialog is hidden whatever the flags say.
void BoardScreen::onResetTable(Packet* packet) {
  if (packet->getInt("resettip") != 0) {
    for (auto& [user, seated] : names_) seated->clearTip();
  }
  if (packet->getInt("clearcards") != 0) {
    for (auto& [user, seated] : names_) {
      if (seated->getCard()) seated->getCard()->reset();
    }
  }
  callHook(BoardHooks::get().hideChoice, "choice dialog", *this);
}

void BoardScreen::onArenaEntry(Packet* packet) {
  if (!leaveArena_) return;
  // Cleared before the screen opens, so one request to leave opens the arena once; a further arena
  // packet does nothing until the flag is set again.
  leaveArena_ = false;
  ScreenFactory::getInstance().open(screen_name::kArena, TransType::Fade, packet);
}
