#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/input/touch.h"
#include "ui/touch/touchable.h"

// A touchable that routes to an ordered list of touchable children (not owned; the scene graph
// owns the nodes). A touch-down is offered from the last child down to the first; the first
// that accepts holds the finger until its end or cancel, the next touch-down here, or its
// removal from the list. sortTouch orders the list ascending by order, so the highest order is
// offered first once sorted.
//
// Routing survives changes made by the handlers it calls: a touch-down walks a retained copy of
// the list and skips children removed meanwhile, and every call to a child holds a reference to
// it, so a handler may remove or free the node it runs in.
class ITouchControl : public ITouchable {
 public:
  // Registers a touchable node (anything else is ignored) at `order`, after first removing it
  // as removeTouch does. It takes part in routing at once, at the end of the list, and reaches
  // its sorted place at the next sort.
  void addTouch(engine::Object* node, int order);
  // Takes the node out of the list; when it holds the touch it first gets a cancel with a null
  // touch (through this control's own onTouchCancelled).
  void removeTouch(engine::Object* node);
  // Empties the list without cancels; a holder is forgotten too.
  void clearAllTouch();
  // The exchange sort that decides where children of equal order land: for each position n,
  // every later child of strictly lower order is swapped into n.
  void sortTouch();
  bool needsSort() const { return needsSort_; }

  ITouchable* getTouchRef() const { return held_; }
  int getHeldTouchId() const { return heldTouchId_; }
  bool isRegistered(const ITouchable* child) const;
  // The registered children in list order.
  std::vector<ITouchable*> getTouchChildren() const;

  // The touch of the list whose id is `id`, or null.
  static engine::Touch* getTouchById(int id, const std::vector<engine::Touch*>& touches);

  virtual bool getSwallow() const { return swallow_; }
  virtual void setSwallow(bool swallow) { swallow_ = swallow; }

  bool onTouchBegan(engine::Touch* touch) override { return routeBegan(touch); }
  void onTouchMoved(engine::Touch* touch) override { routeMoved(touch); }
  void onTouchEnded(engine::Touch* touch) override { routeEnded(touch); }
  void onTouchCancelled(engine::Touch* touch) override { routeCancelled(touch); }

 protected:
  ITouchControl() = default;
  ~ITouchControl();

  // The routing itself, for subclasses that wrap it.
  bool routeBegan(engine::Touch* touch);
  void routeMoved(engine::Touch* touch);
  void routeEnded(engine::Touch* touch);
  void routeCancelled(engine::Touch* touch);
  // A control that claims a touch no child took keeps the finger's id, so its end comes back.
  void setHeldTouchId(int id) { heldTouchId_ = id; }
  void markForSort() { needsSort_ = true; }

 private:
  friend class ITouchable;

  struct Entry {
    ITouchable* touchable;
    engine::Object* object;  // the same object, for references during calls
  };

  // A destroyed child leaves without a cancel.
  void forget(ITouchable* child);
  void unlink(ITouchable* child);
  engine::Object* objectOf(const ITouchable* child) const;

  std::vector<Entry> children_;
  bool needsSort_ = false;
  int heldTouchId_ = -1;
  ITouchable* held_ = nullptr;
  engine::Object* heldObject_ = nullptr;
  bool swallow_ = true;
};
