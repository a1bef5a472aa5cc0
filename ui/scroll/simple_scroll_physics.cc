/*
 * Stateless functions that take a location and a range and return the next location or motion. A
 * drag goes through simpleScrollDrag, its release yields a motion, and simpleScrollStep is fed its
 * own result each frame until moving is false.
 */
#include "ui/scroll/simple_scroll_physics.h"

#include <algorithm>
#include <cmath>

#include "ui/scroll/ease_step.h"
#include "ui/scroll/finite.h"

namespace {

bool inRange(float location, SimpleScrollRange range) {
  return location >= range.min && location <= range.max;
}

}  // namespace

SimpleScrollRange simpleScrollRange(bool horizontal, float viewLength, float innerLength) {
  const float view = finiteOrZero(viewLength);
  const float inner = finiteOrZero(innerLength);
  // A view of 300 with content of 1000 gives [-700, 0]; content of 200 gives [0, 0].
  if (horizontal) return {std::min(view - inner, 0.0f), 0.0f};
  return {view, std::max(inner, view)};
}

float clampLocation(float location, SimpleScrollRange range) {
  // std::clamp would let NaN through, as its comparisons with NaN are all false.
  if (std::isnan(location)) return range.min;
  return std::clamp(location, range.min, range.max);
}

float simpleScrollDrag(float wanted, SimpleScrollRange range, bool canOut, bool moving) {
  if (!canOut || std::isnan(wanted)) return clampLocation(wanted, range);
  // In the range [-700, 0] a wanted -730 gives -710, or -700 while moving.
  if (wanted < range.min) return moving ? range.min : range.min - (range.min - wanted) / 3;
  if (wanted > range.max) return moving ? range.max : range.max + (wanted - range.max) / 3;
  return wanted;
}

SimpleScrollMotion simpleScrollRelease(float location, float lastStep, float maxFling,
                                       SimpleScrollRange range) {
  // Speed 0 with moving set is the state that simpleScrollStep treats as springing back.
  if (!inRange(location, range)) return {location, 0, true};
  const float limit = std::fabs(finiteOrZero(maxFling));
  const float speed = std::clamp(finiteOrZero(lastStep), -limit, limit);
  if (std::fabs(speed) > kSimpleMinFling) return {location, speed, true};
  return {location, 0, false};
}

SimpleScrollMotion simpleScrollStep(SimpleScrollMotion motion, SimpleScrollRange range,
                                    bool canOut) {
  if (!motion.moving) return motion;
  if (motion.speed != 0) {
    // Moves at the old speed before decaying it: -100 at speed 10 becomes -90 at 9.5. Heading past
    // an end, the speed would drop to 8.075 instead.
    float next = motion.location + motion.speed;
    float speed = motion.speed * kSimpleFlingDecay;
    if (std::fabs(speed) < kSimpleStopSpeed) {
      speed = 0;
    } else if ((next > range.max && speed > 0) || (next < range.min && speed < 0)) {
      speed *= kSimpleEndBrake;
    }
    bool rests = inRange(next, range);
    if (!rests && !canOut) {
      speed = 0;
      next = clampLocation(next, range);
      rests = true;
    }
    // A fling that dies beyond an end keeps moving set, so the next frame starts the spring.
    return {next, speed, !(speed == 0 && rests)};
  }
  // At rest within the range there is nothing to spring back to.
  if (inRange(motion.location, range)) return {motion.location, 0, false};
  const float end = motion.location > range.max ? range.max : range.min;
  // Content 40 beyond the end moves 10 in this frame.
  const EaseStep step = easeToward(motion.location, end, kSimpleSpringRatio, kSimpleSpringSnap);
  return {step.offset, 0, !step.arrived};
}
