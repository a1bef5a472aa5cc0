/*
 * These actions change one property of a node over a set duration. The relative ones keep an
 * amount of change and reverse by negating or inverting it; the absolute ones keep an end value
 * and return null from reverse, because the value they start from is unknown until they run. That
 * null makes a surrounding Sequence, Spawn, Repeat or Ease irreversible as well. Clones are built
 * from the settings alone, so a copy of a running action begins afresh from its own target's
 * state.
 */
#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/math/geometry.h"

namespace engine {

// Waits.
class DelayTime : public IntervalAction {
 public:
  static DelayTime* create(float duration);
  bool init(float duration);
  DelayTime* clone() const override { return create(getDuration()); }
  DelayTime* reverse() const override { return create(getDuration()); }
};

// Moves by an offset from wherever the node is at the start, so running it twice moves the node
// twice as far.
class MoveBy : public IntervalAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override { return create(getDuration(), delta_); }
  // Goes back by the same offset from the node's position at that time, which is the old start
  // just if nothing else moved it.
  MoveBy* reverse() const override { return create(getDuration(), -delta_); }

 protected:
  // Fixed for MoveBy, but recomputed by MoveTo on each start.
  Vec2 delta_;
  Vec2 start_;
};

// Reuses the relative move's update by turning the end position into an offset at start.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  // Copies end_ and not delta_, which depends on where the last target stood.
  MoveTo* clone() const override { return create(getDuration(), end_); }
  MoveTo* reverse() const override { return nullptr; }

 private:
  Vec2 end_;
};

// Degrees, clockwise.
class RotateBy : public IntervalAction {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override { return create(getDuration(), delta_); }
  RotateBy* reverse() const override { return create(getDuration(), -delta_); }

 protected:
  // Signed: a negative value turns the other way. RotateTo overwrites it on each start.
  float delta_ = 0;
  float start_ = 0;
};

// Turns the short way round to the angle.
class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  RotateTo* clone() const override { return create(getDuration(), end_); }
  RotateTo* reverse() const override { return nullptr; }

 private:
  float end_ = 0;
};

// Turns the node about its Y axis from its current angle to `degrees` (a card flip: at 90 the
// node is seen edge-on). Other rotations are left alone.
class RotateYTo : public IntervalAction {
 public:
  static RotateYTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateYTo* clone() const override { return create(getDuration(), end_); }
  RotateYTo* reverse() const override { return nullptr; }

 private:
  float start_ = 0;
  float end_ = 0;
};

// Multiplies the scale.
class ScaleBy : public IntervalAction {
 public:
  static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
  static ScaleBy* create(float duration, float factorX, float factorY);
  // absolute selects how sx and sy are read: as end scales when true, as factors of the start
  // scale when false.
  bool init(float duration, float sx, float sy, bool absolute);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  // Builds a relative action, so ScaleTo needs its own clone to keep absolute_ set.
  ScaleBy* clone() const override { return create(getDuration(), x_, y_); }
  ScaleBy* reverse() const override;

 protected:
  float x_ = 1, y_ = 1;  // factors, or the end scale when absolute
  bool absolute_ = false;
  float startX_ = 1, startY_ = 1;
};

// Differs from its base in the flag passed to init; start and update are inherited.
class ScaleTo : public ScaleBy {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override { return create(getDuration(), x_, y_); }
  ScaleTo* reverse() const override { return nullptr; }
};

// Fades from the node's opacity at the start to a fixed one, on a scale of 0 to 255.
class FadeTo : public IntervalAction {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override { return create(getDuration(), end_); }
  FadeTo* reverse() const override { return nullptr; }

 protected:
  uint8_t start_ = 255;
  uint8_t end_ = 255;
};

// To full opacity; its reverse fades out.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  // Overridden so that the copy stays a FadeIn and keeps its reverse; the inherited clone would
  // give a plain FadeTo, which has none.
  FadeIn* clone() const override { return create(getDuration()); }
  // Defined in the source file because FadeOut is not yet declared at this point.
  FadeTo* reverse() const override;
};

// To zero opacity; its reverse fades in.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override { return create(getDuration()); }
  FadeTo* reverse() const override { return FadeIn::create(getDuration()); }
};

// Moves a progress timer's percentage; does nothing to other nodes.
class ProgressFromTo : public IntervalAction {
 public:
  // from is given and not read from the timer, so the percentage jumps there on the first update.
  static ProgressFromTo* create(float duration, float from, float to);
  bool init(float duration, float from, float to);
  void update(float t) override;
  ProgressFromTo* clone() const override { return create(getDuration(), from_, to_); }
  // Possible because both ends are known in advance: 20 to 80 becomes 80 to 20.
  ProgressFromTo* reverse() const override { return create(getDuration(), to_, from_); }

 private:
  float from_ = 0, to_ = 100;
};

}  // namespace engine
