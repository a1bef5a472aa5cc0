/*
 * Runs timed actions: step adds up frame times and passes the progress to update, while isDone
 * holds the same sum against the same tolerance, so the step that reports 1 also finishes.
 */
#include "engine/actions/action.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
}

void Action::stop() {
  target_ = nullptr;
}

void IntervalAction::setDuration(float duration) {
  duration_ = std::isnan(duration) || duration < 0 ? 0 : duration;
}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  started_ = false;
}

void IntervalAction::step(float dt) {
  if (!std::isnan(dt) && dt > 0) elapsed_ += dt;
  started_ = true;
  double progress = 1;
  if (duration_ > 0 && elapsed_ < duration_ - kTimeEpsilon) {
    progress = std::clamp(elapsed_ / duration_, 0.0, 1.0);
  }
  update(static_cast<float>(progress));
}

bool IntervalAction::isDone() const {
  // Without started_ a zero duration would count as done before update(1) had run.
  return started_ && elapsed_ >= static_cast<double>(duration_) - kTimeEpsilon;
}

}  // namespace engine
