/*
 * Moves one content node along an axis inside a window, by finger, by fling or by an eased scroll.
 * location_ is the shared state: drags, update and scrollTo change it through setLocation, which
 * moves the node and calls onScrollChanged, while modify clamps and places it without that call. A
 * touch-down records the start and ends any motion, moves drag from that start, and the release
 * sets the speed and the moving_ flag that update then carries on. range_ is only as fresh as the
 * last modify or updateMaxMin, so a size change needs reload first.
 */
#include "ui/list/base_scroll.h"

#include <cmath>

#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "engine/input/touch.h"
#include "ui/scroll/ease_step.h"

namespace {

constexpr float kMaxFling = 30;

float now() {
  return static_cast<float>(entry::currentTime());
}

}  // namespace

BaseScroll* BaseScroll::create(engine::Node* inner, int direction) {
  auto* view = engine::createAutoreleased<BaseScroll>();
  if (view == nullptr) return nullptr;
  view->setDirection(direction);
  view->setInnerView(inner);
  return view;
}

bool BaseScroll::init() {
  if (!TouchControl::init()) return false;
  maxFling_ = entry::scalef(kMaxFling);
  return true;
}

void BaseScroll::setInnerView(engine::Node* inner) {
  if (inner == innerView_.get()) return;
  // The old content is detached only if nobody has moved it to another parent meanwhile.
  if (innerView_ && innerView_->getParent() == this) removeChild(innerView_.get());
  innerView_ = inner;
  if (!inner) return;
  innerSize_ = inner->getContentSize();
  if (inner->getParent() != this) addChild(inner);
  inner->setIgnoreAnchorPointForPosition(false);
  inner->setAnchorPoint(engine::Vec2(0, 1));
}

void BaseScroll::reload() {
  if (innerView_) innerSize_ = innerView_->getContentSize();
  modify();
}

void BaseScroll::modify() {
  if (!innerView_) return;
  updateMaxMin();
  const engine::Size& view = getContentSize();
  // A horizontal content hangs from the window's top edge; only x follows the location.
  innerView_->setPosition(horizontal() ? engine::Vec2(location_, view.height)
                                       : engine::Vec2(0, location_));
}

void BaseScroll::updateMaxMin() {
  const engine::Size& view = getContentSize();
  range_ = horizontal() ? simpleScrollRange(true, view.width, innerSize_.width)
                        : simpleScrollRange(false, view.height, innerSize_.height);
  location_ = clampLocation(location_, range_);
}

void BaseScroll::setLocation(float location) {
  // The equality test ends a chain of onScrollChanged calls that set the same place again; NaN
  // equals nothing, so it needs its own test.
  if (location == location_ || std::isnan(location)) return;
  location_ = location;
  if (innerView_) {
    if (horizontal()) {
      innerView_->setPositionX(location);
    } else {
      innerView_->setPositionY(location);
    }
  }
  // An onScrollChanged override may drop the last outside reference to this view.
  engine::Ref<BaseScroll> keep(this);
  onScrollChanged();
}

void BaseScroll::scrollTo(float location, bool animated) {
  const float target = clampLocation(location, range_);
  moving_ = false;
  speed_ = 0;
  if (animated) {
    easing_ = true;
    easeTarget_ = target;
  } else {
    easing_ = false;
    setLocation(target);
  }
}

float BaseScroll::innerLocation() const {
  if (!innerView_) return location_;
  return horizontal() ? innerView_->getPositionX() : innerView_->getPositionY();
}

void BaseScroll::onEnter() {
  TouchControl::onEnter();
  scheduleUpdate();
}

void BaseScroll::onExit() {
  unscheduleUpdate();
  TouchControl::onExit();
}

void BaseScroll::update(float dt) {
  if (easing_) {
    const EaseStep step = easeToward(location_, easeTarget_, kSimpleSpringRatio, kSimpleSpringSnap);
    // Stored before setLocation, so that a scrollTo made from onScrollChanged is not overwritten
    // here.
    easing_ = !step.arrived;
    setLocation(step.offset);
    return;
  }
  if (!moving_) return;
  // Motion is counted in updates, not in seconds: dt is not used.
  const SimpleScrollMotion motion = simpleScrollStep({location_, speed_, moving_}, range_, canOut_);
  speed_ = motion.speed;
  moving_ = motion.moving;
  setLocation(motion.location);
}

void BaseScroll::recordTouch(engine::Vec2 world) {
  previousTouch_ = lastTouch_;
  lastTouch_ = world;
}

bool BaseScroll::onTouchBegan(engine::Touch* touch) {
  if (touch == nullptr || !isEnabled() || !isVisible()) return false;
  const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
  const engine::Size& view = getContentSize();
  if (!(local.x > 0 && local.y > 0 && local.x < view.width && local.y < view.height)) {
    return false;
  }
  engine::Ref<BaseScroll> keep(this);
  routeBegan(touch);
  touchStart_ = touch->getLocation();
  startPos_ = innerView_ ? innerView_->getPosition() : engine::Vec2();
  downTime_ = now();
  // The motion stops where it is, and nothing of it is left over for the release.
  moving_ = false;
  easing_ = false;
  speed_ = 0;
  recordTouch(touchStart_);
  dragging_ = false;
  return true;
}

void BaseScroll::onTouchMoved(engine::Touch* touch) {
  if (touch == nullptr) return;
  engine::Ref<BaseScroll> keep(this);
  routeMoved(touch);
  const engine::Vec2 delta = touch->getLocation() - touchStart_;
  // Distance is measured straight from the touch-down, and before the direction test, so a
  // kNoScroll view takes the touch from its child too.
  if (getTouchRef() != nullptr && delta.length() > maxFling_) routeCancelled(touch);
  if (direction_ == kNoScroll) return;
  // The whole finger travel is added to the start position, so no error builds up: content at x
  // -100 and a finger 30 to the right ask for -70.
  processBound(startPos_ + delta);
  recordTouch(touch->getLocation());
  dragging_ = true;
}

void BaseScroll::processBound(engine::Vec2 wanted) {
  setLocation(simpleScrollDrag(along(wanted), range_, canOut_, moving_));
}

void BaseScroll::onTouchEnded(engine::Touch* touch) {
  engine::Ref<BaseScroll> keep(this);
  if (touch != nullptr && getTouchRef() == nullptr && now() - downTime_ < kTapTime &&
      touch->getLocation().distance(touchStart_) < kTapSlop) {
    clickAt(touch->getLocation());
  }
  routeEnded(touch);
  onTouchUp();
}

void BaseScroll::onTouchCancelled(engine::Touch* touch) {
  engine::Ref<BaseScroll> keep(this);
  routeCancelled(touch);
  onTouchUp();
}

void BaseScroll::onTouchUp() {
  // Without a drag only a content left beyond an end (a fling stopped there by this touch)
  // needs to move: it springs back.
  const float location = innerLocation();
  // The last two finger samples give the fling: y 118, then 130, is a step of 12. A touch without
  // a move has a stale previous sample, hence the 0.
  const float step = dragging_ ? along(lastTouch_) - along(previousTouch_) : 0.0f;
  dragging_ = false;
  const SimpleScrollMotion motion = simpleScrollRelease(location, step, maxFling_, range_);
  // Set directly, since the node already stands there and nothing has scrolled.
  location_ = location;
  speed_ = motion.speed;
  moving_ = motion.moving;
}

void BaseScroll::beforeVisitChildren(engine::RenderContext& context,
                                     const engine::AffineTransform& nodeToWorld) {
  if (clipable_) clip_.begin(context, *this, nodeToWorld);
}

void BaseScroll::afterVisitChildren(engine::RenderContext& context,
                                    const engine::AffineTransform& nodeToWorld) {
  clip_.end(context);
}
