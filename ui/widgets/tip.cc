/*
 * Builds a background with a label over it, and setText fits the bubble to each new text.
 */
#include "ui/widgets/tip.h"

#include "core/entry/scale.h"
#include "ui/widgets/widget_images.h"

Tip* Tip::create() {
  return engine::createAutoreleased<Tip>();
}

bool Tip::init() {
  setCascadeOpacityEnabled(true);
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background_ =
      engine::NineSliceSprite::createWithSpriteFrameName(entry::ImageName::IMG_NAPTIEN_BG_NC);
  if (!background_) background_ = engine::NineSliceSprite::create();
  addChild(background_);
  label_ = engine::Label::createWithTTF("", "fonts/RobotoSlab-Regular.ttf", entry::scalef(20));
  label_->setColor(engine::Color3::fromRgb(0xFFFFFF));
  addChild(label_);
  return true;
}

void Tip::setText(const std::string& text) {
  // Returns before measuring, so the hidden tip keeps its previous text and size.
  if (text.empty()) {
    setVisible(false);
    return;
  }
  setVisible(true);
  label_->setString(text);
  const engine::Size& text_size = label_->getContentSize();
  entry::ScaledSize margin = entry::scalef(15, 8);
  // The margin is the total for both sides: a text 100 wide with a margin of 15 makes a bubble 115
  // wide, leaving 7.5 left and right of the centred label.
  engine::Size size(text_size.width + margin.width, text_size.height + margin.height);
  background_->setPreferredSize(size);
  setContentSize(size);
  background_->setPosition(size.width / 2, size.height / 2);
  label_->setPosition(size.width / 2, size.height / 2);
}
