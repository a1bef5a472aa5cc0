/*
 * Instant actions wait for progress to reach 1 and then act on the target once per start. The base
 * class guards the timing and the target, so each execute can use target_ without testing it.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // Cleared here so that the action can run again in the next round of a repeat.
  executed_ = false;
}

void InstantAction::update(float t) {
  if (executed_ || t < 1 || !target_) return;
  // Set before the call, so an update made from inside execute cannot run it twice.
  executed_ = true;
  execute();
}

CallFunc* CallFunc::create(std::function<void()> function) {
  // An empty function is passed on as empty, which execute skips; wrapped in the lambda, it would
  // look callable and throw when called.
  if (!function) return createWithTarget(nullptr);
  return createWithTarget([function = std::move(function)](Node*) { function(); });
}

CallFunc* CallFunc::createWithTarget(std::function<void(Node*)> function) {
  return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void(Node*)> function) {
  function_ = std::move(function);
  return true;
}

CallFunc* CallFunc::clone() const {
  return createWithTarget(function_);
}

void CallFunc::execute() {
  if (!function_) return;
  // A copy: the function may stop this action and so end the object that holds it.
  auto function = function_;
  function(target_);
}

Show* Show::create() {
  return createAutoreleased<Show>();
}

InstantAction* Show::reverse() const {
  return Hide::create();
}

void Show::execute() {
  target_->setVisible(true);
}

Hide* Hide::create() {
  return createAutoreleased<Hide>();
}

void Hide::execute() {
  target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}

void RemoveSelf::execute() {
  target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Vec2& position) {
  return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position) {
  position_ = position;
  return true;
}

void Place::execute() {
  target_->setPosition(position_);
}

}  // namespace engine
