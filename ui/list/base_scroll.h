#pragma once

#include "engine/math/geometry.h"
#include "ui/scroll/simple_scroll_physics.h"
#include "ui/scroll/view_clip.h"
#include "ui/touch/touch_control.h"

// A small one-axis scroll view with its own per-frame motion (the table chat lists, the emotion
// strip): it moves one content node, springs back when pulled past an end, turns a short tap
// into a click at a point, and takes the touch from the child that holds it once the finger has
// moved maxFling. The location is the content's x (horizontal: from viewW - innerW to 0) or the
// y of its top edge (vertical: from viewH to innerH).
//
// Idle, dragging (touch-down to its end), flinging (moving with a speed), springing back
// (moving without one, beyond an end). A touch-down stops any motion.
class BaseScroll : public TouchControl {
 public:
  enum Direction { kNoScroll = 0, kHorizontal = 1, kVertical = 2 };
  // A tap is shorter than this (game-clock seconds) and travels less than kTapSlop units.
  static constexpr float kTapTime = 1.0f;
  static constexpr float kTapSlop = 20;

  // The caller then sets the view's content size (its window) and calls reload.
  static BaseScroll* create(engine::Node* inner, int direction);
  bool init() override;

  virtual bool getCanOut() const { return canOut_; }
  virtual void setCanOut(int canOut) { canOut_ = canOut != 0; }
  // Takes the content's size again and re-places it.
  virtual void reload();
  virtual void onScrollChanged() {}
  // A tap at a world location that no child took.
  virtual void clickAt(engine::Vec2 world) {}
  // The release: beyond an end the content springs back, else the last finger step flings it.
  virtual void onTouchUp();
  virtual bool getClipable() const { return clipable_; }
  virtual void setClipable(bool clipable) { clipable_ = clipable; }

  // The content node: a child placed by its top-left corner.
  void setInnerView(engine::Node* inner);
  engine::Node* getInnerView() const { return innerView_.get(); }
  // 1 horizontal, any other non-zero value vertical, 0 no dragging.
  void setDirection(int direction) { direction_ = direction; }
  int getDirection() const { return direction_; }
  // The range for the current sizes, then the content placed at the location.
  void modify();
  void updateMaxMin();
  // Moves the content when the location changes, then onScrollChanged.
  void setLocation(float location);
  float getLocation() const { return location_; }
  // Clamped into the range. Animated: eased there a quarter of the way per frame.
  void scrollTo(float location, bool animated);
  SimpleScrollRange getRange() const { return range_; }
  bool isMoving() const { return moving_; }
  float getSpeed() const { return speed_; }
  float getMaxFling() const { return maxFling_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  const char* kindName() const override { return "BaseScroll"; }

 protected:
  bool horizontal() const { return direction_ == kHorizontal; }
  float along(engine::Vec2 p) const { return horizontal() ? p.x : p.y; }

  void beforeVisitChildren(engine::RenderContext& context,
                           const engine::AffineTransform& nodeToWorld) override;
  void afterVisitChildren(engine::RenderContext& context,
                          const engine::AffineTransform& nodeToWorld) override;

  engine::Ref<engine::Node> innerView_;
  engine::Size innerSize_;
  int direction_ = kVertical;
  float location_ = 0;

 private:
  void processBound(engine::Vec2 wanted);
  void recordTouch(engine::Vec2 world);
  float innerLocation() const;

  float maxFling_ = 0;
  engine::Vec2 touchStart_;
  engine::Vec2 startPos_;
  float downTime_ = 0;
  SimpleScrollRange range_{0, 0};
  bool moving_ = false;
  engine::Vec2 previousTouch_;
  engine::Vec2 lastTouch_;
  float speed_ = 0;
  bool dragging_ = false;
  bool canOut_ = true;
  bool clipable_ = true;
  // An animated scrollTo: the content eases to this location.
  bool easing_ = false;
  float easeTarget_ = 0;
  ViewClip clip_;
};
