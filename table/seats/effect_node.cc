#include "table/seats/effect_node.h"

#include "core/entry/scale.h"
#include "table/seats/seat_images.h"

EffectNode* EffectNode::create() {
  auto* node = new EffectNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool EffectNode::init() {
  if (!NodeButton::init()) return false;
  image_ = entry::ImageName::IMG_GAME_BG_THANG_THUA_STAR;
  maxR_ = entry::scalef(120);
  return true;
}

void EffectNode::reset() {}
void EffectNode::start(bool) {}
void EffectNode::showLight() {}
engine::Sprite* EffectNode::newSprite() {
  return nullptr;
}
void EffectNode::changeItemState(engine::Sprite*, bool) {}
