#pragma once

// One frame of easing towards a target.
struct EaseStep {
  float offset;
  bool arrived;
};

// Covers `ratio` of the remaining distance; arrives (offset = target) once the distance is below
// `threshold`, or when the step would not move the offset at all (a float too coarse for it),
// so the approach always ends.
EaseStep easeToward(float offset, float target, float ratio, float threshold);
