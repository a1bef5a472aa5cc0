/*
 * Plays a star burst and a turning light. start takes its sprites from newSprite, which reuses
 * spare ones, and gives each a random distance, direction and size; changeItemState keeps such a
 * sprite in just one of the two lists. Stars stay in the active list after they have faded, until
 * reset makes them spare.
 */
#include "table/seats/effect_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/entry/scale.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "table/common/table_random.h"
#include "table/seats/seat_images.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"

using entry::scalef;

EffectNode* EffectNode::create() {
  return engine::createAutoreleased<EffectNode>();
}

bool EffectNode::init() {
  if (!NodeButton::init()) return false;
  image_ = entry::ImageName::IMG_GAME_BG_THANG_THUA_STAR;
  maxR_ = scalef(120);
  return true;
}

void EffectNode::reset() {
  while (!active_.empty()) changeItemState(active_[active_.size() - 1], false);
}

engine::Sprite* EffectNode::newSprite() {
  engine::Sprite* sprite = nullptr;
  if (!spare_.empty()) {
    sprite = spare_[spare_.size() - 1];
    showImageFileFirst(sprite, image_);
  } else {
    sprite = engine::Sprite::create();
    showImageFileFirst(sprite, image_);
    addChild(sprite);
  }
  changeItemState(sprite, true);
  return sprite;
}

void EffectNode::changeItemState(engine::Sprite* sprite, bool active) {
  if (!sprite) return;
  // Holds the sprite while it is in neither list, between the erase and the push.
  engine::Ref<engine::Sprite> keep(sprite);
  active_.erase(sprite);
  spare_.erase(sprite);
  (active ? active_ : spare_).push_back(sprite);
  sprite->stopAllActions();
  sprite->setVisible(false);
}

void EffectNode::start(bool resetFirst) {
  if (resetFirst) reset();
  const int n = std::max(0, maxItem_);
  std::vector<float> fractions;
  std::vector<int> angles;
  for (int k = 0; k < n; ++k) {
    // The square root spreads the stars evenly over the disc instead of crowding the centre: a
    // draw of 25 gives half the radius.
    fractions.push_back(std::sqrt(static_cast<float>(tableRandom(100)) * 0.01f));
    angles.push_back(k * 360 / n);
  }
  // Largest first, so back() hands out the shortest distance first. As k counts down, the nearest
  // star waits longest: 24 * 0.015 = 0.36 s with the default values.
  std::sort(fractions.begin(), fractions.end(), std::greater<float>());
  for (int k = n - 1; k >= 0; --k) {
    engine::Sprite* sprite = newSprite();
    const float r = fractions.back() * maxR_;
    fractions.pop_back();
    const size_t pick = static_cast<size_t>(tableRandom(static_cast<int>(angles.size())));
    const float a = static_cast<float>(angles[pick]) * std::numbers::pi_v<float> / 180;
    // Taking the angle out gives each star of a burst its own direction.
    angles.erase(angles.begin() + static_cast<std::ptrdiff_t>(pick));
    const float delay = static_cast<float>(k) * deltaTime_;
    // Farther stars fly longer, but none for less than 0.6 s; the test avoids dividing by a radius
    // of 0.
    const float t = std::max(maxR_ > 0 ? r / maxR_ : 0, 0.6f);
    sprite->setOpacity(0);
    sprite->setPosition(0, 0);
    sprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                 engine::Ease::circleOut(engine::MoveTo::create(
                                     t, engine::Vec2(r * std::cos(a), r * std::sin(a)))),
                                 engine::MoveBy::create(1.75f, engine::Vec2(0, -scalef(60)))));
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeIn::create(0.25f),
        engine::DelayTime::create(t), engine::FadeOut::create(1.75f), engine::Hide::create()));
    sprite->setScale(0.5f + 0.05f * static_cast<float>(tableRandom(10)));
  }
}

void EffectNode::showLight() {
  if (!light_) {
    light_ = addSprite(nullptr, entry::ImageName::IMG_GAME_BG_THANG_THUA_GOLD,
                       engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(light_, -1);
  }
  light_->setOpacity(0);
  light_->setVisible(true);
  // The turn lasts 4 s and so runs on after the light is hidden; stopping it keeps a repeated call
  // from adding a second turn and fade.
  light_->stopAllActions();
  light_->runAction(engine::RotateBy::create(4.0f, 720));
  light_->runAction(
      engine::Sequence::create(engine::FadeIn::create(0.3f), engine::DelayTime::create(1.2f),
                               engine::FadeOut::create(0.3f), engine::Hide::create()));
}
