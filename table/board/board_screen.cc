/*
 * Keeps the table screen alive between packets: it registers the live instance, drives the card
 * layer and the queued sounds each frame, and reacts to pause, resume, latency and clock ticks.
 * Pausing stamps the wall clock and resuming compares against it, so a long absence clears the
 * network queue. Identity questions go through GameManager, and being seated means that the own
 * user name is in names_, the map that the seat code fills and empties.
 */
#include "table/board/board_screen.h"

#include "ui/dialog/popup.h"

#include "core/data/clock.h"
#include "core/manager/game_manager.h"
#include "core/net/ping_network.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/platform/file_utils.h"
#include "table/board/board_images.h"
#include "table/board/resume_rule.h"
#include "table/board/sound_queue.h"
#include "table/cards/card_layer.h"
#include "ui/builders/image_lookup.h"
#include "ui/buttons/base_button.h"

namespace {

namespace img = entry::ImageName;

constexpr const char* kChipSound = "collect_chip";
constexpr const char* kAlertSound = "alert_time";
constexpr float kBlinkSeconds = 0.5f;
constexpr uint8_t kBlinkOpacity = 50;

// Not an owner: the constructor of the newest screen overwrites it, so it can already point to a
// newer screen while an older one is being destroyed.
BoardScreen* current = nullptr;

}  // namespace

BoardScreen::BoardScreen() {
  current = this;
}

BoardScreen::~BoardScreen() {
  // A later screen may have been made meanwhile; only this screen's own entry goes.
  if (current == this) current = nullptr;
}

BoardScreen* BoardScreen::create() {
  return GameScreen::make<BoardScreen>();
}

BoardScreen* BoardScreen::getInstance() {
  return current;
}

bool BoardScreen::init() {
  if (!GameScreen::init()) return false;
  const std::string chip = std::string(kChipSound) + ".ogg";
  if (engine::FileUtils::getInstance().isFileExist(chip)) {
    engine::Audio::getInstance().preloadEffect(chip);
  }
  return true;
}

int BoardScreen::gameId() const {
  GameManager* manager = GameManager::getInstance();
  // Without a manager the result is 0, which is also TLMN's id, so 0 does not mean "no game".
  return manager ? manager->getGameId() : 0;
}

int BoardScreen::realTimeNow() const {
  return entry::realTime();
}

void BoardScreen::onUpdate(float dt) {
  // The card layer goes first, so a sound it requests during its update is flushed in the same
  // frame.
  if (cardLayer_) cardLayer_->update(dt);
  sound_queue::flush();
}

void BoardScreen::onStart() {
  GameScreen::onStart();
}

void BoardScreen::onStop() {
  GameScreen::onStop();
  PingNetwork::getInstance().stop();
}

void BoardScreen::onPause() {
  GameScreen::onPause();
  pausedAt_ = realTimeNow();
}

void BoardScreen::onResume() {
  GameScreen::onResume();
  if (board_rule::awayTooLong(pausedAt_, realTimeNow())) {
    trace::emit("table", "away too long: the connection is dropped");
    if (SuperManager* manager = SuperManager::getInstance()) manager->clearQueue(true);
  }
}

void BoardScreen::onPingChanged(bool fine) {
  if (!latencyIcon_) return;
  showImage(latencyIcon_, fine ? img::IMG_GAME_BAOSONG1 : img::IMG_GAME_BAOSONG2);
  // A blink from an earlier report must end, and full opacity return, before a new one starts;
  // otherwise blinks would stack or a fine icon stay faded.
  latencyIcon_->stopAllActions();
  latencyIcon_->setOpacity(255);
  if (!fine) {
    latencyIcon_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(kBlinkSeconds, kBlinkOpacity),
                                 engine::FadeTo::create(kBlinkSeconds, 255))));
  }
}

void BoardScreen::onTimeTick(bool shown) {
  if (!isSeated() || gameId() == kXocDia || !clock_) return;
  Player* own = ownSeat();
  engine::Node* on = clock_->getParent();
  const bool onOwnSeat = own && on == own;
  // The cast also gives null for a clock without a parent. Such a clock, or one placed on
  // something other than a seat, counts as mine only while my own state is 2.
  const bool onNoSeat = dynamic_cast<Player*>(on) == nullptr;
  if (onOwnSeat || (onNoSeat && own && own->getState() == 2)) {
    requestSound(kAlertSound, "", false);
  }
}

void BoardScreen::requestSound(const std::string& name, const std::string& user, bool onlyMe) {
  sound_queue::request(name, onlyMe, isMe(user));
}

bool BoardScreen::isMe(const std::string& name) {
  GameManager* manager = GameManager::getInstance();
  return manager && !name.empty() && manager->isMe(name);
}

bool BoardScreen::isSeated() const {
  GameManager* manager = GameManager::getInstance();
  return manager && names_.count(manager->getUsername()) != 0;
}

void BoardScreen::setExpected(Player* player, std::vector<int> ids) {
  if (!player) return;
  // Keyed by slot, not by user, so the seat code erases the entry whenever a seat changes hands.
  expected_[player->getSlot()] = std::move(ids);
}

const std::vector<int>& BoardScreen::getExpected(Player* player) const {
  // The getter returns a reference, so the empty answer needs storage that outlives the call.
  static const std::vector<int> kNone;
  if (!player) return kNone;
  auto found = expected_.find(player->getSlot());
  return found == expected_.end() ? kNone : found->second;
}

void BoardScreen::globalClick(ITouchable* source) {
  GameScreen::globalClick(source);
}

void BoardScreen::delay(float seconds) {
  if (SuperManager* manager = SuperManager::getInstance()) manager->setDispatchDelay(seconds);
}
