/*
 * Keeps the last few drag samples in time order and derives the release speed from the newest
 * steps that share a direction.
 */
#include "ui/scroll/velocity.h"

#include <algorithm>
#include <cmath>

namespace {

int signOf(float x) {
  return (x > 0) - (x < 0);
}

}  // namespace

Velocity::Velocity(GameClock clock) : clock_(std::move(clock)) {}

void Velocity::setSpeedScale(float scale) {
  if (std::isfinite(scale)) speedScale_ = scale;
}

void Velocity::update(float value) {
  if (count_ == kSlots) {
    std::move(samples_.begin() + 1, samples_.end(), samples_.begin());
    --count_;
  }
  samples_[count_++] = {now(), value};
}

void Velocity::reset() {
  count_ = 0;
  update(0);
}

float Velocity::getVelocity() const {
  if (count_ < 2) return 0;
  const float time = now();
  // Values 0, 10, 30, 20 end in a backward step, so only 30 to 20 counts.
  const int direction = signOf(samples_[count_ - 1].value - samples_[count_ - 2].value);
  int oldest = count_ - 1;
  while (oldest > 0) {
    const Sample& from = samples_[oldest - 1];
    const int step = signOf(samples_[oldest].value - from.value);
    // A zero step, or a zero last step, goes with either direction.
    if (time - from.time > kWindow || step * direction < 0) break;
    --oldest;
  }
  const Sample& first = samples_[oldest];
  const Sample& last = samples_[count_ - 1];
  // The clock advances once per frame, so samples may share a time; the floor avoids dividing by
  // zero. At scale 1, a distance of 30 in 0.04 seconds gives 15 per frame.
  const float dt = std::max(last.time - first.time, kMinInterval);
  const float speed = (last.value - first.value) * kPerFrame * speedScale_ / dt;
  return std::isfinite(speed) ? speed : 0.0f;
}
