#pragma once

#include "engine/actions/action.h"
#include "engine/base/object.h"

namespace engine {

// The standard easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
// Back overshoots (by the usual 1.70158); bounce rebounds three times.
enum class EaseCurve {
  kSineIn,
  kSineOut,
  kSineInOut,
  kBackIn,
  kBackOut,
  kCircleIn,
  kCircleOut,
  kBounceIn,
  kBounceOut,
};

float easeValue(EaseCurve curve, float t);
// The curve that plays the same motion backwards (in and out swapped).
EaseCurve reversedCurve(EaseCurve curve);

// Runs an action with eased progress; same duration.
class Ease : public IntervalAction {
 public:
  static Ease* create(EaseCurve curve, IntervalAction* action);
  static Ease* sineIn(IntervalAction* action) { return create(EaseCurve::kSineIn, action); }
  static Ease* sineOut(IntervalAction* action) { return create(EaseCurve::kSineOut, action); }
  static Ease* sineInOut(IntervalAction* action) { return create(EaseCurve::kSineInOut, action); }
  static Ease* backOut(IntervalAction* action) { return create(EaseCurve::kBackOut, action); }
  static Ease* circleOut(IntervalAction* action) { return create(EaseCurve::kCircleOut, action); }
  static Ease* bounceOut(IntervalAction* action) { return create(EaseCurve::kBounceOut, action); }
  bool init(EaseCurve curve, IntervalAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Ease* clone() const override;
  Ease* reverse() const override;

  EaseCurve getCurve() const { return curve_; }
  IntervalAction* getInnerAction() const { return inner_.get(); }

 private:
  EaseCurve curve_ = EaseCurve::kSineOut;
  Ref<IntervalAction> inner_;
};

}  // namespace engine
