/*
 * Builds a tab button from a background, a title, separator marks and an optional tip, and
 * restyles it when focus changes. init creates the children without final positions, and
 * setContentSize then places them, also on later resizes. Focus handling reads the previous tab's
 * state to decide on the left mark.
 */
#include "ui/tabs/gold_tab_title.h"

#include <algorithm>

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "engine/math/color.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "ui/builders/node_builders.h"
#include "ui/tabs/tab_images.h"
#include "ui/tabs/tab_skin.h"
#include "ui/widgets/tip.h"

namespace {

using entry::scalef;
namespace images = entry::ImageName;

constexpr int kTitle = 0x3B2314;
constexpr int kFocusedTitle = 0x3C2415;
constexpr int kUnfocusedTitle = 0xFFFFCC;

}  // namespace

GoldTabTitle* GoldTabTitle::create(const std::string& title, const std::string& tip,
                                   bool rightMark) {
  return engine::createAutoreleased<GoldTabTitle>(title, tip, rightMark);
}

bool GoldTabTitle::init(const std::string& title, const std::string& tip, bool rightMark) {
  if (!NodeButton::init()) return false;
  setHasEffect(true);
  background_ = tabNineSlice(images::IMG_TAP_BUTTON1, engine::Rect());
  background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(background_, -1);
  title_ = engine::Label::createWithTTF(entry::convertToUpper(title),
                                        "fonts/RobotoSlab-Regular.ttf", scalef(30));
  title_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // This colour holds until the first onFocusChanged replaces it.
  title_->setColor(engine::Color3::fromRgb(kTitle));
  addChild(title_);
  if (!tip.empty()) {
    tip_ = Tip::create();
    tip_->setText(tip);
    tip_->setAnchorPoint(engine::Vec2(1, 0.5f));
    addChild(tip_, 1);
  }
  leftMark_ = addSprite(this, images::IMG_TAP_BUTTON3, engine::Vec2());
  if (rightMark) rightMark_ = addSprite(this, images::IMG_TAP_BUTTON3, engine::Vec2());
  // Has to follow the creation of the children, since this call places them. At scale 1 a title
  // 200 wide gives a tab of 300, and one of 100 gets the minimum of 250.
  setContentSize(engine::Size(std::max(scalef(250), title_->getContentSize().width + scalef(100)),
                              scalef(79)));
  return true;
}

void GoldTabTitle::setContentSize(const engine::Size& size) {
  NodeButton::setContentSize(size);
  // The title stands for all the required children: init creates them all before its own sizing
  // call, so once that call runs only the tip and right mark need null checks.
  if (title_ == nullptr) return;  // during init
  background_->setPreferredSize(size);
  background_->setPosition(size.width / 2, size.height / 2);
  title_->setPosition(size.width / 2, size.height / 2);
  if (tip_) tip_->setPosition(size.width, size.height);
  leftMark_->setPosition(scalef(6), size.height / 2);
  if (rightMark_) rightMark_->setPosition(size.width - scalef(6), size.height / 2);
}

void GoldTabTitle::onFocusChanged(bool focused) {
  focused_ = focused;
  // The focused tab is raised so that its background draws over neighbouring tabs at order 0.
  setLocalZOrder(focused ? 1 : 0);
  background_->setVisible(focused);
  title_->setColor(engine::Color3::fromRgb(focused ? kFocusedTitle : kUnfocusedTitle));
  // Reads the previous tab's focus as it is now and is not run again when that tab changes later,
  // so the previous tab has to be told of its change first. With tab 1 focused, tab 2 hides its
  // left mark.
  leftMark_->setVisible(!focused && !(prev_ && prev_->isFocused()));
  if (rightMark_) rightMark_->setVisible(!focused);
}
