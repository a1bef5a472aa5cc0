#include "table/seats/player.h"

#include "core/message/packet.h"
#include "table/seats/seat_config.h"

Player* Player::create() {
  auto* player = new Player();
  if (!player->init()) {
    delete player;
    return nullptr;
  }
  player->autorelease();
  return player;
}

Player::~Player() = default;

void Player::reset() {}
void Player::setPosition(const engine::Vec2& position) {
  Node::setPosition(position);
}
bool Player::init(SeatConfig& record, engine::Node* table, bool readyMarks, const engine::Vec2&) {
  seatId_ = record.seatId;
  table_ = table;
  readyMarks_ = readyMarks;
  return true;
}
void Player::show(Packet*) {}
void Player::hide() {}
void Player::setState(int state) {
  state_ = state;
}
void Player::setName(const std::string&) {}
void Player::clearTip() {}
void Player::setMoney(long long money) {
  money_ = money;
}
void Player::modifyMoney(long long, float, bool, bool) {}
void Player::onAddMoney(MoneyFont*) {}
void Player::setSignal(int signal) {
  signal_ = signal;
}
void Player::setStar(int) {}
void Player::addEffect(engine::Node*) {}
void Player::hint(const std::string&) {}
engine::Node* Player::getHint() {
  return hint_;
}
bool Player::isLive() const {
  return false;
}
Packet* Player::copy() const {
  return createPacket(-1);
}
void Player::changeMode(bool arena) {
  arenaMode_ = arena;
}
void Player::changeZeroMode(bool) {}
void Player::changeArrow(bool, bool) {}
void Player::setupAlign(const engine::Vec2&, const engine::Vec2&) {}
void Player::createDealer(GameScreen*) {}
void Player::modifyDealer(bool) {}
bool Player::isMine() const {
  return false;
}
void Player::placeLabelsBelow() {}
void Player::removeEffect() {}
void Player::landLabel(MoneyFont*) {}
