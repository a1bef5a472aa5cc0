/*
 * Shows one text at a time in a banner that slides in from above the screen and out again.
 * Visibility doubles as the busy flag: show queues a text while the banner is visible, and
 * otherwise lays it out, sets the two end positions and calls run. When the slide is over, finish
 * hides the banner and passes the oldest queued text back to show.
 */
#include "lobby/notices/drop_down.h"

#include "core/entry/scale.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "lobby/notices/notice_icons.h"
#include "lobby/notices/notice_images.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/dialog/dialog_images.h"

namespace {

namespace img = entry::ImageName;

constexpr float kFontSize = 25;
constexpr float kEdge = 5;

}  // namespace

DropDown* DropDown::create() {
  return engine::createAutoreleased<DropDown>();
}

bool DropDown::init() {
  if (!NodeButton::init()) return false;
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background_ = engine::NineSliceSprite::create();
  setScale9Image(background_, img::IMG_DROPDOWN);
  addChild(background_);
  icon_ = addSprite(this, img::IMG_THONGBAO_DROPDOW_BG, engine::Vec2());
  label_ = engine::Label::createWithTTF("", kFont, entry::scalef(kFontSize));
  label_->setAnchorPoint(engine::Vec2(0, 0.5f));
  label_->setColor(engine::Color3::white());
  addChild(label_);
  setVisible(false);
  return true;
}

void DropDown::show(const std::string& text, int contentType) {
  using entry::scalef;
  if (isVisible()) {
    queue_.push(text, contentType);
    return;
  }
  const std::string icon = notices::getIcon(contentType);
  // The icon counts only if the type has one and its image could be shown; the wrap width,
  // alignment and layout all follow this result.
  const bool iconShown = !icon.empty() && showImage(icon_, icon);
  icon_->setVisible(iconShown);

  // Drops the wrap width of the previous text, so the new one is measured at its natural width.
  label_->setDimensions(engine::Size());
  label_->setString(text);
  const float wrap = scalef(notices::bannerWrapWidth(iconShown));
  // Only a text that is too wide gets a fixed width; height 0 lets the label grow by lines.
  if (label_->getContentSize().width > wrap) label_->setDimensions(engine::Size(wrap, 0));
  label_->setAlignment(iconShown ? engine::TextHAlignment::kLeft : engine::TextHAlignment::kCenter);
  const engine::Size textSize = label_->getContentSize();
  // The layout is in design units: the label is measured in screen units.
  const notices::BannerLayout layout =
      notices::layoutBanner(textSize.width / scalef(1), textSize.height / scalef(1), iconShown);
  size_ = engine::Size(scalef(layout.width), scalef(layout.height));
  setContentSize(size_);
  background_->setPreferredSize(size_);
  background_->setPosition(size_.width / 2, size_.height / 2);
  // The layout measures from the banner's centre but children are placed from its corner, hence
  // the added half size.
  label_->setPosition(size_.width / 2 + scalef(layout.labelX), size_.height / 2);
  icon_->setPosition(size_.width / 2 + scalef(layout.iconX), size_.height / 2);

  const engine::Size& visible = engine::Director::getInstance().getVisibleSize();
  // At the minimum height of 70 the centre rests 35 + 5 = 40 design units below the screen's top,
  // and hides 40 above it.
  shown_ = engine::Vec2(visible.width / 2, visible.height - size_.height / 2 - scalef(kEdge));
  hidden_ = engine::Vec2(visible.width / 2, visible.height + size_.height / 2 + scalef(kEdge));
  setPosition(hidden_);
  setVisible(true);
  run();
}

void DropDown::run() {
  // A repeated run would otherwise leave two sequences moving the banner, with the earlier one
  // calling finish too soon.
  stopAllActions();
  runAction(
      engine::Sequence::create(engine::Ease::sineOut(engine::MoveTo::create(kMoveSeconds, shown_)),
                               engine::DelayTime::create(kStaySeconds),
                               engine::Ease::sineIn(engine::MoveTo::create(kMoveSeconds, hidden_)),
                               engine::CallFunc::create([this] { finish(); })));
}

void DropDown::finish() {
  // Must come before show: while the banner is still visible, show would only put the text back in
  // the queue and nothing would run it.
  setVisible(false);
  if (auto next = queue_.pop()) show(next->text, next->contentType);
}
