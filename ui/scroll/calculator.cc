/*
 * Moves a scroll offset by drags, flings and easing inside a range that starts at 0. onDown stores
 * the offset, onDrag places the content relative to it, and onUp chooses a speed or a rest point
 * and sets running_. From then on refresh takes one step per call: a fling while speed_ is
 * non-zero, otherwise easing towards targetOffset_ until it arrives and clears running_. Setting
 * speed_ to 0 is therefore how a fling hands over to easing.
 */
#include "ui/scroll/calculator.h"

#include <algorithm>
#include <cmath>

#include "ui/scroll/ease_step.h"

namespace {

float finiteOr(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

}  // namespace

// NaN fails the comparison and infinity fails finiteOr, so both end up as 0.01.
Calculator::Calculator(GameClock clock, float stopThreshold)
    : Velocity(std::move(clock)),
      stopThreshold_(stopThreshold >= 0.01f ? finiteOr(stopThreshold, 0.01f) : 0.01f) {}

// NaN needs its own test because std::clamp would hand it back; infinities clamp to an end.
float Calculator::clampToRange(float offset) const {
  if (std::isnan(offset)) return minOffset_;
  return std::clamp(offset, minOffset_, maxOffset_);
}

void Calculator::notifyScrollChanged(bool stopped) {
  if (listener_ != nullptr) listener_->onScrollChanged(stopped);
}

void Calculator::setTargetRatio(float ratio) {
  if (std::isfinite(ratio)) targetRatio_ = std::clamp(ratio, kMinTargetRatio, 1.0f);
}

void Calculator::setRatio(float ratio) {
  if (std::isfinite(ratio)) ratio_ = std::clamp(ratio, 0.0f, kMaxRatio);
}

void Calculator::setup(float maxOffset, float bounce) {
  minOffset_ = 0;
  maxOffset_ = std::max(finiteOr(maxOffset, 0), 0.0f);
  bounce_ = std::max(finiteOr(bounce, 0), 0.0f);
  // The first setup goes to the start. Later ones keep the place: content at 500 stays there
  // unless the range shrinks, say to 300, which moves it to 300.
  if (!setUp_) {
    setUp_ = true;
    targetOffset_ = 0;
    stopScroll(true);
  } else {
    stopScroll(false);
  }
}

void Calculator::stopScroll(bool jump) {
  if (jump) {
    // Before the first setup the target is still kUnset, so a jump goes to the start instead.
    currentOffset_ = setUp_ ? targetOffset_ : minOffset_;
  } else {
    currentOffset_ = targetOffset_ = clampToRange(currentOffset_);
  }
  // Stopped before anyone hears of it, so a listener that asks sees the rest state.
  speed_ = 0;
  running_ = false;
  updateContent();
  notifyScrollChanged(true);
}

void Calculator::setOffset(float offset, bool animated) {
  dragging_ = false;
  targetOffset_ = clampToRange(offset);
  // A leftover speed would make refresh fling on and overwrite the target.
  speed_ = 0;
  if (animated) {
    running_ = true;
  } else {
    stopScroll(true);
  }
}

// Nothing moves until the next refresh. With a bounce of 90 the offset then goes -90, -63, -44.1,
// at kOutsideRatio.
void Calculator::prepareJum() {
  currentOffset_ = minOffset_ - bounce_;
  targetOffset_ = minOffset_;
  speed_ = 0;
  running_ = true;
}

float Calculator::getPercentOffset() const {
  const float range = maxOffset_ - minOffset_;
  return range > 0 ? (currentOffset_ - minOffset_) / range : 0.0f;
}

void Calculator::onDown() {
  downOffset_ = currentOffset_;
  running_ = false;
  reset();
  dragging_ = true;
  if (listener_ != nullptr) listener_->onPress();
}

void Calculator::onDrag(float distance) {
  if (!dragging_ || !std::isfinite(distance)) return;
  if (listener_ != nullptr) {
    listener_->onDrag();
    listener_->onScrollChanged(false);
  }
  // The distance counts from touch-down, so it is added to downOffset_, not to the current offset.
  // In a range of 300, a drag of 80 from 280 wants 360 and gets 320, or 300 without canOut.
  const float wanted = downOffset_ + distance;
  update(distance);
  // Beyond an end only a third of the excess applies, none without canOut.
  const float pull = canOut_ ? 1.0f / 3 : 0.0f;
  if (wanted < minOffset_) {
    currentOffset_ = minOffset_ + (wanted - minOffset_) * pull;
  } else if (wanted > maxOffset_) {
    currentOffset_ = maxOffset_ + (wanted - maxOffset_) * pull;
  } else {
    currentOffset_ = wanted;
  }
  targetOffset_ = currentOffset_;
  updateContent();
  if (listener_ != nullptr) {
    listener_->onDrag();
    listener_->onScrollChanged(false);
  }
}

void Calculator::onUp(bool cancelled) {
  if (!dragging_) return;
  dragging_ = false;
  if (listener_ != nullptr) listener_->onRelease(cancelled);
  speed_ = 0;
  if (currentOffset_ > maxOffset_) {
    targetOffset_ = maxOffset_;
  } else if (currentOffset_ < minOffset_) {
    targetOffset_ = minOffset_;
  } else {
    // With no speed the target equals the offset, so the next refresh arrives at once and reports
    // the stop.
    speed_ = getVelocity();
    targetOffset_ = currentOffset_;
  }
  running_ = true;
}

void Calculator::refresh() {
  if (!running_) return;
  const bool outside = isOutside(currentOffset_);
  if (speed_ != 0) {
    stepFling(outside);
  } else {
    const float ratio = outside ? kOutsideRatio : targetRatio_;
    const EaseStep step = easeToward(currentOffset_, targetOffset_, ratio, stopThreshold_);
    currentOffset_ = step.offset;
    if (step.arrived) running_ = false;
  }
  updateContent();
  notifyScrollChanged(!running_);
}

// With ratio 0.9, bounce 100 and an end at 300, content at 320 with speed 20 slows to 18, then to
// 14.4 for being 20 deep, and lands on 334.4.
void Calculator::stepFling(bool outside) {
  speed_ *= ratio_;
  if (outside) {
    // Damped in proportion to how deep it went, killed at the bounce distance.
    const float bound = currentOffset_ < minOffset_ ? minOffset_ : maxOffset_;
    const float depth = std::fabs(currentOffset_ - bound);
    if (depth > bounce_ || bounce_ <= 0) {
      speed_ = 0;
    } else {
      speed_ *= 1 - depth / bounce_;
    }
  }
  float next = currentOffset_ + speed_;
  // One fast step must not carry the content past the bounce zone either.
  if (next > maxOffset_ + bounce_) {
    next = maxOffset_ + bounce_;
    speed_ = 0;
  } else if (next < minOffset_ - bounce_) {
    next = minOffset_ - bounce_;
    speed_ = 0;
  }
  currentOffset_ = next;
  if (std::fabs(speed_) < stopThreshold_) speed_ = 0;
  // Beyond an end the rest point is that end, also when the fling dies on the step that left
  // the range (else the content would come to rest outside it).
  targetOffset_ = clampToRange(currentOffset_);
  if (!canOut_ && isOutside(currentOffset_)) {
    currentOffset_ = targetOffset_;
    speed_ = 0;
  }
}
