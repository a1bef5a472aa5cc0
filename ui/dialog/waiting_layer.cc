/*
 * Shows a spinner over a node or in the middle of the view until it is hidden or a timeout runs
 * out. A caller shows the layer first and then sets the location, since a hidden layer ignores the
 * placement. The timeout hides the layer and, if the location call asked for it, clears the
 * manager's queue.
 */
#include "ui/dialog/waiting_layer.h"

#include "core/manager/super_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/sprite.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/visible_area.h"
#include "ui/dialog/dialog_images.h"
#include "ui/screen/base_screen.h"

namespace img = entry::ImageName;

WaitingLayer* WaitingLayer::create(BaseScreen* screen) {
  return engine::createAutoreleased<WaitingLayer>(screen);
}

bool WaitingLayer::init(BaseScreen* screen) {
  if (!BasePopup::init()) return false;
  // Held as the base type that show compares with the manager's current screen; null turns that
  // check off.
  screen_ = static_cast<const AbstractScreen*>(screen);
  setHideDelay(kHideDelay);
  small_ = addSprite(this, img::IMG_SPLASH_LOADDING_SMALL, engine::Vec2());
  large_ = addSprite(this, img::IMG_SPLASH_LOADDING, engine::Vec2());
  small_->setVisible(false);
  large_->setVisible(false);
  return true;
}

void WaitingLayer::show(float seconds) {
  SuperManager* manager = SuperManager::getInstance();
  const AbstractScreen* current = manager ? manager->getScreen() : nullptr;
  if (screen_ && screen_ != current) return;
  timeout_ = seconds;
  // A layer already open gets its wait renewed here; a fresh show starts it in preShow, so
  // timeout_ is set before either.
  if (isShowing()) startTimeout();
  BasePopup::show();
}

void WaitingLayer::showWaiting() {
  show(kWaitingSeconds);
  setLocation(nullptr, true);
}

void WaitingLayer::setLocation(engine::Node* node, bool clearQueue) {
  clearQueueOnTimeout_ = clearQueue;
  // A hidden layer has no placement: taking one now (a refused show) would keep the next
  // show's spinner at this call's place.
  if (!isShowing()) return;
  Placement placement = node ? kOverNode : kCentred;
  // Asking for the same kind of placement again leaves the running spinner alone, though the queue
  // flag above has been updated.
  if (placement == placement_) return;
  placement_ = placement;
  anchor_ = node;
  if (node) {
    engine::Size size = node->getContentSize();
    position_ = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  } else {
    position_ = visibleCentre();
  }
  showSpinner();
}

void WaitingLayer::showSpinner() {
  // Both are stopped so that an earlier endless turn or fade does not run beside the new one.
  small_->stopAllActions();
  large_->stopAllActions();
  bool overNode = placement_ == kOverNode;
  engine::Sprite* shown = overNode ? small_ : large_;
  (overNode ? large_ : small_)->setVisible(false);
  shown->setVisible(true);
  shown->setPosition(convertToNodeSpace(position_));
  shown->setOpacity(0);
  shown->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360)));
  engine::IntervalAction* fade = engine::FadeIn::create(kFadeSeconds);
  // The centred spinner waits before fading in, so a short wait shows nothing; the one over a node
  // starts at once.
  if (!overNode) fade = engine::Sequence::create(engine::DelayTime::create(kCentredDelay), fade);
  // The tag covers the delay too, letting preHide cancel the whole fade while the turning goes on.
  fade->setTag(kFadeTag);
  shown->runAction(fade);
}

void WaitingLayer::preShow() {
  // Neither the back key nor an outside tap may end the wait.
  setCanBack(false);
  setCanDismiss(false);
  startTimeout();
}

void WaitingLayer::startTimeout() {
  // The old timer is replaced, not joined: a 10 second wait renewed after 4 seconds ends at 14.
  stopActionByTag(kTimeoutTag);
  engine::Action* wait = engine::Sequence::create(engine::DelayTime::create(timeout_),
                                                  engine::CallFunc::create([this] { timedOut(); }));
  wait->setTag(kTimeoutTag);
  runAction(wait);
}

void WaitingLayer::timedOut() {
  // Hiding may release the last reference while this method is still running.
  engine::Ref<WaitingLayer> keep(this);
  if (clearQueueOnTimeout_) {
    if (SuperManager* manager = SuperManager::getInstance()) manager->clearQueue(true);
  }
  hide();
}

void WaitingLayer::preHide() {
  // Reset so that the next setLocation is not taken for a repeat and skipped.
  placement_ = kNone;
  anchor_ = nullptr;
  for (engine::Sprite* spinner : {small_, large_}) {
    if (!spinner->isVisible()) continue;
    // A fade-in still pending would otherwise bring the spinner back during the fade-out.
    spinner->stopActionByTag(kFadeTag);
    spinner->runAction(engine::FadeOut::create(kFadeSeconds));
  }
}
