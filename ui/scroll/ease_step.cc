/*
 * Computes one easing step; a NaN distance fails the comparison and so counts as arrived.
 */
#include "ui/scroll/ease_step.h"

#include <cmath>

EaseStep easeToward(float offset, float target, float ratio, float threshold) {
  const float distance = target - offset;
  if (!(std::fabs(distance) >= threshold)) return {target, true};
  const float next = offset + distance * ratio;
  if (next == offset) return {target, true};
  return {next, false};
}
