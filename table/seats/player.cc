/*
 * Runs one place at the table as it goes from free to taken and back. init builds the parts, and
 * show fills them from a record after emptying the seat through hide; prepareQuit reaches the same
 * hide after a fade. Money changes go through modifyMoney, which updates the figure and sends up a
 * label that onAddMoney launches and landLabel removes. The signal sprite uses the single effect
 * slot of addEffect, so any new effect replaces it. An empty userName_ marks a seat without a
 * player.
 */
#include "table/seats/player.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/data/base64.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/text/money_format.h"
#include "core/text/trim_label.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/dump.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "table/cards/card_group.h"
#include "table/cards/card_info.h"
#include "table/common/nine_slice.h"
#include "table/common/table_random.h"
#include "table/seats/effect_node.h"
#include "table/seats/seat_config.h"
#include "table/seats/seat_hooks.h"
#include "table/seats/seat_images.h"
#include "table/seats/seat_rules.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/base_button.h"
#include "ui/label/font_manager.h"
#include "ui/picture/avatar.h"

using entry::scalef;
using namespace entry::ImageName;

namespace {

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
constexpr int kXocDia = 12;
// On the table the labels in flight lie above the effect node, and that above the seat's effect:
// 128, 100, 10.
constexpr int kFlyingZ = 128;
constexpr int kEffectZ = 10;
constexpr int kEffectNodeZ = 100;
// Marks the leaving fade so that it can be stopped without touching the seat's other actions, such
// as a delayed money label.
constexpr int kQuitTag = 0x5EA7;

int currentGame() {
  return GameManager::getInstance()->getGameId();
}

BaseButton* createButton(const std::string& image) {
  return BaseButton::create(image, isCachedFrame(image));
}

const ButtonInterface::Effect kNoEffect = [](engine::Node*) {};

}  // namespace

Player* Player::create() {
  return engine::createAutoreleased<Player>();
}

Player* Player::create(SeatConfig& record, engine::Node* table, bool readyMarks,
                       const engine::Vec2& tableCentre) {
  return engine::createAutoreleased<Player>(record, table, readyMarks, tableCentre);
}

Player::~Player() {
  // Labels still in flight must not land on a seat that is gone.
  for (MoneyFont* label : flying_.raw()) {
    if (engine::Node* carrier = label->getParent()) carrier->stopAllActions();
  }
}

// Fails only when the button's own init does. Without a table the seat is still built, but the
// plus button and effect node are held by their references alone, and effects and flying labels
// are skipped.
bool Player::init(SeatConfig& record, engine::Node* table, bool readyMarks,
                  const engine::Vec2& tableCentre) {
  if (!NodeButton::init()) return false;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  table_ = table;
  seatId_ = record.seatId;
  const bool xocDia = currentGame() == kXocDia;

  const float size = scalef(xocDia ? 120 : 135);
  avatar_ = Avatar::create(size, IMG_GAME_BG_AVATA_NOMAL_BONGDOI, 0);
  // The seat takes the avatar's size; label, star and hint places are worked out from it, so it
  // has to be set before them.
  setContentSize(avatar_->getContentSize());
  avatar_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(avatar_);
  char name[32];
  std::snprintf(name, sizeof name, "PLAYER %d", seatId_);
  fontSize_ = scalef(xocDia ? 25 : 27);
  nameLabel_ = engine::Label::createWithTTF(name, kFont, fontSize_);
  addChild(nameLabel_);
  moneyLabel_ = engine::Label::createWithTTF("$1000", kFont, scalef(25));
  moneyLabel_->setColor(engine::Color3::fromRgb(0xFFFF00));
  addChild(moneyLabel_);

  plusButton_ = createButton(IMG_GAME_BG_ADD_SIT);
  plusButton_->setPosition(tableCentre + record.position + record.plusOffset);
  if (table_) table_->addChild(plusButton_.get(), 10);
  const engine::Size& plusSize = plusButton_->getContentSize();
  arrow_ = addSprite(plusButton_.get(), IMG_GAME_ICON_ADD,
                     engine::Vec2(plusSize.width / 2, plusSize.height / 2));

  readyMark_ = addSprite(nullptr, IMG_READY, engine::Vec2());
  readyMark_->setVisible(false);
  addChild(readyMark_, 1);
  // Xoc Dia seats have no ready marks, whatever the caller asks for.
  readyMarks_ = readyMarks && !xocDia;

  setEffectDisable(kNoEffect);
  avatar_->setImage(IMG_GAME_BG_AVATA_ME);
  effectNode_ = EffectNode::create();
  if (table_) table_->addChild(effectNode_.get(), kEffectNodeZ);
  top_ = record.top;

  // In Xoc Dia avatarFrame_ stays null, which is why changeZeroMode tests it.
  if (!xocDia) {
    const engine::Size& box = avatar_->getContentSize();
    avatarFrame_ =
        addSprite(nullptr, IMG_GAME_BG_AVATA_NOMAL, engine::Vec2(box.width / 2, box.height / 2));
    avatar_->addChild(avatarFrame_, -1);
  }
  // Needs top_, the content size and both labels, so it comes last.
  placeLabelsBelow();
  return true;
}

void Player::setPosition(const engine::Vec2& position) {
  Node::setPosition(position);
  // The effect node is a child of the table and would not follow the seat by itself. It is null
  // until init has made it.
  if (effectNode_) effectNode_->setPosition(position);
}

bool Player::isMine() const {
  return !userName_.empty() && GameManager::getInstance()->isMe(userName_);
}

void Player::prepareQuit() {
  // A second call starts the fade again instead of running two.
  stopActionByTag(kQuitTag);
  engine::Action* quit = engine::Sequence::create(engine::FadeOut::create(0.5f),
                                                  engine::CallFunc::create([this] { hide(); }));
  quit->setTag(kQuitTag);
  runAction(quit);
}

void Player::show(Packet* record) {
  // A fade still running would end in hide() and empty the seat just filled.
  stopActionByTag(kQuitTag);
  hide();
  if (!record) return;
  // Set before the labels, because isMine() compares this name to decide whether money and name
  // may be seen in arena mode.
  userName_ = record->getString("username");
  displayName_ = seat::displayName(*record);
  const std::string fullname = record->getString("fullname");
  if (!fullname.empty() && !seat::decodeFullname(fullname)) {
    trace::emit("seat", "fullname of " + userName_ + " is not base64 of a name; username shown");
  }
  setMoney(record->getInt64("money"));
  avatar_->setVisible(true);
  nameLabel_->setVisible(true);
  moneyLabel_->setVisible(isMine() || !arenaMode_);
  plusButton_->setVisible(false);

  // Comes before setState, which uses the boss flag for the ready mark and the opacity.
  isBoss_ = record->getInt("isboss") != 0;
  setName(displayName_);
  setState(record->getInt("state"));

  if (hand_) {
    hand_->reset();
    hand_->setNeedSet(true);
    const std::string cardset = record->getString("cardset");
    std::vector<Card*> cards;
    hand_->makeCard(parseCard(cardset), cards);
    hand_->addCard(cards);
    hand_->setNeedSet(false);
    if (seatId_ == 0) hand_->setSort(cardset);
  }

  // A record without a signal has none (0 would raise the Xam notice).
  setSignal(record->contain("signal") ? record->getInt("signal") : -1);
  if (pot_) SeatHooks::get().setPotBet(pot_, record->getInt64("selfbet"));

  avatar_->setOpacity(255);
  // Measured after setName, since the mark's place depends on the width of the trimmed name.
  const float nameWidth = nameLabel_->getContentSize().width;
  readyMark_->setPosition(seat::readyMarkX(nameLabel_->getPositionX(), nameWidth,
                                           nameLabel_->getAnchorPoint().x, seatId_, scalef(20)),
                          nameLabel_->getPositionY());

  setStar(record->getInt("level"));
  // In arena mode the seat shows one of two stock pictures at random, and the player's own picture
  // and VIP level are not applied.
  if (arenaMode_) {
    avatar_->setImage(tableRandom(2) != 0 ? IMG_DAUTRUONG_AVATA2 : IMG_DAUTRUONG_AVATA1);
  } else {
    avatar_->download(record, IMG_HOME_BG_AVATA_COLOR);
    avatar_->setVip(seat::vipLevel(*record));
  }
  isDealer_ = record->getInt("isdealer") != 0;
  modifyDealer(isDealer_);
}

void Player::hide() {
  userName_.clear();
  setState(seat::kStateReady);
  avatar_->setVisible(false);
  nameLabel_->setVisible(false);
  moneyLabel_->setVisible(false);
  // A dealer's seat offers no plus button even when nobody sits there.
  plusButton_->setVisible(!dealerSprite_);
  reset();
  avatar_->stopAllActions();
  for (engine::Sprite* star : stars_) {
    if (star) star->setVisible(false);
  }
  // Has to follow setState above, which can switch the mark on because an emptied seat is given
  // the ready state.
  readyMark_->setVisible(false);
  modifyDealer(true);
}

void Player::reset() {
  if (hand_) hand_->reset();
  removeEffect();
  // Without this, setSignal would take the same signal in the next hand for a repeat and show
  // nothing.
  signal_ = -1;
  clearTip();
}

// The state is stored in arena mode too, so copy() passes it on, but the mark and opacity stay as
// they are.
void Player::setState(int state) {
  state_ = state;
  if (arenaMode_) return;
  if (readyMarks_) readyMark_->setVisible(state == seat::kStateReady && !isBoss_);
  setOpacity(seat::seatOpacity(state, isBoss_, static_cast<bool>(dealerSprite_)));
}

void Player::setName(const std::string& text) {
  std::string shown = text;
  // Hides only the display name of other players in arena mode; a different text set as a tip is
  // still shown.
  if (arenaMode_ && !isMine() && text == displayName_) shown.clear();
  nameLabel_->setString(shown);
  trim(nameLabel_, scalef(160));
  if (shortNameBg_ && shortNameBg_->isVisible()) {
    // The plate grows with the name but keeps a least width: a name 100 units wide gives 245, so
    // 275 is used, while 160 gives 305.
    shortNameBg_->setPreferredSize(engine::Size(
        std::max(scalef(275), nameLabel_->getContentSize().width + scalef(145)), scalef(82)));
  }
}

void Player::clearTip() {
  setName(displayName_);
}

void Player::setMoney(long long money) {
  money_ = money;
  moneyLabel_->setString(formatMoney(money, 9));
}

// The figure changes at once; the delay holds back only the label.
void Player::modifyMoney(long long delta, float delay, bool update, bool animate) {
  if (!isLive() || delta == 0) return;
  if (update) setMoney(seat::addMoney(money_, delta));
  if (!animate) return;
  auto fly = [this, delta] {
    onAddMoney(FontManager::getInstance().createMoney(delta, delta > 0 ? 5 : 4, ""));
  };
  if (delay > 0) {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(fly)));
  } else {
    fly();
  }
}

// Each label rides on a carrier node that makes the rise, so that a label moved up to keep its
// distance keeps that offset for the rest of its flight.
void Player::onAddMoney(MoneyFont* label) {
  if (!label || !table_) return;
  engine::Node* carrier = engine::Node::create();
  // The label starts 50 units below the seat's position and rises 150, so it ends 100 above it.
  carrier->setPosition(getPosition() + engine::Vec2(0, -scalef(50)));
  carrier->addChild(label);
  table_->addChild(carrier, kFlyingZ);
  carrier->runAction(engine::Sequence::create(
      engine::Ease::sineOut(engine::MoveBy::create(2.0f, engine::Vec2(0, scalef(150)))),
      engine::CallFunc::create([this, label] { landLabel(label); })));
  flying_.push_back(label);

  std::vector<float> ys;
  for (MoneyFont* flying : flying_.raw()) {
    // Carriers are at different heights, so labels are compared by their height on the table,
    // carrier plus own offset.
    ys.push_back(flying->getParent()->getPositionY() + flying->getPositionY());
  }
  seat::stackLabels(ys, scalef(45));
  for (size_t i = 0; i < ys.size(); ++i) {
    MoneyFont* flying = flying_[i];
    // Turns the height back into an offset on the carrier: a label wanted at 245 on a carrier at
    // 200 gets 45.
    flying->setPositionY(ys[i] - flying->getParent()->getPositionY());
  }
}

// flying_ still holds the label while its carrier goes, so the pointer is valid for the erase.
void Player::landLabel(MoneyFont* label) {
  if (engine::Node* carrier = label->getParent()) carrier->removeFromParent();
  flying_.erase(label);
}

bool Player::isLive() const {
  // show and hide switch the name label, so its visibility tells whether the seat is taken.
  return nameLabel_->isVisible() || static_cast<bool>(dealerSprite_);
}

void Player::setSignal(int signal) {
  // A repeated signal leaves the sprite alone instead of playing its entry again.
  if (signal == signal_) return;
  removeEffect();
  signal_ = signal;
  if (signal == -1) return;
  engine::Sprite* sprite = addSprite(nullptr, seat::signalImage(signal), engine::Vec2());
  addEffect(sprite);
  const engine::Vec2 offset = seat::signalOffset(seatId_);
  const engine::Vec2 from = hand_ ? hand_->getPosition() : getPosition();
  // Replaces the place addEffect has just given: a signal belongs at the hand, or at the seat if
  // there is no hand.
  sprite->setPosition(from + engine::Vec2(scalef(offset.x), scalef(offset.y)));
  sprite->setScale(1.5f);
  sprite->runAction(engine::Ease::backOut(engine::ScaleTo::create(0.5f, 1.0f)));
}

void Player::removeEffect() {
  if (!effect_) return;
  effect_->removeFromParent();
  effect_.reset();
}

// The old effect goes first, so a null node or a missing table leaves the seat with none.
void Player::addEffect(engine::Node* node) {
  removeEffect();
  if (!node || !table_) return;
  table_->addChild(node, kEffectZ);
  effect_ = node;
  const float lift = currentGame() == 1 && seatId_ == 1 ? scalef(25) : 0;
  node->setPosition(getPosition() + engine::Vec2(0, lift));
}

// The side is chosen from the seat's position at this moment, so the seat should be placed first.
// On a screen 1280 wide at scale 1, a seat beyond x = 645 has its stars 15 past its right edge,
// others 15 past the left.
void Player::setStar(int level) {
  starLevel_ = seat::starLevel(level);
  const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
  const engine::Size& size = getContentSize();
  const float x =
      getPositionX() > visibleWidth * 0.5f + scalef(5) ? size.width + scalef(15) : -scalef(15);
  // Stars are made on first need and then only hidden or shown. kMaxStars must not exceed the 5
  // slots of stars_.
  for (int i = 1; i <= seat::kMaxStars; ++i) {
    engine::Sprite*& star = stars_[i - 1];
    if (i > starLevel_) {
      if (star) star->setVisible(false);
      continue;
    }
    if (!star) {
      char frame[16];
      std::snprintf(frame, sizeof frame, "sao%d.png", i);
      star = addSprite(this, frame, engine::Vec2());
    }
    star->setPosition(seat::starPosition(i, starLevel_, size, x, scalef(20)));
    star->setVisible(true);
  }
}

void Player::hint(const std::string& text) {
  if (text.empty()) return;
  SeatHooks::get().appendHint(getHint(), text);
}

engine::Node* Player::getHint() {
  // Made once at the seat's place of that moment; if the hook returns null, the next call tries
  // again.
  if (!hint_ && table_) {
    hint_ = SeatHooks::get().createHint(
        this, table_, getPosition() + engine::Vec2(0, getContentSize().height * 0.5f));
  }
  return hint_.get();
}

Packet* Player::copy() const {
  Packet* record = createPacket(-1);
  record->add("username", userName_);
  // Encoded because show() expects this field in base64.
  record->add("fullname", entry::encodeBase64(displayName_));
  record->add("money", money_);
  record->add("signal", signal_);
  Packet* picture = avatar_->getPacket();
  // With no picture record the keys are still added, as empty texts. Boss flag, level, cards and
  // bet are not copied.
  record->add("reskey", picture ? picture->getString("reskey") : std::string());
  record->add("version", picture ? picture->getString("version") : std::string());
  record->add("state", state_);
  record->add("isdealer", isDealer_ ? 1 : 0);
  return record;
}

void Player::setupAlign(const engine::Vec2& position, const engine::Vec2& anchor) {
  nameLabel_->setAnchorPoint(anchor);
  nameLabel_->setPosition(position);
  moneyLabel_->setAnchorPoint(anchor);
  // The money sits one name font size below the name and shares its anchor, so both lines align
  // alike.
  moneyLabel_->setPosition(position - engine::Vec2(0, nameLabel_->getFontSize()));
}

void Player::placeLabelsBelow() {
  const engine::Size& size = getContentSize();
  const float font = nameLabel_->getFontSize();
  // Measured from the seat's centre; the next line moves it to the lower left corner. With height
  // 135 and font 27, the name lands at 175.5 for a top seat and at -13.5 otherwise, with the money
  // 27 lower.
  const float y = top_ ? size.height * 0.5f + 1.5f * font : -size.height * 0.5f - 0.5f * font;
  setupAlign(engine::Vec2(size.width * 0.5f, y + size.height * 0.5f), engine::Vec2(0.5f, 0.5f));
}

// Moves the labels only; names, money and pictures follow the new mode when they are next set.
void Player::changeMode(bool arena) {
  arenaMode_ = arena;
  placeLabelsBelow();
}

void Player::changeZeroMode(bool on) {
  if (avatarFrame_) showImage(avatarFrame_, on ? IMG_GAME_BG_AVATA_ME : IMG_GAME_BG_AVATA_NOMAL);
  if (!on) {
    if (shortNameBg_) shortNameBg_->setVisible(false);
    placeLabelsBelow();
    return;
  }
  // The plate is made once and then hidden and shown again.
  if (!shortNameBg_) {
    shortNameBg_ = createNineSlice(IMG_GAME_BG_AVATA_ME_NAME_NGANNHAT);
    shortNameBg_->setAnchorPoint(engine::Vec2(0, 0));
    shortNameBg_->setPosition(getContentSize().width - scalef(55), -scalef(4));
    addChild(shortNameBg_, -1);
  }
  shortNameBg_->setVisible(true);
  setupAlign(shortNameBg_->getPosition() + engine::Vec2(scalef(70), scalef(55)),
             engine::Vec2(0, 0.5f));
  // Sets the same text again so that setName fits the plate to it, which it does only while the
  // plate is visible.
  setName(nameLabel_->getString());
}

void Player::changeArrow(bool free, bool canSit) {
  if (dealerSprite_) return;
  // Ends an earlier bobbing before the arrow is placed, or its moves would shift the new position.
  arrow_->stopAllActions();
  showImage(arrow_, free ? IMG_GAME_ICON_SIT : IMG_GAME_ICON_ADD);
  const engine::Size& plusSize = plusButton_->getContentSize();
  const engine::Vec2 centre(plusSize.width / 2, plusSize.height / 2);
  const bool bob = free && canSit && !arenaMode_;
  // Starting 5 below the centre with a rise of 10, the arrow swings evenly between 5 below and 5
  // above. The two moves cancel out, so repeating them causes no drift.
  arrow_->setPosition(centre + engine::Vec2(0, bob ? -scalef(5) : 0));
  if (!bob) return;
  const float rise = scalef(10);
  arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::Ease::sineOut(engine::MoveBy::create(0.3f, engine::Vec2(0, rise))),
      engine::Ease::sineIn(engine::MoveBy::create(0.3f, engine::Vec2(0, -rise))))));
}

void Player::describe(std::string& out) const {
  engine::appendDumpField(out, "seat", std::to_string(seatId_));
  // A free seat gives its id alone.
  if (userName_.empty()) return;
  engine::appendDumpField(out, "user", engine::quoteDumpText(userName_));
  engine::appendDumpField(out, "money", std::to_string(money_));
}
