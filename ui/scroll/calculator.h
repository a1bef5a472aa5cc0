#pragma once

#include "ui/scroll/scroller_listener.h"
#include "ui/scroll/velocity.h"

// A one-dimensional scroll state: a range [0, maxOffset], where the content is (currentOffset),
// where it should rest (targetOffset), a bounce zone beyond both ends, friction for flings and
// an easing approach to the target. The owner feeds it touches, steps it once per drawn frame
// (refresh) and moves its content in updateContent. All speeds are distances per frame.
//
// Idle -> dragging (onDown) -> running (onUp with a fling or beyond an end, or an animated
// setOffset) -> idle (speed and remaining distance below the stop threshold, or stopScroll).
class Calculator : public Velocity {
 public:
  // targetOffset before the first setup.
  static constexpr float kUnset = 1e9f;
  static constexpr float kDefaultTargetRatio = 0.1f;
  static constexpr float kDefaultRatio = 0.9f;
  // Share of the way back covered per frame when the content is beyond an end.
  static constexpr float kOutsideRatio = 0.3f;
  // Bounds of the settable ratios, so that easing always arrives and flings always decay.
  static constexpr float kMinTargetRatio = 0.01f;
  static constexpr float kMaxRatio = 0.99f;

  // stopThreshold: the speed and distance below which motion ends (one design unit in screen
  // units); values below 0.01 count as 0.01.
  Calculator(GameClock clock, float stopThreshold);

  // One frame of motion while running: a fling decays by ratio, damped beyond an end; without
  // speed the content eases to the target.
  virtual void refresh();
  virtual void onDown();
  // `distance` from the touch-down point along the axis; only while dragging.
  virtual void onDrag(float distance);
  // Only while dragging; ends the drag.
  virtual void onUp(bool cancelled);
  // The range becomes [0, max(maxOffset, 0)] with that bounce distance (at least 0).
  virtual void setup(float maxOffset, float bounce);
  // jump: to the target; otherwise target and content stay where the content is, clamped into
  // the range. Ends all motion.
  virtual void stopScroll(bool jump);
  virtual ScrollerListener* getListener() const { return listener_; }
  virtual void setListener(ScrollerListener* listener) { listener_ = listener; }
  virtual float getTargetRatio() const { return targetRatio_; }
  // Clamped to [kMinTargetRatio, 1].
  virtual void setTargetRatio(float ratio);
  virtual float getRatio() const { return ratio_; }
  // Clamped to [0, kMaxRatio].
  virtual void setRatio(float ratio);
  // The owner moves its content to getCurrentOffset().
  virtual void updateContent() = 0;

  // The content is more than 2 units longer than the view.
  bool canClip() const { return maxOffset_ - 2 > minOffset_; }
  bool canDrag() const { return canClip() || canOut_; }
  bool getCanOut() const { return canOut_; }
  void setCanOut(bool canOut) { canOut_ = canOut; }
  float getCurrentOffset() const { return currentOffset_; }
  float getTargetOffset() const { return targetOffset_; }
  float getMinOffset() const { return minOffset_; }
  float getMaxOffset() const { return maxOffset_; }
  float getBounce() const { return bounce_; }
  float getSpeed() const { return speed_; }
  float getStopThreshold() const { return stopThreshold_; }
  // Where the content is within the range, 0 to 1; 0 for an empty range.
  float getPercentOffset() const;
  // The target clamped into the range; animated: eased there, else jumped there.
  void setOffset(float offset, bool animated);
  bool isStopped() const { return !running_; }
  bool isDragging() const { return dragging_; }
  // A nested view that lost the touch to another one stops following the finger.
  void cancelDrag() { dragging_ = false; }
  // The content starts one bounce length before the start and eases in (a freshly filled list).
  void prepareJum();

 protected:
  float clampToRange(float offset) const;
  bool isOutside(float offset) const { return offset < minOffset_ || offset > maxOffset_; }
  void notifyScrollChanged(bool stopped);

  float minOffset_ = 0;
  float maxOffset_ = 0;
  float speed_ = 0;
  float currentOffset_ = 0;
  float targetOffset_ = kUnset;
  float bounce_ = 0;
  bool running_ = false;
  float downOffset_ = 0;
  float stopThreshold_;
  ScrollerListener* listener_ = nullptr;
  bool canOut_ = true;
  float targetRatio_ = kDefaultTargetRatio;
  float ratio_ = kDefaultRatio;
  bool dragging_ = false;

 private:
  // Kept apart from the kUnset target, which a range that long could also hold.
  bool setUp_ = false;

  void stepFling(bool outside);
};
