/*
 * Takes touches from the engine's dispatcher and hands them to the touchable children. A new touch
 * is offered through onTouchBegan; later events go through forwardHeld, which follows only the
 * touch being held. Children must leave touch routing before they leave the scene graph, so the
 * removal methods and the destructor do these steps in that order.
 */
#include "ui/touch/touch_control.h"

#include "engine/base/director.h"

namespace {

engine::EventDispatcher& dispatcher() {
  return engine::Director::getInstance().eventDispatcher();
}

}  // namespace

TouchControl* TouchControl::create() {
  return engine::createAutoreleased<TouchControl>();
}

bool TouchControl::init() {
  if (!Layer::init()) return false;
  // No listener exists yet: the dispatcher sends touches here only after enableTouch(true).
  enabled_ = true;
  return true;
}

TouchControl::~TouchControl() {
  // Children leave routing before the scene graph lets go of them.
  clearAllTouch();
  touchOut_ = nullptr;
  // The listener's callbacks capture a plain `this`, so it must not stay registered after the
  // control is gone.
  if (listener_) dispatcher().removeEventListener(listener_.get());
}

void TouchControl::addTouchAndChild(engine::Node* node, int order) {
  if (!node) return;
  addChild(node, order);
  markForSort();
  addTouch(node, order);
}

void TouchControl::enableTouch(bool on, int priority) {
  enabled_ = on;
  if (!on) {
    if (listener_) dispatcher().removeEventListener(listener_.get());
    listener_.reset();
    return;
  }
  // A second call while listening changes nothing, not even the priority; switch touch off first
  // to register with another one.
  if (listener_) return;
  listener_ = engine::TouchesListener::create();
  // Each callback keeps the control alive for the call: a handler may release the screen.
  listener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    engine::Ref<TouchControl> keep(this);
    onTouchesBegan(t, e);
  };
  listener_->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    engine::Ref<TouchControl> keep(this);
    onTouchesMoved(t, e);
  };
  listener_->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    engine::Ref<TouchControl> keep(this);
    onTouchesEnded(t, e);
  };
  listener_->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
    engine::Ref<TouchControl> keep(this);
    onTouchesCancelled(t, e);
  };
  if (listensAtFixedPriority()) {
    // The priority argument counts only in this branch; otherwise the control's place in the scene
    // decides.
    dispatcher().addListenerWithFixedPriority(listener_.get(), priority);
  } else {
    dispatcher().addListenerWithSceneGraphPriority(listener_.get(), this);
  }
}

bool TouchControl::onTouchBegan(engine::Touch* touch) {
  if (!isVisible() || !enabled_) return false;
  if (routeBegan(touch)) return true;
  // Runs when no child took the touch, and the touch is still reported as not taken.
  if (touchOut_) {
    auto callback = touchOut_;  // the handler may replace itself
    callback();
  }
  return false;
}

void TouchControl::onTouchesBegan(const std::vector<engine::Touch*>& touches,
                                  engine::Event* event) {
  // Returning here leaves the event running, so a hidden or disabled control lets other listeners
  // have it.
  if (!isVisible() || !enabled_ || touches.empty()) return;
  // Only the last touch of the batch is offered. The event is then stopped whether or not a child
  // took it, so listeners further down do not see it.
  onTouchBegan(touches.back());
  event->stopPropagation();
}

void TouchControl::onTouchesMoved(const std::vector<engine::Touch*>& touches,
                                  engine::Event* event) {
  forwardHeld(Phase::kMoved, touches, event);
}

void TouchControl::onTouchesEnded(const std::vector<engine::Touch*>& touches,
                                  engine::Event* event) {
  forwardHeld(Phase::kEnded, touches, event);
}

void TouchControl::onTouchesCancelled(const std::vector<engine::Touch*>& touches,
                                      engine::Event* event) {
  forwardHeld(Phase::kCancelled, touches, event);
}

void TouchControl::forwardHeld(Phase phase, const std::vector<engine::Touch*>& touches,
                               engine::Event* event) {
  // Stopped before the lookup, so touches other than the held one go no further either. Visibility
  // is not checked, which lets a touch that began before the control was hidden still finish.
  event->stopPropagation();
  engine::Touch* touch = getTouchById(getHeldTouchId(), touches);
  if (!touch) return;
  switch (phase) {
    case Phase::kMoved:
      onTouchMoved(touch);
      break;
    case Phase::kEnded:
      onTouchEnded(touch);
      break;
    case Phase::kCancelled:
      onTouchCancelled(touch);
      break;
  }
}

void TouchControl::visit(engine::RenderContext& context,
                         const engine::AffineTransform& parentToWorld) {
  // Sorting waits for the next draw, so several children added in between cost one sort.
  if (needsSort()) sortTouch();
  Layer::visit(context, parentToWorld);
}

void TouchControl::removeChild(engine::Node* child, bool cleanup) {
  // Must come before the base call, while the child is still attached. A node with another parent
  // is not taken out of routing here.
  if (child && child->getParent() == this) removeTouch(child);
  Layer::removeChild(child, cleanup);
}

void TouchControl::removeAllChildrenWithCleanup(bool cleanup) {
  // Retained: a cancel handler may change the children.
  std::vector<engine::Ref<engine::Node>> children(getChildren().begin(), getChildren().end());
  for (const auto& child : children) {
    // The parent is checked again for each child, since a handler run for an earlier one may
    // already have removed it.
    if (child->getParent() == this) removeTouch(child.get());
  }
  Layer::removeAllChildrenWithCleanup(cleanup);
}
