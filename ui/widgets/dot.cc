/*
 * Builds a picture with a centred number on it and updates the number, its size and the visibility
 * together.
 */
#include "ui/widgets/dot.h"

#include "engine/resources/sprite_frame_cache.h"

Dot* Dot::create(const std::string& image, float fontSize, int colour) {
  return engine::createAutoreleased<Dot>(image, fontSize, colour);
}

bool Dot::init(const std::string& image, float fontSize, int colour) {
  bool shown = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(image)
                   ? initWithSpriteFrameName(image)
                   : initWithFile(image);
  // A missing picture is no failure, as a plain sprite can still carry the label.
  if (!shown && !Sprite::init()) return false;
  baseFontSize_ = fontSize;
  label_ = engine::Label::createWithTTF("10", "fonts/RobotoSlab-Regular.ttf", fontSize);
  label_->setColor(engine::Color3::fromRgb(static_cast<uint32_t>(colour)));
  const engine::Size& size = getContentSize();
  label_->setPosition(size.width / 2, size.height / 2);
  addChild(label_);
  return true;
}

void Dot::setValue(int v) {
  // Worked out from the base size each time, so it never shrinks twice: base 20 gives 14 at 100
  // and 20 again at 99.
  label_->setFontSize(v > 99 ? baseFontSize_ * 0.7f : baseFontSize_);
  label_->setString(std::to_string(v));
  setVisible(v > 0);
}
