/*
 * Steps one card's motion and keeps its overlay and resettable state. Starting a glide, an action,
 * a delay or a pending show sets active_, and update returns at once while that flag is off. An
 * active step first runs down the delay, then shows a card waiting to appear, then steps the
 * actions and the glide, and clears active_ when both are done. Sprite::setPosition moves the card
 * within a glide, whereas Card::setPosition ends the glide.
 */
#include "table/cards/card.h"

#include <cmath>
#include <random>

#include "engine/actions/interval_actions.h"
#include "table/cards/action_set.h"
#include "table/cards/card_images.h"

namespace {

// The glide covers this fraction of the remaining distance per second of step (at most all).
constexpr float kGlideRate = 0.25f * 60;

}  // namespace

Card* Card::create() {
  return engine::createAutoreleased<Card>();
}

bool Card::init() {
  if (!Sprite::init()) return false;
  effect_ = false;
  active_ = false;
  // The set must exist before reset() below, which removes actions from it. The retain is paired
  // with the release in the destructor.
  actions_ = ActionSet::create(0);
  actions_->retain();
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  reset();
  return true;
}

int Card::randomTilt() {
  static std::minstd_rand generator{std::random_device{}()};
  // The cast comes before the subtraction because the generator's result is unsigned, and 0 - 8
  // would wrap.
  return static_cast<int>(generator() % 16) - 8;
}

Card::~Card() {
  if (actions_ != nullptr) actions_->release();
}

void Card::reset() {
  actions_->remove(kTagAll);
  delay_ = 0;
  showPending_ = false;
  setRotation(0);
  baseAngle_ = 0;
  moving_ = false;
  cache_.reset();
  setType(0);
  raised_ = false;
  setRotationY(0);
  setColor(engine::Color3::white());
  active_ = false;
  setOpacity(255);
  effect_ = false;
  old_ = false;
  key2_ = 0;
  key_ = 0;
}

engine::Color3 Card::getColorFor(int type) {
  switch (type) {
    case 1:
      return engine::Color3::fromRgb(COLOR_EAT);
    case 2:
      return engine::Color3::fromRgb(COLOR_SENT);
    case 4:
      return engine::Color3::fromRgb(COLOR_SUGGEST);
    default:
      return engine::Color3::fromRgb(COLOR_NORMAL);
  }
}

void Card::setType(int type) {
  type_ = type;
  if (type == 0) {
    if (overlay_ != nullptr && overlay_->isVisible()) overlay_->setVisible(false);
    return;
  }
  const engine::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
  if (overlay_ == nullptr) {
    overlay_ = engine::Sprite::createWithSpriteFrameName(entry::ImageName::IMG_EAT);
    if (overlay_ == nullptr) overlay_ = engine::Sprite::create();  // the sheet is not loaded
    addChild(overlay_);
  } else {
    overlay_->setVisible(true);
  }
  // Centred on each call, since a new sprite frame may have changed the card's size. The fade
  // starts again from zero even when the type is unchanged.
  overlay_->setPosition(centre);
  overlay_->stopAllActions();
  overlay_->setOpacity(0);
  overlay_->setColor(getColorFor(type));
  overlay_->runAction(engine::FadeIn::create(type == 3 ? 0.25f : 1.0f));
}

void Card::startMove(const engine::Vec2& target) {
  movePosition_ = getPosition();
  target_ = target;
  if (movePosition_.distance(target) > 1) {
    moving_ = true;
    active_ = true;
  } else {
    // If a glide was still running, the next update finds no distance left and ends it.
    movePosition_ = target;
    Sprite::setPosition(target);
  }
}

void Card::stand() {
  actions_->remove(kTagAll);
  target_ = getPosition();
  movePosition_ = target_;
  moving_ = false;
  active_ = false;
}

engine::Action* Card::addAction(engine::Action* action, int tag) {
  actions_->remove(tag);
  // A null action still clears the actions that share a bit with tag.
  if (action == nullptr) return nullptr;
  actions_->add(action);
  action->startWithTarget(this);
  action->setTag(tag);
  if (!actions_->empty()) active_ = true;
  return action;
}

void Card::update(float dt) {
  if (!active_) return;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
  }
  if (showPending_) {
    setVisible(true);
    showPending_ = false;
    // Returning here leaves the actions and the glide to start in the next step, with the card
    // already visible.
    return;
  }
  if (!actions_->empty()) actions_->step(dt);
  if (moving_) {
    const engine::Vec2 d = target_ - movePosition_;
    // With a step of 1/60 s f is 0.25, so 100 units left become 75, then 56.25. Such a glide only
    // approaches its target, so it snaps there once |dx| + |dy| is below 1.
    const float f = std::min(dt * kGlideRate, 1.0f);
    if (std::fabs(d.x) + std::fabs(d.y) < 1) {
      moving_ = false;
      movePosition_ = target_;
    } else {
      movePosition_ = movePosition_ + d * f;
    }
    Sprite::setPosition(movePosition_);
  }
  if (!moving_ && actions_->empty()) active_ = false;
}

void Card::setPosition(const engine::Vec2& position) {
  Sprite::setPosition(position);
  movePosition_ = position;
  target_ = position;
  moving_ = false;
}

Obj* Card::getCache() const {
  return cache_.get();
}

void Card::setCache(Obj* cache) {
  cache_ = cache;
}
