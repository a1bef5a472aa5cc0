/*
 * Scrolls queued notices through a marquee label and shows a button beside those that have an
 * action. AdsQueue decides each step and next() carries it out on the nodes. Steps are asked for
 * at three moments: at the end of init, after a text is added, and when the label reports that its
 * text has scrolled out. The listener hears of each show and hide.
 */
#include "lobby/tickers/ads.h"

#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "engine/base/director.h"
#include "engine/scene/label.h"
#include "lobby/tickers/ticker_images.h"
#include "screens/game/game_screen.h"
#include "ui/builders/image_lookup.h"
#include "ui/buttons/base_button.h"
#include "ui/label/marquee_label.h"

namespace {

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";

}  // namespace

Ads* Ads::create() {
  return engine::createAutoreleased<Ads>();
}

bool Ads::init() {
  if (!TouchControl::init()) return false;
  const float width = engine::Director::getInstance().getVisibleSize().width;
  label_ = engine::Label::createWithTTF("", kFont, entry::scalef(kFontSize), engine::Size(),
                                        engine::TextHAlignment::kLeft);
  label_->setAnchorPoint(engine::Vec2(0, 0.5f));
  setupMarquee(label_, width, entry::scalef(kMarqueeStep), this);
  addChild(label_);

  const char* image = entry::ImageName::IMG_ADS_VIEW;
  view_ = BaseButton::create(image, isCachedFrame(image));
  view_->setAnchorPoint(engine::Vec2(1, 0.5f));
  view_->setPosition(width, 0);
  view_->setOnClick(this, -1);
  addTouchAndChild(view_, 1);
  setContentSize(engine::Size(width, view_->getContentSize().height));
  // Nothing is queued yet, so this step hides the new bar. No listener can be set at this point,
  // so none is told.
  next();
  return true;
}

void Ads::add(const std::string& text, int action) {
  if (!queue_.add(text, action)) return;
  // The show step in next() doesn't make the bar visible itself, so a hidden bar has to be shown
  // here. While a text is running, next() changes nothing and the new one waits.
  setVisible(true);
  next();
}

void Ads::next() {
  tickers::AdsQueue::Result result = queue_.next();
  switch (result.step) {
    case tickers::AdsQueue::Step::kNone:
      return;
    case tickers::AdsQueue::Step::kHide:
      setVisible(false);
      if (listener_) listener_->onAdsChanged(false);
      return;
    case tickers::AdsQueue::Step::kShow:
      label_->setString(result.item.text);
      // The code set below is the notice's action, which globalClick passes on; a negative one
      // hides the button.
      view_->setVisible(result.item.action >= 0);
      view_->setCode(result.item.action);
      if (listener_) listener_->onAdsChanged(true);
      return;
  }
}

void Ads::onFinish() {
  // When finish() returns false the last text gets its second run, so the label and button are
  // left as they are.
  if (queue_.finish()) next();
}

void Ads::globalClick(ITouchable* source) {
  if (source != view_ || view_->getCode() < 0) return;
  // Without a current game screen the tap does nothing.
  if (auto* screen = GameManager::getInstance()->getScreen<GameScreen*>()) {
    screen->onNotifyClicked(view_->getCode());
  }
}
