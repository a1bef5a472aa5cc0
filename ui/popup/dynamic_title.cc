/*
 * Builds a popup tab from a label and a light sprite. The focus callback only recolours the label
 * and toggles the light; placing both is left to setContentSize.
 */
#include "ui/popup/dynamic_title.h"

#include "core/entry/scale.h"
#include "engine/math/color.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "ui/builders/node_builders.h"
#include "ui/popup/popup_images.h"
#include "ui/tabs/tab_skin.h"

namespace {

constexpr int kFocused = 0xFFCC00;
constexpr int kUnfocused = 0xFFFFCC;

}  // namespace

DynamicTitle* DynamicTitle::create(const std::string& title, const engine::Size& size) {
  return engine::createAutoreleased<DynamicTitle>(title, size);
}

bool DynamicTitle::init(const std::string& title, const engine::Size& size) {
  if (!NodeButton::init()) return false;
  light_ = addSprite(this, entry::ImageName::IMG_THONGBAO_LIGHT, engine::Vec2());
  light_->setVisible(false);
  title_ = tabTitleLabel(title, 32, 0xFFFFFF);
  addChild(title_);
  // Comes after both children exist, since this call is what places them.
  setContentSize(size);
  return true;
}

void DynamicTitle::setContentSize(const engine::Size& size) {
  NodeButton::setContentSize(size);
  if (title_ == nullptr) return;  // during init
  // With a height of 80 and a scale factor of 1, the light goes to y 68 and the title to y 35.
  light_->setPosition(size.width / 2, size.height / 2 + entry::scalef(28));
  title_->setPosition(size.width / 2, size.height / 2 - entry::scalef(5));
}

void DynamicTitle::onFocusChanged(bool focused) {
  title_->setColor(engine::Color3::fromRgb(focused ? kFocused : kUnfocused));
  light_->setVisible(focused);
}
