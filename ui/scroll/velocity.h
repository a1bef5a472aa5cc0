#pragma once

#include <array>
#include <functional>

// Reads the game clock: seconds, advancing once per frame. Scroll views pass the core's clock;
// tests pass their own. An empty clock reads 0.
using GameClock = std::function<float()>;

// Samples a drag and estimates the speed at release. Speeds are in distance per frame.
class Velocity {
 public:
  static constexpr int kSlots = 5;
  // A step counts towards the release speed only when it began at most this long ago.
  static constexpr float kWindow = 0.25f;
  static constexpr float kMinInterval = 0.01f;
  // Turns the sampled distance per second into the per-frame speed the physics steps with.
  static constexpr float kPerFrame = 0.02f;

  struct Sample {
    float time = 0;
    float value = 0;
  };

  explicit Velocity(GameClock clock);
  virtual ~Velocity() = default;

  virtual float getSpeedScale() const { return speedScale_; }
  // A scale that is not finite is ignored.
  virtual void setSpeedScale(float scale);

  // Appends (now, value), dropping the oldest sample when all slots are full.
  void update(float value);
  // Empties the samples and appends (now, 0).
  void reset();
  // The release speed: the distance of the newest run of steps in one direction, none of which
  // began more than kWindow ago, over its duration; 0 with fewer than two samples.
  float getVelocity() const;

  int sampleCount() const { return count_; }
  const Sample& sampleAt(int i) const { return samples_[i]; }

 protected:
  float now() const { return clock_ ? clock_() : 0.0f; }

 private:
  GameClock clock_;
  std::array<Sample, kSlots> samples_{};
  int count_ = 0;
  float speedScale_ = 1.0f;
};
