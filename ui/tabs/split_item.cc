/*
 * Keeps a tab's content and light in place as its size changes, and passes focus changes on to a
 * function set from outside. Both setContent and setContentSize end in place(), which centres the
 * content and puts the light near the top edge.
 */
#include "ui/tabs/split_item.h"

#include <algorithm>

#include "core/entry/scale.h"
#include "ui/widgets/notify_number.h"

SplitItem* SplitItem::create() {
  return engine::createAutoreleased<SplitItem>();
}

void SplitItem::onFocusChanged(bool focused) {
  // Stored before the function runs, so isFocused() and setLight() already see the new state
  // inside it.
  focused_ = focused;
  if (onFocus_) {
    auto function = onFocus_;  // the function may replace itself
    function(focused);
  }
  if (light_) light_->setVisible(focused);
}

void SplitItem::setContentSize(const engine::Size& size) {
  NodeButton::setContentSize(size);
  place();
}

void SplitItem::place() {
  const engine::Size& size = getContentSize();
  if (content_) content_->setPosition(size.width / 2, size.height / 2 + contentOffsetY_);
  if (light_) light_->setPosition(size.width / 2, size.height - entry::scalef(15));
}

void SplitItem::setContent(engine::Node* content, float offsetY) {
  if (content_ && content_ != content) removeChild(content_);
  content_ = content;
  contentOffsetY_ = offsetY;
  if (content && content->getParent() != this) addChild(content);
  // With scalef taken as 1:1, content 230 wide gives a 290 wide tab and content 150 wide gives
  // 250. The bar is not told, so the caller must mark its layout dirty.
  if (fitWidth_ && content) {
    const float width =
        std::max(entry::scalef(250), content->getContentSize().width + entry::scalef(60));
    setContentSize(engine::Size(width, getContentSize().height));
  } else {
    place();
  }
}

void SplitItem::setLight(engine::Sprite* light) {
  if (light_ && light_ != light) removeChild(light_);
  light_ = light;
  if (light == nullptr) return;
  if (light->getParent() != this) addChild(light);
  light->setVisible(focused_);
  place();
}

void SplitItem::setNumber(int number) {
  if (badge_ == nullptr) {
    badge_ = NotifyNumber::create();
    const engine::Size& size = getContentSize();
    const float contentWidth = content_ ? content_->getContentSize().width : 0;
    // Worked out only when the badge is made, so the tab's size and content should be set before
    // the first number.
    badge_->setPosition(size.width / 2 + contentWidth / 2 + entry::scalef(20), size.height / 2);
    addChild(badge_);
  }
  badge_->setNumber(number);
}
