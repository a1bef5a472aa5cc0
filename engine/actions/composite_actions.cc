/*
 * These actions combine others and drive them from their own clock. Progress t is turned back into
 * seconds, which decide which children or rounds are due and how far each has come. A child gets
 * startWithTarget, updates ending with exactly 1, then stop; flags and counters record which
 * children still need that stop. A child may stop its parent from inside a call, so target_ is
 * tested again afterwards. Endless repetition has no total duration and steps its child directly
 * instead.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

namespace engine {

// --- Sequence

Sequence* Sequence::create(const std::vector<IntervalAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

// actions_ and ends_ grow together, so one index serves both. Durations 1, 2 and 0.5 give ends 1,
// 3 and 3.5.
bool Sequence::init(const std::vector<IntervalAction*>& actions) {
  double total = 0;
  for (IntervalAction* action : actions) {
    if (!action) continue;
    actions_.push_back(action);
    total += action->getDuration();
    ends_.push_back(total);
  }
  setDuration(static_cast<float>(total));
  return true;
}

void Sequence::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Children that ran to their end were stopped by update, so just the one in progress is left.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  IntervalAction::stop();
}

void Sequence::update(float t) {
  double now = std::max(0.0, static_cast<double>(t) * getDuration());
  // The duration was narrowed to float and could round below the last end, so the end itself is
  // used.
  if (t >= 1) now = ends_.empty() ? 0 : ends_.back();
  while (target_ && current_ < actions_.size()) {
    IntervalAction* action = actions_[current_];
    if (!currentStarted_) {
      action->startWithTarget(target_);
      currentStarted_ = true;
    }
    double end = ends_[current_];
    double start = end - action->getDuration();
    // With durations 1 and 2, t = 0.5 gives now = 1.5: the first child is finished, and the
    // second, which starts at 1, gets 0.25.
    if (now < end - kTimeEpsilon) {
      double local = action->getDuration() > 0 ? (now - start) / action->getDuration() : 1;
      // An easing curve can move progress back past the child's start. Finished children are not
      // reopened, so the current one is held at 0.
      action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
      return;
    }
    action->update(1);
    if (!target_) return;  // stopped from inside the child
    action->stop();
    currentStarted_ = false;
    ++current_;
  }
}

Sequence* Sequence::clone() const {
  std::vector<IntervalAction*> copies;
  for (IntervalAction* action : actions_) copies.push_back(action->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<IntervalAction*> reversed;
  for (auto it = actions_.raw().rbegin(); it != actions_.raw().rend(); ++it) {
    IntervalAction* back = (*it)->reverse();
    if (!back) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

// --- Spawn

Spawn* Spawn::create(const std::vector<IntervalAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<IntervalAction*>& actions) {
  float longest = 0;
  for (IntervalAction* action : actions) {
    if (!action) continue;
    actions_.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  finished_.assign(actions_.size(), false);
  setDuration(longest);
  return true;
}

void Spawn::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (IntervalAction* action : actions_) {
    action->startWithTarget(target);
    if (!target_) return;
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (!finished_[i]) actions_[i]->stop();
  }
  IntervalAction::stop();
}

void Spawn::update(float t) {
  double now = static_cast<double>(t) * getDuration();
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    IntervalAction* action = actions_[i];
    double d = action->getDuration();
    // Testing t as well as the time finishes each child at the end despite rounding. With children
    // of 1 and 2 seconds, t = 0.5 gives now = 1: the first finishes and the second is at 0.5.
    bool last = t >= 1 || now >= d - kTimeEpsilon;
    double local = last ? 1 : std::max(0.0, now / d);
    action->update(static_cast<float>(local));
    // If the update stopped the whole Spawn, stop has already reached this child, which was not
    // yet marked finished.
    if (last && target_) {
      finished_[i] = true;
      action->stop();
    }
  }
}

Spawn* Spawn::clone() const {
  std::vector<IntervalAction*> copies;
  for (IntervalAction* action : actions_) copies.push_back(action->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<IntervalAction*> reversed;
  for (IntervalAction* action : actions_) {
    IntervalAction* back = action->reverse();
    if (!back) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

// --- Repeat

Repeat* Repeat::create(IntervalAction* action, unsigned times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(IntervalAction* action, unsigned times) {
  if (!action) return false;
  inner_ = action;
  times_ = times;
  setDuration(action->getDuration() * static_cast<float>(times));
  return true;
}

void Repeat::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  done_ = 0;
  // With zero times the inner action is never started, and the test in stop leaves it alone too.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (done_ < times_) inner_->stop();
  IntervalAction::stop();
}

void Repeat::update(float t) {
  double round = inner_->getDuration();
  // Three rounds of 2 seconds at t = 0.5 give now = 3: round one is closed with update(1), and
  // round two gets (3 - 2) / 2 = 0.5.
  double now = t >= 1 ? round * times_ : std::max(0.0, static_cast<double>(t) * getDuration());
  while (target_ && done_ < times_) {
    double roundEnd = round * (done_ + 1);
    if (now < roundEnd - kTimeEpsilon) {
      inner_->update(static_cast<float>(std::clamp((now - round * done_) / round, 0.0, 1.0)));
      return;
    }
    inner_->update(1);
    if (!target_) return;
    inner_->stop();
    ++done_;
    // Not restarted after the last round: stop takes done_ < times_ to mean that inner_ is
    // running.
    if (done_ < times_) inner_->startWithTarget(target_);
  }
}

Repeat* Repeat::clone() const {
  return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
  IntervalAction* back = inner_->reverse();
  return back ? create(back, times_) : nullptr;
}

// --- RepeatForever

RepeatForever* RepeatForever::create(IntervalAction* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(IntervalAction* action) {
  if (!action) return false;
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  // This reference keeps the inner action alive until the step ends, whatever its callbacks
  // release.
  Ref<IntervalAction> inner = inner_;
  inner->step(dt);
  if (!target_ || !inner->isDone()) return;
  double round = inner->getDuration();
  double over = inner->getElapsed() - round;
  // Whole rounds missed in a long frame are dropped, not replayed: with a round of 1 and 2.25 left
  // over, 0.25 carries on.
  if (round > 0 && over > round) over = std::fmod(over, round);
  inner->stop();
  inner->startWithTarget(target_);
  // The new round begins now: what lies at its start runs, and the time left over carries in.
  // A round of zero duration waits for the next frame, so it runs once a frame.
  if (round > 0) inner->step(static_cast<float>(std::max(over, 0.0)));
}

RepeatForever* RepeatForever::clone() const {
  return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
  IntervalAction* back = inner_->reverse();
  return back ? create(back) : nullptr;
}

}  // namespace engine
