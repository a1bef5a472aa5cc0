/*
 * Sets up a node of the visible size and connects its input hooks to the event dispatcher.
 * Enabling keys or touches creates a listener whose callbacks forward to the layer's virtual
 * hooks; disabling unregisters and drops it. Whether a listener is held is itself the enabled
 * state, so there is no separate flag.
 */
#include "engine/scene/layer.h"

#include "engine/base/director.h"

namespace engine {

Layer* Layer::create() {
  return createAutoreleased<Layer>();
}

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // The size is read once here; a later change of the visible size does not reach the layer by
  // itself.
  setContentSize(Director::getInstance().getVisibleSize());
  return true;
}

// The callbacks capture a raw this, so the listeners must leave the dispatcher before the layer is
// gone.
Layer::~Layer() {
  EventDispatcher& dispatcher = Director::getInstance().eventDispatcher();
  if (keyboard_) dispatcher.removeEventListener(keyboard_.get());
  if (touches_) dispatcher.removeEventListener(touches_.get());
}

void Layer::setKeyboardEnabled(bool enabled) {
  EventDispatcher& dispatcher = Director::getInstance().eventDispatcher();
  if (!enabled) {
    if (keyboard_) dispatcher.removeEventListener(keyboard_.get());
    keyboard_.reset();
    return;
  }
  // Enabling twice keeps the one listener, so a key press does not reach the hook twice.
  if (keyboard_) return;
  keyboard_ = KeyboardListener::create();
  keyboard_->onKeyPressed = [this](int code, Event* event) { onKeyPressed(code, event); };
  keyboard_->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
  dispatcher.addListenerWithSceneGraphPriority(keyboard_.get(), this);
}

void Layer::setTouchEnabled(bool enabled) {
  EventDispatcher& dispatcher = Director::getInstance().eventDispatcher();
  if (!enabled) {
    // Unregistering needs the pointer, so it comes before the reset.
    if (touches_) dispatcher.removeEventListener(touches_.get());
    touches_.reset();
    return;
  }
  if (touches_) return;
  touches_ = TouchesListener::create();
  touches_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesBegan(t, e);
  };
  touches_->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesMoved(t, e);
  };
  touches_->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesEnded(t, e);
  };
  touches_->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesCancelled(t, e);
  };
  dispatcher.addListenerWithSceneGraphPriority(touches_.get(), this);
}

}  // namespace engine
