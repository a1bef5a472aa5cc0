// Seats filled and emptied as users join, leave, stand up or are kicked; the boss mark and the
// dealer token; the own seat between standing and seated; leaving the table.
#include "core/app/screen_registry.h"
#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "screens/registry/screen_args.h"
#include "screens/registry/screen_factory.h"
#include "table/board/board_commands.h"
#include "table/board/board_images.h"
#include "table/board/board_screen.h"
#include "table/cards/card_group.h"
#include "table/clock/bottom_menu.h"
#include "table/common/nine_slice.h"
#include "table/seats/player_cooldown.h"
#include "table/seats/seat_images.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/base_button.h"

namespace {

constexpr int kFullText = 71;
constexpr int kArenaCountText = 26;
constexpr int kLeaveConfirmText = 256;
constexpr int kLeaveText = 234;
constexpr int kStandUpText = 235;
constexpr double kJoinSoundAfter = 2;
constexpr double kPlusCooldown = 3;
constexpr int kJoinVoice = 9;
constexpr int kPlaying = 2;
constexpr int kBossIconZ = 4;
constexpr int kOwnSeatSeatedZ = 32;
constexpr int kOwnSeatStandingZ = 10;
constexpr int kDealerSpeechZ = 128;
constexpr int kDealerSpeechColour = 0x6E4F1A;  // RGB 110, 79, 26
constexpr float kDealerSpeechGrow = 0.15f;
constexpr float kDealerSpeechSeconds = 3;

GameManager& manager() {
  return *GameManager::getInstance();
}

float s(float x) {
  return entry::scalef(x);
}

float visibleWidth() {
  return engine::Director::getInstance().getVisibleSize().width;
}

}  // namespace

Player* BoardScreen::getPlayer(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto found = names_.find(name);
  return found == names_.end() ? nullptr : found->second;
}

Player* BoardScreen::getSeat(int seatId) const {
  auto found = seats_.find(seatId);
  return found == seats_.end() ? nullptr : found->second.get();
}

// Searches names_ backwards, since that map is the only record used here of who sits where. The
// cost grows with the number of seated users.
std::string BoardScreen::userAt(const Player* seat) const {
  if (!seat) return "";
  for (const auto& [user, seated] : names_) {
    if (seated == seat) return user;
  }
  return "";
}

// Seats one user in three stages: choose the seat, undo name bindings that conflict with it, then
// bind the user and refresh what depends on the seating (boss, dealer, arrows, arena count). A
// repeated packet for a user already in that seat just shows it again.
void BoardScreen::addPlayer(Packet* packet) {
  const std::string user = packet->getString("username");
  if (user.empty()) {
    trace::emit("table", "seat record without a user ignored");
    return;
  }
  int seatId = packet->getInt("seat", -1);
  if (gameId() == kXocDia) {
    seatId = -1;
    if (packet->getInt("isboss") != 0) {
      seatId = kOwnSeat;
    } else {
      if (isMe(user)) seatId = askedSeat_;
      Player* asked = getSeat(seatId);
      if (seatId == kOwnSeat || !asked || asked->isLive()) {
        seatId = -1;
        for (auto& [id, seat] : seats_) {
          if (id != kOwnSeat && !seat->isLive()) {
            seatId = id;
            break;
          }
        }
      }
    }
  }
  // seatId is still -1 here when Xoc Dia found no free seat, or when another game's packet had no
  // "seat".
  Player* seat = getSeat(seatId);
  if (!seat) {
    trace::emit("table", "seat " + std::to_string(seatId) + " is not at this table");
    return;
  }
  // A user seated elsewhere moves: the old seat empties first.
  if (Player* before = getPlayer(user); before && before != seat) {
    names_.erase(user);
    expected_.erase(before->getSlot());
    before->hide();
  }
  // A user still seated here under another name gives the seat up.
  const std::string previous = userAt(seat);
  if (!previous.empty() && previous != user) {
    names_.erase(previous);
    expected_.erase(seat->getSlot());
  }
  if (isMe(user)) changePlayerState(true);
  seat->show(packet);
  // The binding must come before the steps below: changeBoss marks only players in names_, and the
  // arrows, voice line and arena count all read that map.
  names_[user] = seat;
  if (packet->getInt("isboss") != 0) changeBoss(seat);
  // 3. No join sounds for the players already at the table when I arrive.
  if (entry::currentTime() - setupTime_ > kJoinSoundAfter || isMe(user)) {
    requestSound("player_join", "", false);
  }
  // 4.
  if (packet->getInt("curdeal") != 0) setDealer(seat);
  updateArrow();
  // 5.
  if (seatedCount() > 1 && !playing_) {
    callHook(BoardHooks::get().playVoice, "voice", *this, seat, kJoinVoice);
  }
  // 6.
  if (battle_ && arenaCount_ && arenaCount_->isVisible()) {
    arenaCount_->setString(formatString(kArenaCountText, seatedCount(), maxPlayers_));
  }
}

// Unbinds the user first, then clears the seat, so seatedCount and updateArrow already see it as
// free. An unknown user changes nothing, which makes a repeated leave harmless. My own seat hides
// at once and my menu goes with it; another user's seat goes through prepareQuit.
void BoardScreen::removePlayer(const std::string& user) {
  Player* seat = getPlayer(user);
  if (!seat) return;
  if (gameId() == kXocDia) callHook(BoardHooks::get().onRemove, "xoc dia leave", *this, user);
  const bool wasBoss = seat->isBoss();
  names_.erase(user);
  expected_.erase(seat->getSlot());
  if (clock_ && clock_->getParent() == seat) clock_->hide();
  if (isMe(user)) {
    seat->hide();
    changePlayerState(false);
    clearMenu();
  } else {
    seat->prepareQuit();
  }
  if (wasBoss) changeBoss(nullptr);
  // The check above covers only a clock on the leaving seat; with fewer than two users left, the
  // clock hides wherever it is.
  if (seatedCount() < 2 && clock_) clock_->hide();
  callHook(BoardHooks::get().hideGiftLayer, "gift layer", *this, seat->getSlot());
  updateArrow();
}

// Makes one seated player the boss and unmarks the rest; null leaves the table without a boss. The
// arena has no boss mark, so there only the icon is removed.
void BoardScreen::changeBoss(Player* boss) {
  if (battle_) {
    if (bossIcon_) bossIcon_->removeFromParent();
    return;
  }
  for (auto& [user, seated] : names_) {
    seated->setBoss(seated == boss);
    seated->setState(seated->getState());
  }
  if (boss) boss->setState(1);
  // bossIcon_ holds its own reference, so the icon survives removal and can be added to the next
  // boss's seat.
  if (bossIcon_) bossIcon_->removeFromParent();
  if (!boss) return;
  if (gameId() == kXocDia) {
    if (boss->getSlot() == kOwnSeat) return;
    // The boss of Xoc Dia sits in the dealer's seat 0.
    engine::Ref<Packet> copy(boss->copy());  // autoreleased: retained, not adopted
    if (!copy) return;
    // Forcing "isboss" makes addPlayer choose seat 0. It calls changeBoss again, but that call
    // returns at the slot check above, so the recursion ends after one level. The copy has to be
    // taken before the old seat is hidden.
    copy->add("isboss", 1);
    names_.erase(userAt(boss));
    expected_.erase(boss->getSlot());
    boss->hide();
    addPlayer(copy.get());
    return;
  }
  if (!bossIcon_) return;
  const engine::Size size = boss->getContentSize();
  // Puts the icon on the seat's edge that faces the middle of the table: for a seat 100 wide, x is
  // 100 on the left half and 0 on the right. The 5 extra units make a centred seat count as left.
  const bool left = boss->getPosition().x < visibleWidth() / 2 + s(5);
  bossIcon_->setPosition(size.width / 2 + (left ? size.width / 2 : -size.width / 2),
                         size.height / 2);
  boss->addChild(bossIcon_.get(), kBossIconZ);
}

void BoardScreen::setDealer(Player* dealer) {
  if (!dealerToken_) return;
  if (!dealer) {
    dealerToken_->setVisible(false);
    return;
  }
  engine::Vec2 pot = dealer->getPosition();
  // The token stands by the player's pot, so the scaled pot offset of that seat's layout is added
  // to the seat position. With no matching layout the seat position itself is used.
  for (const SeatLayout& layout : layouts_) {
    if (layout.seat == dealer->getSlot()) {
      pot += engine::Vec2(s(layout.potOffset.x), s(layout.potOffset.y));
    }
  }
  // The token goes 60 outwards from the pot and 40 up. At scale 1 on a view 1280 wide, a pot at x
  // 900 is right of 640 and puts the token at 960; a pot at 300 puts it at 240.
  const bool right = pot.x > visibleWidth() / 2;
  dealerToken_->setPosition(pot + engine::Vec2(s(right ? 60 : -60), s(40)));
  dealerToken_->setVisible(true);
}

void BoardScreen::changePlayerState(bool seated) {
  const int game = gameId();
  if (ownHand_) {
    ownHand_->setTouchEnabled(seated && (game <= 3 || game == 6 || game == 7 || game == 11));
  }
  if (chatButton_) {
    const float y = (!seated || game == kXocDia) ? 45 : game == kMauBinh ? 240 : 210;
    chatButton_->setPosition(s(50), s(y));
  }
  if (game == kXocDia) return;
  placeOwnHand(seated);
  Player* own = ownSeat();
  if (!own) return;
  own->setLocalZOrder(seated ? kOwnSeatSeatedZ : kOwnSeatStandingZ);
  own->changeZeroMode(seated);
  if (seated) {
    // A seated me has a fixed place near the lower left corner; a standing me gives seat 0 back
    // its layout place, measured from the table centre.
    own->setPosition(s(100), s(75));
  } else {
    for (const SeatLayout& layout : layouts_) {
      if (layout.seat == kOwnSeat) {
        own->setPosition(centre_ + engine::Vec2(s(layout.position.x), s(layout.position.y)));
      }
    }
  }
}

// Tells each seat whether it is free and whether the table has room. Call it after any change to
// names_: with four of four seated, canSit turns false for every seat, not just the one filled.
void BoardScreen::updateArrow() {
  const bool canSit = seatedCount() != maxPlayers_;
  for (auto& [id, seat] : seats_) {
    seat->changeArrow(userAt(seat.get()).empty(), canSit);
  }
}

// In Xoc Dia seat 0 speaks through the dealer's bubble, another user's hint shows at their seat,
// and mine becomes a toast. In other games any given player shows the hint, and a toast is used
// only without one.
void BoardScreen::hint(const std::string& text, Player* player) {
  if (text.empty()) return;
  if (gameId() == kXocDia) {
    if (player && player->getSlot() == kOwnSeat) {
      showDealerSpeech(text);
    } else if (player && !isMe(userAt(player))) {
      player->hint(text);
    } else {
      popToast(text, kToastSeconds);
    }
    return;
  }
  if (player) {
    player->hint(text);
  } else {
    popToast(text, kToastSeconds);
  }
}

void BoardScreen::showDealerSpeech(const std::string& text) {
  Player* dealer = ownSeat();
  if (!dealer) return;
  if (!dealerSpeech_) {
    dealerSpeech_ = createNineSlice(entry::ImageName::IMG_STT_BG);
    dealerSpeech_->setAnchorPoint(engine::Vec2(0, 0.5f));
    addChild(dealerSpeech_, kDealerSpeechZ);
    dealerSpeechText_ = addLabel(dealerSpeech_, engine::Vec2(), engine::Vec2(0.5f, 0.5f), "",
                                 "fonts/RobotoSlab-Regular.ttf", kDealerSpeechColour, s(25));
  }
  dealerSpeechText_->setString(text);
  // The bubble follows the text's measured width, so the string must be set first: at scale 1, a
  // text 200 wide gives a bubble 260 wide.
  const engine::Size size(dealerSpeechText_->getContentSize().width + s(60), s(48));
  dealerSpeech_->setPreferredSize(size);
  dealerSpeechText_->setPosition(size.width / 2, size.height / 2);
  dealerSpeech_->setPosition(dealer->getPosition() + engine::Vec2(s(20), s(10)));
  // Without this, the Hide at the end of an earlier speech would cut the new one short.
  dealerSpeech_->stopAllActions();
  dealerSpeech_->setVisible(true);
  dealerSpeech_->setScale(0.5f);
  dealerSpeech_->runAction(engine::Sequence::create(
      engine::Ease::backOut(engine::ScaleTo::create(kDealerSpeechGrow, 1)),
      engine::DelayTime::create(kDealerSpeechSeconds), engine::Hide::create()));
}

void BoardScreen::onPlusClicked(ITouchable* source) {
  if (battle_ || !source) return;
  if (seatedCount() >= maxPlayers_) {
    popToast(entry::getString(kFullText), kToastSeconds);
    return;
  }
  GameManager& m = manager();
  if (!isSeated()) {
    // A plus button's code is its seat id. It is kept because in Xoc Dia addPlayer reads
    // askedSeat_ when my own seat record arrives.
    askedSeat_ = source->getCode();
    join(m.getGameId(), m.getRoomId(), m.getRoomLevel(), m.getBoardId(), m.getRoomColumn(),
         askedSeat_, "");
    showWaiting(kWaitingSeconds);
    return;
  }
  // Already seated, so the plus asks for the invite list instead, limited by the cooldown.
  if (checkPlayerCooldown(ownSeat(), kPlusCooldown)) gameAction(board_cmd::kInviteList);
}

void BoardScreen::onInfoClicked(ITouchable* source) {
  if (battle_ || !source) return;
  Player* seat = getSeat(source->getCode());
  if (seat && !userAt(seat).empty()) {
    callHook(BoardHooks::get().showGiftLayer, "gift layer", *this, seat->getSlot());
  }
}

// My own leave changes screens or sends the arena command and leaves the seats untouched; only
// another user's leave empties a seat here.
void BoardScreen::onLeave(Packet* packet, Player* player) {
  const std::string user = packet->getString("username");
  if (isMe(user)) {
    GameManager& m = manager();
    if (packet->getInt("isbattle") != 0) {
      leaveArena_ = true;
      gameAction(board_cmd::kArena);
      return;
    }
    gameAction(board_cmd::kLeaveToRooms);
    // The room list asks for the rooms again (command 10) and focuses the room just left.
    gotoListBoard(m.getGameId(), m.getRoomColumn(), m.getRoomId(), m.getRoomLevel());
    return;
  }
  requestSound("player_leave", "", false);
  removePlayer(user);
  hideWaiting();
}

void BoardScreen::requestLeave(int id) {
  Player* own = ownSeat();
  // Only a seated user whose own seat is in state 2 is asked first; otherwise the command goes out
  // at once.
  const bool playing = isSeated() && own && own->getState() == kPlaying;
  if (!playing) {
    showWaiting(kWaitingSeconds);
    gameAction(id);
    return;
  }
  const std::string text =
      formatString(kLeaveConfirmText, TextId{id == board_cmd::kLeave ? kLeaveText : kStandUpText});
  // The dialog belongs to this screen, so the screen outlives its answer.
  showConfirm(text, [this, id](int code) {
    if (code != kOkCode) return false;
    showWaiting(kWaitingSeconds);
    gameAction(id);
    return false;
  });
}

// Every path returns true. In the arena a press leaves only while the menu offers Leave, and
// otherwise does nothing. Elsewhere an open gift layer takes the press first, and the false
// fallback lets an unfilled hook fall through to leaving.
bool BoardScreen::back() {
  if (battle_) {
    if (hasMenu(board_cmd::kLeave)) {
      showWaiting(kWaitingSeconds);
      gameAction(board_cmd::kLeave);
      clearMenu();
    }
    return true;
  }
  if (callHookOr(BoardHooks::get().closeGiftLayer, "gift layer", false, *this)) return true;
  requestLeave(board_cmd::kLeave);
  return true;
}
