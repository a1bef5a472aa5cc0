#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/input/touch.h"

class ITouchControl;

// Anything that takes touches from a routing parent (ITouchControl): a touch-down is offered
// with onTouchBegan, and the touchable that accepts it gets the moves and the end or cancel of
// that finger alone. Cancels may carry a null touch (the holder was taken out of routing).
//
// A touchable remembers the controls it is registered with and leaves them when it is destroyed,
// so a control never holds a pointer to a dead child.
class ITouchable {
 public:
  ITouchable(const ITouchable&) = delete;
  ITouchable& operator=(const ITouchable&) = delete;

  virtual bool onTouchBegan(engine::Touch* touch) = 0;
  virtual void onTouchMoved(engine::Touch* touch) = 0;
  virtual void onTouchEnded(engine::Touch* touch) = 0;
  virtual void onTouchCancelled(engine::Touch* touch) = 0;

  // Rank among siblings: higher is offered the touch first.
  virtual int getOrder() const { return order_; }
  virtual void setOrder(int order) { order_ = order; }
  // Payload for the click handler; not owned.
  virtual engine::Object* getData() const { return data_; }
  virtual void setData(engine::Object* data) { data_ = data; }
  // The click code an owner's globalClick switches on.
  virtual int getCode() const { return code_; }
  virtual void setCode(int code) { code_ = code; }
  // The touch last delivered by the routing parent (kept alive while held here).
  virtual engine::Touch* getTouch() const { return touch_.get(); }
  virtual void setTouch(engine::Touch* touch) { touch_ = touch; }

  // A control that is not enabled offers touches to none of its children; other touchables
  // consult the flag in their own onTouchBegan.
  bool isEnabled() const { return enabled_; }

 protected:
  ITouchable() = default;
  ~ITouchable();

  bool enabled_ = true;

 private:
  friend class ITouchControl;

  int order_ = 0;
  engine::Object* data_ = nullptr;
  int code_ = -1;
  engine::Ref<engine::Touch> touch_;
  std::vector<ITouchControl*> controls_;  // where this touchable is registered
};
