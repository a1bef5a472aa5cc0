#pragma once

#include <functional>
#include <vector>

#include "engine/base/object.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "ui/resource/resource_helper.h"
#include "ui/touch/touch_router.h"

// The touch-routing layer: base of popups, screens, list pages and item rows. Widgets enter it
// with addTouchAndChild, so their drawing order and touch order agree, and report clicks to its
// globalClick. A child node that leaves this layer leaves its routing too.
//
// Only a screen installs an engine listener (enableTouch): one all-at-once listener, which
// routes the last touch of a touch-down and, after that, only the finger a child holds.
//
// Each control is also the owner of the sprite sheets it loads (ResourceHelper); they are
// dropped when it goes.
class TouchControl : public engine::Layer, public ITouchControl, public ResourceHelper {
 public:
  static TouchControl* create();
  bool init() override;
  ~TouchControl() override;

  // Adds the node as a child at local z `order` and registers it for touches at the same order.
  void addTouchAndChild(engine::Node* node, int order);

  // Sets the enabled flag. On: installs the engine listener when there is none (fixed priority
  // `priority` for popups and screens, scene-graph priority on this node otherwise). Off:
  // removes the listener.
  void enableTouch(bool on, int priority);
  bool hasTouchListener() const { return listener_.get() != nullptr; }

  // The click sink of everything registered here; buttons call it with themselves.
  virtual void globalClick(ITouchable* source) {}
  // Called when a touch-down reaches no child.
  virtual const std::function<void()>& getTouchOut() const { return touchOut_; }
  virtual void setTouchOut(std::function<void()> callback) { touchOut_ = std::move(callback); }

  // Refuses touches while invisible or disabled; the control does not test its own area, every
  // child tests its own.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override { routeMoved(touch); }
  void onTouchEnded(engine::Touch* touch) override { routeEnded(touch); }
  void onTouchCancelled(engine::Touch* touch) override { routeCancelled(touch); }

  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches,
                          engine::Event* event) override;

  // Sorts the touch list before drawing when a registration asked for it.
  void visit(engine::RenderContext& context, const engine::AffineTransform& parentToWorld) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  const char* kindName() const override { return "TouchControl"; }

 protected:
  // Popups and screens listen at a fixed priority.
  virtual bool listensAtFixedPriority() const { return false; }

 private:
  enum class Phase { kMoved, kEnded, kCancelled };
  void forwardHeld(Phase phase, const std::vector<engine::Touch*>& touches, engine::Event* event);

  engine::Ref<engine::TouchesListener> listener_;
  std::function<void()> touchOut_;
};
