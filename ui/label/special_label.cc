/*
 * Keeps a row of nodes and places them side by side only when needed. Adding, changing, hiding or
 * removing a part just sets layoutDirty_; asking for the size or drawing then runs layout, which
 * moves the parts and stores the measured size. A part resized from outside goes unnoticed until
 * the flag is set again.
 */
#include "ui/label/special_label.h"

#include <algorithm>

#include "core/entry/scale.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

SpecialLabel* SpecialLabel::create() {
  return engine::createAutoreleased<SpecialLabel>();
}

bool SpecialLabel::init() {
  padding_ = entry::scalef(5);
  return true;
}

void SpecialLabel::addPart(engine::Node* part) {
  if (!part) return;
  // layout positions parts by their centres, so each needs a centre anchor.
  part->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(part);
  parts_.push_back(part);
  layoutDirty_ = true;
}

void SpecialLabel::addString(const std::string& text, const std::string& font, int colour,
                             float size) {
  engine::Label* label = engine::Label::createWithTTF(text, font, size);
  label->setColor(engine::Color3::fromRgb(static_cast<uint32_t>(colour)));
  addPart(label);
}

void SpecialLabel::addSprite(const std::string& image, float scale) {
  engine::Sprite* sprite = nullptr;
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(image))
    sprite = engine::Sprite::createWithSpriteFrameName(image);
  else
    sprite = engine::Sprite::create(image);
  if (!sprite) return;
  sprite->setScale(scale);
  addPart(sprite);
}

void SpecialLabel::addSpace(float width) {
  engine::Node* space = engine::Node::create();
  space->setContentSize(engine::Size(width, entry::scalef(10)));
  addPart(space);
}

engine::Node* SpecialLabel::getPart(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= parts_.size()) return nullptr;
  return parts_[static_cast<size_t>(index)];
}

void SpecialLabel::setString(const std::string& text, int index, int colour) {
  // A bad index, a sprite or a space all give null here.
  auto* label = dynamic_cast<engine::Label*>(getPart(index));
  if (!label) return;
  label->setString(text);
  if (colour != 1) label->setColor(engine::Color3::fromRgb(static_cast<uint32_t>(colour)));
  layoutDirty_ = true;
}

void SpecialLabel::setPartVisible(int index, bool visible) {
  if (engine::Node* part = getPart(index)) {
    part->setVisible(visible);
    layoutDirty_ = true;
  }
}

void SpecialLabel::removeAllParts() {
  for (engine::Node* part : parts_) {
    // A part already taken out of the tree by other code is only dropped from the list.
    if (part->getParent() == this) removeChild(part);
  }
  parts_.clear();
  layoutDirty_ = true;
}

void SpecialLabel::layout() const {
  if (!layoutDirty_) return;
  float x = 0;
  float height = 0;
  for (size_t i = 0; i < parts_.size(); ++i) {
    engine::Node* part = parts_[i];
    if (!part->isVisible()) continue;
    const engine::Size& size = part->getContentSize();
    float width = size.width * part->getScaleX();
    // Widths 20 and 30 with padding 5 give centres 10 and 40 and a total of 55. With the first
    // part hidden, the second starts at 5.
    if (i != 0) x += padding_;
    part->setPositionX(x + width / 2);
    x += width;
    height = std::max(height, size.height * part->getScaleY());
  }
  // The tallest visible part is known only after the first pass, so the heights are set in a
  // second one.
  for (engine::Node* part : parts_) part->setPositionY(height / 2);
  measured_ = engine::Size(x, height);
  layoutDirty_ = false;
}

const engine::Size& SpecialLabel::getContentSize() const {
  layout();
  return measured_;
}

void SpecialLabel::visit(engine::RenderContext& context,
                         const engine::AffineTransform& parentToWorld) {
  layout();
  Node::visit(context, parentToWorld);
}
