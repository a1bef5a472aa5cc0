/*
 * Draws an action button from a label, a tick, a light and a separator, built once by init and
 * kept hidden until show gives it a text and a code. The sign of the code decides between a plain
 * command and a toggle with a tick.
 */
#include "table/clock/bottom_menu.h"

#include <algorithm>

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "table/clock/clock_images.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"

using entry::scalef;
using namespace entry::ImageName;

BottomMenu* BottomMenu::create(float width, float height, float fontSize) {
  return engine::createAutoreleased<BottomMenu>(width, height, fontSize);
}

bool BottomMenu::init(float width, float height, float fontSize) {
  if (!NodeButton::init()) return false;
  setContentSize(engine::Size(width, height));
  if (fontSize > 0) {
    label_ = engine::Label::createWithTTF("", "fonts/RobotoSlab-Regular.ttf", fontSize);
    label_->setColor(engine::Color3::fromRgb(0xFAD149));
    label_->setPosition(width / 2, height / 2);
    addChild(label_, 10);
  }
  setHasEffect(true);
  setVisible(false);
  tick_ = addSprite(nullptr, IMG_TICK2, engine::Vec2(scalef(35), height / 2));
  tick_->setVisible(false);
  addChild(tick_, 8);
  light_ = addSprite(this, IMG_GAME_BG_BAN_LIGHT_NGAN, engine::Vec2(width / 2, scalef(14)));
  separator_ = addSprite(this, IMG_GAME_BG_BAN_DIEM_NGAN, engine::Vec2(width, height));
  separator_->setVisible(false);
  return true;
}

void BottomMenu::show(const std::string& text, int code) {
  text_ = text;
  setCode(code);
  const bool toggle = code < 0;
  tick_->setVisible(toggle);
  if (label_) {
    label_->setString(entry::convertToUpper(text));
    const float width = getContentSize().width;
    float x = width / 2;
    // Keeps the text clear of the tick by holding its left edge at 75 units or more. With a width
    // of 250 and a 200-unit label, the centre moves from 125 to 175.
    if (toggle) x = std::max(x, scalef(75) + label_->getContentSize().width / 2);
    label_->setPositionX(x);
  }
  setVisible(true);
}

// show leaves checked_ alone, so the tick keeps the last state set here.
void BottomMenu::setChecked(bool checked) {
  checked_ = checked;
  showImage(tick_, checked ? IMG_TICK2_OK : IMG_TICK2);
}
