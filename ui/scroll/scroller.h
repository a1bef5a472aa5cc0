#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "engine/scene/node.h"
#include "ui/scroll/calculator.h"
#include "ui/scroll/view_clip.h"
#include "ui/touch/touch_router.h"

// A clipped view that moves a content node along one axis with the calculator's physics and
// routes touches to the items it holds. A finger that travels more than dragSlop takes the touch
// from the item that holds it; within the slop the content already follows the finger while the
// item keeps the touch. Nested in a view of the other axis, the dominant direction of the first
// clear movement decides which of the two scrolls.
//
// Items (grid cells, pages, tabs) are children of the content node and registered for touches;
// items moved out of view wait hidden in a pool for reuse. Each item carries its index (the
// grid's item index, the page index), its tag being the row (grid) or the page.
//
// One frame (visit): the pending re-layout, one calculator step, then drawing, clipped to the
// view when clipable.
class Scroller : public engine::Node, public ITouchControl, public Calculator {
 public:
  enum State { kLaidOut = 0, kMeasure = 1, kRebind = 2, kRebuild = 3 };

  // A view of size `view` around an empty content node of `length` along the axis.
  Scroller();
  static Scroller* create(const engine::Size& view, float length, bool vertical);
  // The same around `content`, the length being its height (vertical) or width.
  static Scroller* create(const engine::Size& view, engine::Node* content, bool vertical);
  using engine::Node::init;
  bool init(const engine::Size& view, engine::Node* content, bool vertical);
  ~Scroller() override;

  // Places the content at the calculator's offset (vertical: its top at the view's top plus the
  // offset; horizontal: its left edge at minus the offset).
  void updateContent() override;
  // Applies the pending re-layout (nothing in a plain scroller).
  virtual void prepareRefresh() {}
  virtual bool getClipable() const { return clipable_; }
  virtual void setClipable(bool clipable) { clipable_ = clipable; }
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // Asks the adapter again for a shown item, handing it the node to refresh in place.
  virtual void updateItemAt(int index) {}

  // The content length along the axis (the other side is the view's); the range follows, with
  // a bounce of a quarter of the view's width (horizontal) or a third of its height.
  void setInnerSize(float length);
  // A static child of the content node, routed for touches at order 0.
  void addContent(engine::Node* node);
  void removeContent(engine::Node* node);
  // Applies the pending re-layout, then clips and allows dragging past the ends exactly when
  // the calculator can drag.
  void detectClip();
  void setState(State state) { state_ = state; }
  State getState() const { return state_; }

  engine::Node* getContent() const { return content_; }
  // The shown item with that index, or null.
  engine::Node* getItemAt(int index) const;
  // The shown items in the order they were added, and the pooled ones.
  std::vector<engine::Node*> getShownItems() const;
  size_t poolSize() const { return pool_.size(); }
  bool isShowing(int i) const { return itemFrom_ < i && i < itemTo_; }
  int getItemFrom() const { return itemFrom_; }
  int getItemTo() const { return itemTo_; }

  bool isHorizontal() const { return horizontal_; }
  const engine::Size& getViewSize() const { return getContentSize(); }
  float getDragSlop() const { return dragSlop_; }
  // Routing off refuses every touch.
  void setTouchEnabled(bool on) { enabled_ = on; }
  // Whether the held item, or a control it holds in turn, is a view of the other axis that can
  // drag: then the first clear movement decides who scrolls.
  bool needCheckDrag() const;

  void visit(engine::RenderContext& context, const engine::AffineTransform& parentToWorld) override;
  const char* kindName() const override { return "Scroller"; }

 protected:
  struct Item {
    engine::Ref<engine::Node> node;
    int index;
  };

  // Out of view: to the pool, unrouted and hidden.
  void onRemoveItem(engine::Node* node);
  // Out of the items and the pool, unrouted; detach also takes it out of the content.
  void onDestroyItem(engine::Node* node, bool detach);
  // Into the items (out of the pool), shown, routed at order 0, into the content if parentless.
  void onAddItem(engine::Node* node, int index);
  // Asks for a node through `fetch(reuse)` with the newest pooled node and adds what comes
  // back. A pooled node that the adapter passed over leaves the content; it would otherwise
  // stay there hidden for the scroller's life. Null when the adapter gave nothing.
  template <typename Fetch>
  engine::Node* addFromAdapter(int index, Fetch fetch);
  // Every shown item to the pool.
  void poolAllItems();
  // Every shown and pooled item out of the view.
  void destroyAllItems();
  bool isShown(const engine::Node* node) const;
  // The view's length along the axis.
  float viewLength() const;

  std::vector<Item> items_;
  std::vector<engine::Ref<engine::Node>> pool_;
  int itemFrom_ = -1;
  int itemTo_ = -1;
  State state_ = kRebind;

  void beforeVisitChildren(engine::RenderContext& context,
                           const engine::AffineTransform& nodeToWorld) override;
  void afterVisitChildren(engine::RenderContext& context,
                          const engine::AffineTransform& nodeToWorld) override;

 private:
  // Once the finger has let go, a content that is not following a drag and has come to rest
  // beyond an end goes back in: a drag taken over by a nested view never calls onUp.
  void settleAfterTouch();

  float dragSlop_;
  engine::Node* content_ = nullptr;  // a child
  engine::Vec2 touchDownPoint_;
  bool checkDrag_ = false;
  bool horizontal_ = false;
  bool clipable_ = false;
  ViewClip clip_;
};

template <typename Fetch>
engine::Node* Scroller::addFromAdapter(int index, Fetch fetch) {
  engine::Ref<engine::Node> reuse = pool_.empty() ? nullptr : pool_.back();
  engine::Node* node = fetch(reuse.get());
  if (node == nullptr) return nullptr;
  if (reuse && node != reuse.get()) onDestroyItem(reuse.get(), true);
  if (isShown(node)) return nullptr;  // one node cannot stand for two indices
  onAddItem(node, index);
  return node;
}
