#pragma once

#include "engine/base/object.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it with its target, steps
// it once a frame until it is done, then stops it. update(t) applies progress t (0 at the start,
// 1 at the end; eases may pass values outside). clone() and reverse() return new autoreleased
// actions; reverse() is null for actions that have no reverse (those moving to a fixed value).
class Action : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  // Leaves the target; composite actions check for it after each child, so an action stopped
  // from inside its own step ends there.
  virtual void stop();
  virtual void step(float dt) = 0;
  virtual void update(float t) {}
  virtual bool isDone() const = 0;
  virtual Action* clone() const = 0;
  virtual Action* reverse() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  int tag_ = kInvalidTag;
};

// An action with a duration. Each step adds the frame's time (the first step too) and applies
// the progress elapsed / duration, clamped to 0..1; a zero duration finishes at its first step.
class IntervalAction : public Action {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  IntervalAction* clone() const override = 0;
  IntervalAction* reverse() const override = 0;

  float getDuration() const { return duration_; }
  double getElapsed() const { return elapsed_; }

 protected:
  // Frame times are floats; a run of them that should reach a duration must not miss it by a
  // rounding error (six frames of 1/60 s end a 0.1 s action). Composites use it for their
  // children's ends too.
  static constexpr double kTimeEpsilon = 1e-6;

  // Negative or NaN durations count as 0.
  void setDuration(float duration);

 private:
  float duration_ = 0;
  double elapsed_ = 0;
  bool started_ = false;
};

}  // namespace engine
