/*
 * Keeps the scene tree and carries lifecycle, transforms, displayed colour and drawing through it.
 * A parent holds one reference to each child and keeps children_ sorted by z, which visit()
 * depends on to draw in order. Hooks may change the tree while it is being walked, so walks that
 * call them use a retained copy and check parent_ before each call. Callbacks and actions live in
 * the director's scheduler and action manager, keyed by node; they are paused while the node is
 * not running.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action_manager.h"
#include "engine/base/director.h"
#include "engine/base/retain_vector.h"
#include "engine/scene/render_context.h"

namespace engine {
namespace {

// One counter for all parents; a reorder takes a new number too.
uint64_t next_arrival = 0;

Scheduler& scheduler() {
  return Director::getInstance().scheduler();
}
ActionManager& actions() {
  return Director::getInstance().actionManager();
}

// Children copies of every visit level live on one stack, so a frame allocates nothing once the
// stack has grown to the tree's size.
std::vector<Node*>& visitStack() {
  // Never deleted, so no destructor runs for it at program exit.
  static std::vector<Node*>* stack = new std::vector<Node*>();
  return *stack;
}

}  // namespace

Node* Node::create() {
  return createAutoreleased<Node>();
}

Node::~Node() {
  for (Node* child : children_) {
    // A child may outlive this node if someone else retains it, so its parent pointer is cleared
    // before the reference is given up.
    child->parent_ = nullptr;
    child->release();
  }
  scheduler().unscheduleAll(this);
  scheduler().resumeTarget(this);
  Director::getInstance().eventDispatcher().removeEventListenersForTarget(this);
}

// --- tree

void Node::addChild(Node* child) {
  addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
  addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->setName(name);
  addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Adding a node to itself or to one of its own descendants would close a loop, and the walks up
  // parent_ would not end.
  if (!child || child->isAncestorOrSelf(this)) return;
  Ref<Node> keep(child);
  // The old parent drops its reference here, which could be the last one without keep. Passing
  // false leaves the child's actions and callbacks in place for the move.
  if (child->parent_) child->parent_->removeChild(child, false);
  child->tag_ = tag;
  child->localZOrder_ = localZOrder;
  child->parent_ = this;
  child->retain();
  insertSorted(child);
  if (running_) {
    child->onEnter();
    // onEnter() may have removed the child again, so its parent is checked before the second hook.
    if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

// Equal z values stay in order of arrival: a child of z 0 added to children of z 0, 0 and 2 lands
// at index 2.
void Node::insertSorted(Node* child) {
  child->arrival_ = ++next_arrival;
  // Every earlier arrival is smaller, so the child goes after all of its z.
  auto at = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                             [](int z, const Node* n) { return z < n->localZOrder_; });
  children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

// The exit hooks and the cleanup run while the child is still attached, so they can reach the
// parent. keep holds the child alive until the end, even if a hook removes it.
void Node::detachChild(Node* child, bool cleanup) {
  Ref<Node> keep(child);
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // A hook may already have moved the child elsewhere.
  if (child->parent_ != this) return;
  // Searched only now, because the hooks may have shifted the positions in children_.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  RetainVector<Node> copy(children_);
  for (Node* child : copy) {
    // A hook of an earlier child may have detached or moved this one already.
    if (child->parent_ == this) detachChild(child, cleanup);
  }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only; with equal tags the first in z order wins.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

// Moves the child without exit or enter hooks and without touching its reference. It gets a new
// arrival, so it ends up last among its z even when the z is unchanged.
void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->localZOrder_ = localZOrder;
  insertSorted(child);
}

void Node::setLocalZOrder(int localZOrder) {
  if (parent_) {
    // The parent has to do it, since writing the field alone would leave its children_ unsorted.
    parent_->reorderChild(this, localZOrder);
  } else {
    localZOrder_ = localZOrder;
  }
}

bool Node::isAncestorOrSelf(const Node* node) const {
  for (const Node* n = node; n; n = n->parent_) {
    if (n == this) return true;
  }
  return false;
}

// --- geometry

void Node::setPosition(const Vec2& position) {
  position_ = position;
}

Vec2 Node::getAnchorPointInPoints() const {
  // Goes through the virtual getter, so that a label lays out its text before the anchor is worked
  // out.
  const Size& size = getContentSize();
  return {anchor_.x * size.width, anchor_.y * size.height};
}

void Node::setScaleXY(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}

AffineTransform Node::getNodeToParentTransform() const {
  Vec2 anchor = getAnchorPointInPoints();
  float sx = scaleX_;
  // The turn about the y axis is flattened to a narrower width: 60 degrees halves it, and 180
  // mirrors it.
  if (rotationY_ != 0) sx *= std::cos(rotationY_ * std::numbers::pi_v<float> / 180);
  float sy = scaleY_;
  float cosine = 1, sine = 0;
  if (rotation_ != 0) {
    float radians = rotation_ * std::numbers::pi_v<float> / 180;
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  AffineTransform t{cosine * sx, -sine * sx, sine * sy, cosine * sy, 0, 0};
  Vec2 origin = position_;
  if (ignoreAnchor_) origin += anchor;
  // Turn and scale about the anchor, then put the anchor at the origin.
  Vec2 moved = t.applyToVector(anchor);
  // For a size of 100 x 50 with a centred anchor, scale 2, no rotation and position (200, 100),
  // the anchor (50, 25) scales to (100, 50) and the translation is (100, 50). With the anchor
  // ignored, the origin is first moved to (250, 125), which gives (150, 75).
  t.tx = origin.x - moved.x;
  t.ty = origin.y - moved.y;
  return t;
}

// Nothing is cached: each call walks to the root, applying the node's own transform first and the
// outermost one last.
AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverted();
}

Rect Node::getBoundingBox() const {
  const Size& size = getContentSize();
  return getNodeToParentTransform().apply(Rect(0, 0, size.width, size.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
  return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
  return getNodeToWorldTransform().apply(local);
}

// Measures from the anchor instead of the corner: the centre of a 100 x 50 node with a centred
// anchor is (50, 25) in node space and (0, 0) here.
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
  return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
  return convertToWorldSpace(local + getAnchorPointInPoints());
}

// --- appearance

bool Node::isVisibleInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

// The parent's flag decides, not the node's own, and the recursion stops at the first parent that
// does not cascade. Products are cut to whole numbers: 200 under 128 gives 25600 / 255, so 100.
Color3 Node::getDisplayedColor() const {
  if (!parent_ || !parent_->cascadeColor_) return color_;
  Color3 above = parent_->getDisplayedColor();
  return {static_cast<uint8_t>(color_.r * above.r / 255),
          static_cast<uint8_t>(color_.g * above.g / 255),
          static_cast<uint8_t>(color_.b * above.b / 255)};
}

uint8_t Node::getDisplayedOpacity() const {
  if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
  return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

// --- lifecycle

void Node::onEnter() {
  transitionFinished_ = false;
  running_ = true;
  resume();
  RetainVector<Node> copy(children_);
  for (Node* child : copy) {
    // A child added by a hook during this walk has already entered through addChild(), so running
    // ones are skipped.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  // Set before the children are told: a child added from one of their hooks is not in the copy and
  // gets its call from addChild().
  transitionFinished_ = true;
  RetainVector<Node> copy(children_);
  for (Node* child : copy) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  RetainVector<Node> copy(children_);
  for (Node* child : copy) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

// Only pauses, so callbacks and actions continue when the node enters again; cleanup() is what
// removes them. running_ goes false before the children exit, so a child added by their hooks does
// not enter.
void Node::onExit() {
  pause();
  running_ = false;
  RetainVector<Node> copy(children_);
  for (Node* child : copy) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  RetainVector<Node> copy(children_);
  for (Node* child : copy) {
    if (child->parent_ == this) child->cleanup();
  }
}

// --- scheduling

void Node::scheduleUpdate(int priority) {
  scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
  // Before the node enters, the callback is held paused; resume() in onEnter() sets it going.
  if (!running_) scheduler().pauseTarget(this);
}

void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key) {
  scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
  if (!running_) scheduler().pauseTarget(this);
}

void Node::unschedule(const std::string& key) {
  scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
  scheduler().unscheduleAll(this);
}

void Node::pause() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

// --- actions

Action* Node::runAction(Action* action) {
  // An action given to a node that is not running waits in the same way for onEnter().
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  actions().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  actions().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return actions().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return actions().getNumberOfRunningActionsInTarget(this);
}

// --- drawing

void Node::visit(RenderContext& context, const AffineTransform& parentToWorld) {
  // An invisible node hides its whole subtree, and neither of the visit hooks is called.
  if (!visible_) return;
  context.countVisit();
  AffineTransform world = getNodeToParentTransform().then(parentToWorld);
  beforeVisitChildren(context, world);
  if (children_.empty()) {
    draw(context, world);
  } else {
    std::vector<Node*>& stack = visitStack();
    // This level owns the entries from base to end. A nested visit pushes above them and shrinks
    // back to its own base, so they stay in place.
    size_t base = stack.size();
    for (Node* child : children_) {
      // Drawing code may remove a child, and the reference keeps the pointer valid until this
      // level is done.
      child->retain();
      stack.push_back(child);
    }
    size_t end = stack.size();
    size_t i = base;
    // Indexing, not iterators: nested visits grow the same stack.
    for (; i < end && stack[i]->localZOrder_ < 0; ++i) {
      if (stack[i]->parent_ == this) stack[i]->visit(context, world);
    }
    draw(context, world);
    for (; i < end; ++i) {
      if (stack[i]->parent_ == this) stack[i]->visit(context, world);
    }
    // Covers every entry, including children skipped because they had left, so each retain is
    // matched. The resize keeps the capacity for the next visit.
    for (i = base; i < end; ++i) stack[i]->release();
    stack.resize(base);
  }
  afterVisitChildren(context, world);
}

}  // namespace engine
