/*
 * Builds a hidden badge with a red label over it, then shows or hides both by count.
 */
#include "ui/widgets/notify_number.h"

#include <string>

#include "core/entry/scale.h"
#include "ui/widgets/widget_images.h"

NotifyNumber* NotifyNumber::create() {
  return engine::createAutoreleased<NotifyNumber>();
}

bool NotifyNumber::init() {
  badge_ = engine::Sprite::create(entry::ImageName::IMG_NOTIFY);
  // An empty sprite replaces a missing picture, so the number still shows.
  if (!badge_) badge_ = engine::Sprite::create();
  badge_->setPosition(0, 0);
  addChild(badge_);
  label_ = engine::Label::createWithTTF("", "fonts/RobotoSlab-Regular.ttf", entry::scalef(20));
  label_->setColor(engine::Color3::fromRgb(0xFF0000));
  label_->setPosition(0, 0);
  addChild(label_);
  setVisible(false);
  return true;
}

void NotifyNumber::setNumber(int n) {
  if (n <= 0) {
    setVisible(false);
    return;
  }
  setVisible(true);
  // 9 shows as "9" and 10 as "*", so the text stays one character long.
  label_->setString(n < 10 ? std::to_string(n) : "*");
}
