/*
 * Creates labels and image sprites, sets them up completely and then attaches them to the parent.
 * Images go through showImage, whose result is ignored, so an unknown name still yields a
 * positioned node.
 */
#include "ui/builders/node_builders.h"

#include "core/text/tint.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "ui/builders/image_lookup.h"

engine::Label* addLabel(engine::Node* parent, engine::Vec2 position, engine::Vec2 anchor,
                        const std::string& text, const std::string& font, int colour, float size) {
  engine::Label* label =
      engine::Label::createWithTTF(text, font, size, engine::Size(),
                                   engine::TextHAlignment::kCenter, engine::TextVAlignment::kTop);
  elight(label, color(colour));
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  if (parent) parent->addChild(label);
  return label;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& image, engine::Vec2 position) {
  engine::Sprite* sprite = engine::Sprite::create();
  showImage(sprite, image);
  sprite->setPosition(position);
  if (parent) parent->addChild(sprite);
  return sprite;
}

engine::Sprite* addLine(engine::Vec2 position, float length, engine::Node* parent, bool horizontal,
                        const std::string& image) {
  engine::Sprite* line = engine::Sprite::create();
  showImage(line, image);
  line->setAnchorPoint(engine::Vec2(0, 0));
  line->setIgnoreAnchorPointForPosition(false);
  line->setPosition(position);
  float width = line->getContentSize().width;
  // The image's own width is the base of the stretch: a length of 300 from an image 20 wide gives
  // a scale of 15. A width of 0 skips the division.
  if (width > 0) line->setScaleX(length / width);
  // The stretch stays on the line's own x axis, so the length holds for an upright line too; the
  // turn pivots on the bottom-left anchor.
  if (!horizontal) line->setRotation(-90);
  if (parent) parent->addChild(line);
  return line;
}
