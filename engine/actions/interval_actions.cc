/*
 * Each action here records the target's current value when it starts and, on update, sets a blend
 * of start and end for progress t. Values are computed afresh from the start and not added up
 * frame by frame, so rounding does not accumulate. The variants with a fixed end work out their
 * change at start, when the node's state is known. Progress change is the exception: both its ends
 * are given in advance.
 */
#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/progress_timer.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
  return createAutoreleased<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
  setDuration(duration);
  return true;
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  setDuration(duration);
  delta_ = delta;
  return true;
}

void MoveBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // t is used unclamped, so an overshooting ease carries the node past the end and back.
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  // The zero delta is a placeholder until startWithTarget knows where the node is.
  MoveBy::init(duration, Vec2());
  end_ = position;
  return true;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Must follow the base call, which fills start_.
  delta_ = end_ - start_;
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
  setDuration(duration);
  delta_ = degrees;
  return true;
}

void RotateBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
  RotateBy::init(duration, 0);
  end_ = degrees;
  return true;
}

void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  // Start within (-360, 360), then take the short way: a turn of at most 180 degrees.
  start_ = std::fmod(start_, 360.0f);
  // From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370. A
  // difference of exactly 180 or -180 keeps its sign.
  float diff = std::fmod(end_ - start_, 360.0f);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  delta_ = diff;
}

RotateYTo* RotateYTo::create(float duration, float degrees) {
  return createAutoreleased<RotateYTo>(duration, degrees);
}

bool RotateYTo::init(float duration, float degrees) {
  setDuration(duration);
  end_ = degrees;
  return true;
}

void RotateYTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->getRotationY();
}

void RotateYTo::update(float t) {
  // The plain difference is used, not the short way: from 350 to 10 the node turns back by 340
  // degrees.
  if (target_) target_->setRotationY(start_ + (end_ - start_) * t);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return createAutoreleased<ScaleBy>(duration, factorX, factorY, false);
}

bool ScaleBy::init(float duration, float sx, float sy, bool absolute) {
  setDuration(duration);
  x_ = sx;
  y_ = sy;
  absolute_ = absolute;
  return true;
}

ScaleBy* ScaleBy::reverse() const {
  // A zero factor has no inverse, so the scale it wipes out cannot be restored by multiplying.
  if (x_ == 0 || y_ == 0) return nullptr;
  return create(getDuration(), 1 / x_, 1 / y_);
}

void ScaleBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
  if (!target_) return;
  // From a start scale of 2, a value of 3 ends at 6 as a factor and at 3 as an absolute scale;
  // halfway these give 4 and 2.5.
  float endX = absolute_ ? x_ : startX_ * x_;
  float endY = absolute_ ? y_ : startY_ * y_;
  target_->setScaleXY(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY, true);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  setDuration(duration);
  end_ = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  float value = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
  // Clamped before the cast because an overshooting ease can leave 0..255, which uint8_t cannot
  // hold. Halfway from 255 to 0, 127.5 rounds to 128.
  target_->setOpacity(static_cast<uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)));
}

FadeIn* FadeIn::create(float duration) {
  // Just the end is fixed: the fade begins at the node's current opacity, so a node that is
  // already opaque shows no change.
  auto* fade = createAutoreleased<FadeIn>(duration, uint8_t{255});
  return fade;
}

FadeTo* FadeIn::reverse() const {
  return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
  return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
  setDuration(duration);
  from_ = from;
  to_ = to;
  return true;
}

void ProgressFromTo::update(float t) {
  // The cast also gives null for a null target_, so this one test covers a stopped action.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
    timer->setPercentage(from_ + (to_ - from_) * t);
  }
}

}  // namespace engine
