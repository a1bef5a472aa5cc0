#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/affine_transform.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace engine {

class Action;
class RenderContext;

// A node of the scene graph. A parent holds one reference to each child; children are kept in
// drawing order: local z ascending, equal z in the order they arrived (adding, or changing z,
// counts as arriving). Main thread only.
//
// Geometry: the anchor point is a fraction of the content size; position places the anchor in the
// parent's space, unless the anchor is ignored for positioning, in which case position places the
// bottom-left corner (scale and rotation still turn about the anchor). Rotation is clockwise in
// degrees; a rotation about the Y axis shows the node edge-on at 90 degrees (its width is
// multiplied by the cosine, as an orthographic view of the turned node).
//
// Colour and opacity: a node's displayed value is its own, multiplied by its parent's displayed
// value when that parent cascades.
class Node : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  Node() = default;
  static Node* create();
  virtual bool init() { return true; }
  ~Node() override;

  // --- tree
  // A child that already has a parent is moved (detached from the old one without cleanup);
  // adding a node to itself or to one of its descendants is refused.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void addChild(Node* child, int localZOrder, int tag);
  // Detaches a child: exit hooks when running, then with `cleanup` its actions and schedules
  // stop (for the whole subtree).
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);

  Node* getParent() const { return parent_; }
  // In drawing order.
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return localZOrder_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  // Retained while set.
  void setUserObject(Object* object) { userObject_ = object; }
  Object* getUserObject() const { return userObject_.get(); }

  // --- geometry
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  virtual void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(const Size& size) { contentSize_ = size; }
  virtual const Size& getContentSize() const { return contentSize_; }

  void setScale(float scale) { setScaleXY(scale, scale); }
  void setScaleX(float sx) { setScaleXY(sx, scaleY_); }
  void setScaleY(float sy) { setScaleXY(scaleX_, sy); }
  virtual void setScaleXY(float sx, float sy);
  // The x scale (nodes scaled unevenly should be asked per axis).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  virtual void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  virtual void setRotationY(float degrees) { rotationY_ = degrees; }
  float getRotationY() const { return rotationY_; }

  // The content rectangle (0, 0, content size) mapped into the parent: the box around it.
  Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& world) const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  // The same, measured from the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& world) const;
  Vec2 convertToWorldSpaceAR(const Vec2& local) const;

  // --- appearance
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // This node and every ancestor visible.
  bool isVisibleInHierarchy() const;

  virtual void setColor(const Color3& color) { color_ = color; }
  const Color3& getColor() const { return color_; }
  Color3 getDisplayedColor() const;
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const;
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

  // --- lifecycle; overrides call the base first. Each propagates to the children (over a
  // retained copy, so hooks may change the tree).
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and schedules of this node and its subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- scheduling (paused while the node is not running)
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt) {}
  // Fires after `delay`, then every `interval` seconds, `repeat` more times (-1: for ever).
  void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, -1, 0, key);
  }
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses or resumes this node's schedules and actions (not its children's).
  void pause();
  void resume();

  // --- actions (stepped by the director once per frame)
  // Starts the action on this node; it takes its first step in the next frame. Actions of a node
  // that is not running wait until it enters.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- drawing. visit skips invisible nodes; it runs beforeVisitChildren, the children of
  // negative z, draw, the other children, then afterVisitChildren. Drawing only happens into a
  // capture canvas; an ordinary frame draws nothing.
  virtual void visit(RenderContext& context, const AffineTransform& parentToWorld);
  virtual void draw(RenderContext& context, const AffineTransform& nodeToWorld) {}

  // --- description for the text dump
  virtual const char* kindName() const { return "Node"; }
  // Appends the kind's own fields (text, image), each starting with a space.
  virtual void describe(std::string& out) const {}

 protected:
  virtual void beforeVisitChildren(RenderContext& context, const AffineTransform& nodeToWorld) {}
  virtual void afterVisitChildren(RenderContext& context, const AffineTransform& nodeToWorld) {}

 private:
  void insertSorted(Node* child);
  void detachChild(Node* child, bool cleanup);
  bool isAncestorOrSelf(const Node* node) const;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;  // one reference each
  int localZOrder_ = 0;
  uint64_t arrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  Ref<Object> userObject_;

  Vec2 position_;
  Vec2 anchor_;
  bool ignoreAnchor_ = false;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  float rotationY_ = 0;

  bool visible_ = true;
  Color3 color_;
  uint8_t opacity_ = 255;
  bool cascadeColor_ = false;
  bool cascadeOpacity_ = false;

  bool running_ = false;
  bool transitionFinished_ = false;
};

}  // namespace engine
