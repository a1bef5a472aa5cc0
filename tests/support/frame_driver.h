#pragma once

#include "engine/base/director.h"

namespace test {

// Steps the director in fixed frames of simulated time; tests never sleep.
class FrameDriver {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit FrameDriver(float dt = kFrame) : dt_(dt) {}

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance().step(dt_);
  }
  // Steps whole frames until at least `seconds` of frame time has passed; returns the frames.
  int runFor(float seconds) {
    int frames = 0;
    for (float elapsed = 0; elapsed < seconds - 1e-6f; elapsed += dt_, ++frames) step();
    return frames;
  }
  float dt() const { return dt_; }

 private:
  float dt_;
};

}  // namespace test
