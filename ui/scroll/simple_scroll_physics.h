#pragma once

// The motion of the simple one-axis scroll view (the table chat lists, the emotion strip): the
// content's location along the axis within [min, max], a fling from the last finger step that
// decays per frame and brakes harder past an end, and a spring back to the nearer end.

struct SimpleScrollRange {
  float min;
  float max;
};

// Horizontal: [view - inner, 0], the location being the content's x; content narrower than the
// view gets [0, 0]. Vertical: [view, inner], the location being the content's top; content lower
// than the view gets [view, view]. Lengths that are not finite count as 0.
SimpleScrollRange simpleScrollRange(bool horizontal, float viewLength, float innerLength);

float clampLocation(float location, SimpleScrollRange range);

// Where a drag puts the content when the finger asks for `wanted`: beyond an end it trails at a
// third of the overshoot (held at the end while `moving`), or stops at the end without canOut.
float simpleScrollDrag(float wanted, SimpleScrollRange range, bool canOut, bool moving);

struct SimpleScrollMotion {
  float location = 0;
  float speed = 0;  // distance per frame; 0 while springing back
  bool moving = false;
};

constexpr float kSimpleFlingDecay = 0.95f;
constexpr float kSimpleEndBrake = 0.85f;
constexpr float kSimpleStopSpeed = 1.0f;
// A release whose last finger step is no larger does not fling.
constexpr float kSimpleMinFling = 2.0f;
constexpr float kSimpleSpringRatio = 0.25f;
constexpr float kSimpleSpringSnap = 2.0f;

// The release of a drag: beyond an end the content springs back (from rest: a fling left over
// from before the touch does not carry on); else the last finger step, clamped to +-maxFling,
// flings when larger than kSimpleMinFling.
SimpleScrollMotion simpleScrollRelease(float location, float lastStep, float maxFling,
                                       SimpleScrollRange range);

// One frame. A fling moves, then decays (braking harder when it heads past an end) and stops
// below kSimpleStopSpeed; without canOut it stops at the end. A content at rest beyond an end
// springs back a quarter of the way per frame and snaps within kSimpleSpringSnap. Motion ends
// once the content rests within the range.
SimpleScrollMotion simpleScrollStep(SimpleScrollMotion motion, SimpleScrollRange range,
                                    bool canOut);
