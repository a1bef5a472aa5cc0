#pragma once

#include <vector>

#include "engine/actions/action.h"
#include "engine/base/retain_vector.h"

namespace engine {

// Runs its actions one after another; its duration is the sum. Null entries are skipped. When
// progress jumps past several children in one step, each of them still starts, finishes
// (update(1)) and stops in order.
class Sequence : public IntervalAction {
 public:
  static Sequence* create(const std::vector<IntervalAction*>& actions);
  template <typename... Actions>
  static Sequence* create(IntervalAction* first, Actions*... rest) {
    return create(std::vector<IntervalAction*>{first, rest...});
  }
  bool init(const std::vector<IntervalAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Sequence* clone() const override;
  // The reversed children in reverse order; null when any child has no reverse.
  Sequence* reverse() const override;

 private:
  RetainVector<IntervalAction> actions_;
  std::vector<double> ends_;  // cumulative end time of each child
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its actions together; its duration is the longest.
class Spawn : public IntervalAction {
 public:
  static Spawn* create(const std::vector<IntervalAction*>& actions);
  template <typename... Actions>
  static Spawn* create(IntervalAction* first, Actions*... rest) {
    return create(std::vector<IntervalAction*>{first, rest...});
  }
  bool init(const std::vector<IntervalAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Spawn* clone() const override;
  Spawn* reverse() const override;

 private:
  RetainVector<IntervalAction> actions_;
  std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public IntervalAction {
 public:
  static Repeat* create(IntervalAction* action, unsigned times);
  bool init(IntervalAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Repeat* clone() const override;
  Repeat* reverse() const override;

 private:
  Ref<IntervalAction> inner_;
  unsigned times_ = 0;
  unsigned done_ = 0;
};

// Runs an action again and again; never done. Time left over when a round ends carries into the
// next one; a round of zero duration runs once a frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(IntervalAction* action);
  bool init(IntervalAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  IntervalAction* getInnerAction() const { return inner_.get(); }

 private:
  Ref<IntervalAction> inner_;
};

}  // namespace engine
