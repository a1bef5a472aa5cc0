#pragma once

#include "engine/actions/action.h"

// Turns its target about the Y axis from the angle it has at the start to an end angle (the
// flip of cards and envelopes); the other rotation is left alone.
class Rotation3D : public engine::IntervalAction {
 public:
  static Rotation3D* createY(float duration, float angle);
  bool init(float duration, float angle);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  Rotation3D* clone() const override { return createY(getDuration(), endAngle_); }
  // Turning to a fixed angle has no reverse.
  Rotation3D* reverse() const override { return nullptr; }

  float getStartAngle() const { return startAngle_; }
  float getEndAngle() const { return endAngle_; }

 private:
  float endAngle_ = 0;
  float startAngle_ = 0;
};
