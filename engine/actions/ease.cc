/*
 * Easing bends the progress of a wrapped action while its duration stays the same. The wrapper
 * starts and stops the inner action along with itself and drives it through update alone, passing
 * each t through the curve first. Reversing takes both the reversed inner action and the mirrored
 * curve.
 */
#include "engine/actions/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point, meet at height 1. For t =
// 0.5 the second applies: t becomes -0.125 / 2.75, and the result is 0.015625 + 0.75 = 0.765625.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float easeValue(EaseCurve curve, float t) {
  // The ends are exact whatever the rounding of the formulas.
  if (t == 0 || t == 1) return t;
  switch (curve) {
    case EaseCurve::kSineIn:
      return 1 - std::cos(t * kPi / 2);
    case EaseCurve::kSineOut:
      return std::sin(t * kPi / 2);
    case EaseCurve::kSineInOut:
      return -0.5f * (std::cos(kPi * t) - 1);
    // Negative until t is about 0.63, with a low of about -0.1.
    case EaseCurve::kBackIn:
      return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case EaseCurve::kBackOut:
      t -= 1;
      return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
    case EaseCurve::kCircleIn:
      // Progress outside 0..1, as from an enclosing back curve, would make the root's argument
      // negative and the result NaN.
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case EaseCurve::kCircleOut:
      t -= 1;
      return std::sqrt(std::max(0.0f, 1 - t * t));
    case EaseCurve::kBounceIn:
      return 1 - bounceOut(1 - t);
    case EaseCurve::kBounceOut:
      return bounceOut(t);
  }
  return t;
}

// Backwards play needs 1 - f(1 - t), which turns each in curve into its out curve; kSineInOut is
// its own mirror.
EaseCurve reversedCurve(EaseCurve curve) {
  switch (curve) {
    case EaseCurve::kSineIn:
      return EaseCurve::kSineOut;
    case EaseCurve::kSineOut:
      return EaseCurve::kSineIn;
    case EaseCurve::kBackIn:
      return EaseCurve::kBackOut;
    case EaseCurve::kBackOut:
      return EaseCurve::kBackIn;
    case EaseCurve::kCircleIn:
      return EaseCurve::kCircleOut;
    case EaseCurve::kCircleOut:
      return EaseCurve::kCircleIn;
    case EaseCurve::kBounceIn:
      return EaseCurve::kBounceOut;
    case EaseCurve::kBounceOut:
      return EaseCurve::kBounceIn;
    case EaseCurve::kSineInOut:
      break;
  }
  return curve;
}

Ease* Ease::create(EaseCurve curve, IntervalAction* action) {
  return createAutoreleased<Ease>(curve, action);
}

bool Ease::init(EaseCurve curve, IntervalAction* action) {
  if (!action) return false;
  curve_ = curve;
  inner_ = action;
  setDuration(action->getDuration());
  return true;
}

void Ease::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Ease::stop() {
  inner_->stop();
  IntervalAction::stop();
}

// The eased value is not clamped, so back curves take the inner action below 0 or above 1.
void Ease::update(float t) {
  inner_->update(easeValue(curve_, t));
}

Ease* Ease::clone() const {
  return create(curve_, inner_->clone());
}

Ease* Ease::reverse() const {
  IntervalAction* back = inner_->reverse();
  return back ? create(reversedCurve(curve_), back) : nullptr;
}

}  // namespace engine
