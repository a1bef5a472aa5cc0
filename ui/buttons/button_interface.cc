/*
 * Turns touch callbacks into button state and clicks. onTouchBegan presses the button and may
 * schedule the long press; a move outside the box sets movedOut_, after which the end of that
 * touch does nothing; otherwise onTouchEnded restores the normal look and calls onClick. The look
 * has two channels, changeFrame for images and the effect functions for tint or scale, and the
 * effects run only while hasEffect_ is on. Long press and scaling are actions with separate tags,
 * so one can be stopped without the other.
 */
#include "ui/buttons/button_interface.h"

#include "core/entry/game_time.h"
#include "core/entry/sound.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/node.h"
#include "ui/touch/touch_control.h"

namespace {

constexpr engine::Color3 kGrey{166, 166, 166};
constexpr engine::Color3 kWhite{255, 255, 255};

void runScale(engine::Node* node, engine::IntervalAction* action) {
  // Stops a scale still running, so a quick press and release don't leave two actions competing
  // over the node's scale.
  node->stopActionByTag(ButtonInterface::kScaleTag);
  action->setTag(ButtonInterface::kScaleTag);
  node->runAction(action);
}

}  // namespace

ButtonInterface::ButtonInterface()
    : effectPressed_([](engine::Node* node) { node->setColor(kGrey); }),
      effectNormal_([](engine::Node* node) { node->setColor(kWhite); }),
      effectDisable_([](engine::Node* node) { node->setColor(kGrey); }) {}

bool ButtonInterface::onTouchBegan(engine::Touch* touch) {
  if (!buttonNode()->isVisible() || !enabled_ || !contains(touch)) return false;
  movedOut_ = false;
  animation(true);
  checkLongPress();
  return true;
}

void ButtonInterface::onTouchMoved(engine::Touch* touch) {
  if (movedOut_ || contains(touch)) return;
  movedOut_ = true;
  animation(false);
  cancelLongPress();
}

void ButtonInterface::onTouchEnded(engine::Touch* touch) {
  // Whatever set movedOut_, a move outside or cancel(), has already undone the press.
  if (movedOut_) return;
  cancelLongPress();
  // The normal look returns before the click, because a click handler may free the button.
  animation(false);
  if (enabled_) onClick();
}

void ButtonInterface::onTouchCancelled(engine::Touch* touch) {
  animation(false);
  cancelLongPress();
}

void ButtonInterface::onClick() {
  double now = entry::currentTime();
  // With a delay of 0.5, a click at 10.0 blocks one at 10.25 but not one at 10.5. Blocked clicks
  // leave lastClickTime_ alone, so they don't extend the wait.
  if (clickedOnce_ && lastClickTime_ + delay_ > now) return;
  // A handler may remove the button (or free it when nothing else holds it).
  engine::Ref<engine::Node> keep(buttonNode());
  if (enableSound_ && (clickTarget_ || onClickFunction_)) entry::playSound("click", false);
  lastClickTime_ = now;
  clickedOnce_ = true;
  if (clickTarget_) {
    auto target = clickTarget_;  // it may be replaced during the call
    target(this);
  }
  if (onClickFunction_) {
    auto function = onClickFunction_;
    function();
  }
}

void ButtonInterface::animation(bool pressed) {
  // A cancel() followed by a touch cancel asks for the normal state twice; the second call stops
  // here and doesn't restart the effect.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  changeFrame(pressed ? kPressed : kNormal);
  if (!hasEffect_) return;
  const Effect& effect = pressed ? effectPressed_ : effectNormal_;
  if (effect) effect(buttonNode());
}

void ButtonInterface::setEnable(bool enabled) {
  enabled_ = enabled;
  // Unlike animation(), this has no test for an unchanged state, which lets reset() reapply the
  // current look.
  changeFrame(enabled ? kNormal : kDisabled);
  if (!hasEffect_) return;
  const Effect& effect = enabled ? effectNormal_ : effectDisable_;
  if (effect) effect(buttonNode());
}

void ButtonInterface::reset() {
  // Normal goes first, so a disabled state without an image of its own ends up on the normal one.
  changeFrame(kNormal);
  setEnable(enabled_);
  cancelLongPress();
}

void ButtonInterface::setOnClick(TouchControl* owner, int code, engine::Object* data) {
  setOnClick(owner, &TouchControl::globalClick, code, data);
}

void ButtonInterface::setPadding(float left, float top, float right, float bottom) {
  paddingLeft_ = left;
  paddingTop_ = top;
  paddingRight_ = right;
  paddingBottom_ = bottom;
}

bool ButtonInterface::contains(engine::Touch* touch) const {
  if (!touch) return false;
  const engine::Node* node = buttonNode();
  engine::Vec2 at = node->getParent() ? node->getParent()->convertToNodeSpace(touch->getLocation())
                                      : touch->getLocation();
  engine::Rect box = node->getBoundingBox();
  box.origin.x -= paddingLeft_;
  box.origin.y -= paddingBottom_;
  // The origin has moved left, so the width must grow by both sides: with padding 5 left and 10
  // right, x from 100 to 150 becomes 95 to 160.
  box.size.width += paddingLeft_ + paddingRight_;
  box.size.height += paddingBottom_ + paddingTop_;
  return box.containsPoint(at);
}

// The scales are absolute, not relative to the scale the node had before.
void ButtonInterface::switchToScale() {
  effectPressed_ = [](engine::Node* node) {
    runScale(node, engine::Ease::sineIn(engine::ScaleTo::create(0.1f, 0.9f)));
  };
  effectNormal_ = [](engine::Node* node) {
    runScale(node, engine::Ease::sineOut(engine::ScaleTo::create(0.1f, 1.0f)));
  };
  effectDisable_ = [](engine::Node* node) {
    // A scale action still running would otherwise overwrite the snap on the next frames.
    node->stopActionByTag(kScaleTag);
    node->setScale(1.0f);
  };
}

void ButtonInterface::cancel() {
  animation(false);
  // Makes onTouchEnded return early until the next onTouchBegan clears the flag.
  movedOut_ = true;
  cancelLongPress();
}

void ButtonInterface::checkLongPress() {
  if (!effectLongPress_ || !hasEffect_) return;
  // Keeps at most one long press pending under the tag.
  cancelLongPress();
  engine::Node* node = buttonNode();
  auto* wait = engine::DelayTime::create(longDuration_ ? kLongPressSeconds : 0.0f);
  // Through the member at firing time: the effect may have been replaced meanwhile.
  auto* fire = engine::CallFunc::create([this] {
    if (effectLongPress_) {
      auto effect = effectLongPress_;
      effect(buttonNode());
    }
  });
  auto* sequence = engine::Sequence::create(wait, fire);
  sequence->setTag(kLongPressTag);
  node->runAction(sequence);
}

void ButtonInterface::cancelLongPress() {
  if (effectLongPress_) buttonNode()->stopActionByTag(kLongPressTag);
}
