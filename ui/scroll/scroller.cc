/*
 * Moves a content node along one axis from touches and calculator steps, and draws it clipped to
 * the view. A touch reaches the held item through the router first, then drives the calculator's
 * onDown and onDrag, while a release calls onUp before the item hears of it. Each visit applies
 * the pending layout and one refresh before the children are drawn. Shown items live in items_ and
 * hidden ones in pool_, and every transfer between them updates touch routing as well.
 */
#include "ui/scroll/scroller.h"

#include <algorithm>
#include <cmath>

#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "engine/input/touch.h"

namespace {

constexpr float kDragSlop = 50;
// Bounds the walk down nested holders.
constexpr int kMaxNesting = 64;

GameClock coreClock() {
  return [] { return static_cast<float>(entry::currentTime()); };
}

}  // namespace

Scroller::Scroller()
    : Calculator(coreClock(), entry::scalef(1)), dragSlop_(entry::scalef(kDragSlop)) {}

Scroller::~Scroller() {
  // Items leave routing before they are let go.
  clearAllTouch();
}

Scroller* Scroller::create(const engine::Size& view, float length, bool vertical) {
  engine::Node* content = engine::Node::create();
  content->setContentSize(vertical ? engine::Size(view.width, length)
                                   : engine::Size(length, view.height));
  return create(view, content, vertical);
}

Scroller* Scroller::create(const engine::Size& view, engine::Node* content, bool vertical) {
  return engine::createAutoreleased<Scroller>(view, content, vertical);
}

bool Scroller::init(const engine::Size& view, engine::Node* content, bool vertical) {
  if (!Node::init()) return false;
  horizontal_ = !vertical;
  setContentSize(view);
  content_ = content ? content : engine::Node::create();
  // The top-left anchor makes the content's position its top-left corner, which the formulas in
  // updateContent rely on.
  content_->setAnchorPoint(engine::Vec2(0, 1));
  addChild(content_);
  const engine::Size& inner = content_->getContentSize();
  setInnerSize(vertical ? inner.height : inner.width);
  return true;
}

float Scroller::viewLength() const {
  const engine::Size& view = getContentSize();
  return horizontal_ ? view.width : view.height;
}

// The scroll range is the length by which the content exceeds the view: 1000 in a view 400 high
// gives a range of 600 and a bounce of about 133. Content shorter than the view passes a negative
// range to setup.
void Scroller::setInnerSize(float length) {
  const engine::Size& view = getContentSize();
  content_->setContentSize(horizontal_ ? engine::Size(length, view.height)
                                       : engine::Size(view.width, length));
  setup(length - viewLength(), horizontal_ ? view.width / 4 : view.height / 3);
}

// Y grows upwards, so a vertical offset of 50 in a view 400 high puts the content's top at 450,
// while a horizontal offset of 50 puts its left edge at -50.
void Scroller::updateContent() {
  const float height = getContentSize().height;
  const float offset = getCurrentOffset();
  content_->setPosition(horizontal_ ? engine::Vec2(-offset, height)
                                    : engine::Vec2(0, height + offset));
}

void Scroller::addContent(engine::Node* node) {
  if (node == nullptr) return;
  content_->addChild(node);
  addTouch(node, 0);
}

void Scroller::removeContent(engine::Node* node) {
  if (node == nullptr || node->getParent() != content_) return;
  // Unrouted first, because removeChild may drop the last reference to the node.
  removeTouch(node);
  content_->removeChild(node);
}

void Scroller::detectClip() {
  // The layout has to be current before canDrag is asked, since it can change the content length.
  prepareRefresh();
  const bool drag = canDrag();
  clipable_ = drag;
  setCanOut(drag);
}

engine::Node* Scroller::getItemAt(int index) const {
  for (const Item& item : items_) {
    if (item.index == index) return item.node.get();
  }
  return nullptr;
}

std::vector<engine::Node*> Scroller::getShownItems() const {
  std::vector<engine::Node*> out;
  out.reserve(items_.size());
  for (const Item& item : items_) out.push_back(item.node.get());
  return out;
}

bool Scroller::isShown(const engine::Node* node) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& item) { return item.node.get() == node; });
}

// --- item recycling

void Scroller::onRemoveItem(engine::Node* node) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const Item& item) { return item.node.get() == node; });
  if (it == items_.end()) return;
  // The node stays a hidden child of the content, so onAddItem can show it again without attaching
  // it.
  engine::Ref<engine::Node> keep = it->node;
  pool_.push_back(keep);
  items_.erase(it);
  removeTouch(node);
  node->setVisible(false);
}

void Scroller::onDestroyItem(engine::Node* node, bool detach) {
  // Erasing the entries may drop the last references, and the node is still needed for unrouting
  // and detaching.
  engine::Ref<engine::Node> keep(node);
  std::erase_if(items_, [&](const Item& item) { return item.node.get() == node; });
  std::erase_if(pool_, [&](const engine::Ref<engine::Node>& n) { return n.get() == node; });
  removeTouch(node);
  if (detach && node->getParent() == content_) content_->removeChild(node);
}

void Scroller::onAddItem(engine::Node* node, int index) {
  engine::Ref<engine::Node> keep(node);
  // Leaving the pool before entering items_ keeps a node from being in both lists; the local
  // reference carries it across.
  std::erase_if(pool_, [&](const engine::Ref<engine::Node>& n) { return n.get() == node; });
  items_.push_back({keep, index});
  node->setVisible(true);
  addTouch(node, 0);
  if (node->getParent() == nullptr) content_->addChild(node);
}

// Goes from the back, so the item added first ends up newest in the pool: items 3, 4, 5 are pooled
// as 5, 4, 3, and addFromAdapter then offers the node of 3 first.
void Scroller::poolAllItems() {
  while (!items_.empty()) onRemoveItem(items_.back().node.get());
}

void Scroller::destroyAllItems() {
  while (!items_.empty()) onDestroyItem(items_.back().node.get(), true);
  while (!pool_.empty()) onDestroyItem(pool_.back().get(), true);
}

// --- touches

bool Scroller::onTouchBegan(engine::Touch* touch) {
  if (touch == nullptr || !isEnabled() || !isVisible()) return false;
  const engine::Vec2 location = touch->getLocation();
  // The bounding box is in the parent's space, so the touch is converted to that space and not to
  // this node's own.
  const engine::Vec2 local = getParent() ? getParent()->convertToNodeSpace(location) : location;
  if (!getBoundingBox().containsPoint(local)) return false;
  engine::Ref<Scroller> keep(this);
  const bool taken = routeBegan(touch);
  // Read after routeBegan, because needCheckDrag starts from the item that has just taken the
  // touch.
  checkDrag_ = taken && needCheckDrag();
  touchDownPoint_ = location;
  onDown();
  // The touch is claimed even when no item took it, as the view itself may be dragged.
  return true;
}

// Follows the chain of held controls downwards. A nested scroller on the same axis, or one that
// cannot drag, does not end the search; an item that holds no touches of its own does.
bool Scroller::needCheckDrag() const {
  const ITouchable* held = getTouchRef();
  for (int depth = 0; held != nullptr && depth < kMaxNesting; ++depth) {
    if (const auto* inner = dynamic_cast<const Scroller*>(held)) {
      if (inner->horizontal_ != horizontal_ && inner->canDrag()) return true;
    }
    const auto* control = dynamic_cast<const ITouchControl*>(held);
    if (control == nullptr) break;
    held = control->getTouchRef();
  }
  return false;
}

void Scroller::onTouchMoved(engine::Touch* touch) {
  if (touch == nullptr) return;
  engine::Ref<Scroller> keep(this);
  routeMoved(touch);
  const engine::Vec2 d = touch->getLocation() - touchDownPoint_;
  const bool beyondSlop = d.length() > dragSlop_;
  if (!checkDrag_) {
    if (getTouchRef() != nullptr && beyondSlop) routeCancelled(touch);
    // Passes the whole distance from touch-down, not the last step. A finger 30 to the left, or 30
    // up, gives +30, which advances the content.
    onDrag(horizontal_ ? -d.x : d.y);
    return;
  }
  // Nested: this view stays put until the first clear movement picks a side.
  if (!canDrag()) cancelDrag();
  if (isDragging() && beyondSlop) {
    const bool mostlyHorizontal = std::fabs(d.x) > std::fabs(d.y);
    // With a slop of 50, a movement of (60, 20) is about 63 long and mostly horizontal: a
    // horizontal view cancels the nested item and scrolls from the next move on, while a vertical
    // one gives up its drag. Equal parts count as vertical.
    if (mostlyHorizontal == horizontal_) {
      routeCancelled(touch);
      checkDrag_ = false;
    } else {
      cancelDrag();
    }
  }
}

void Scroller::onTouchEnded(engine::Touch* touch) {
  engine::Ref<Scroller> keep(this);
  // The scroller is released before the item hears the end, so the item's handler finds the drag
  // already finished.
  onUp(false);
  routeEnded(touch);
  settleAfterTouch();
}

void Scroller::onTouchCancelled(engine::Touch* touch) {
  engine::Ref<Scroller> keep(this);
  // A cancelled drag (another view took the finger) rests where it is instead of flinging.
  Velocity::reset();
  // The reset leaves a single sample, so a velocity read during onUp is 0.
  onUp(true);
  routeCancelled(touch);
  settleAfterTouch();
}

void Scroller::settleAfterTouch() {
  checkDrag_ = false;
  // A running drag or motion is left alone; only content at rest beyond an end needs the push
  // back.
  if (isDragging() || !isStopped()) return;
  if (isOutside(getCurrentOffset())) setOffset(getCurrentOffset(), true);
}

// --- drawing

void Scroller::visit(engine::RenderContext& context, const engine::AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  if (needsSort()) sortTouch();
  // Layout and scroll callbacks may release this view, so it is held until drawing is done.
  engine::Ref<Scroller> keep(this);
  prepareRefresh();
  refresh();
  Node::visit(context, parentToWorld);
}

void Scroller::beforeVisitChildren(engine::RenderContext& context,
                                   const engine::AffineTransform& nodeToWorld) {
  if (clipable_) clip_.begin(context, *this, nodeToWorld);
}

void Scroller::afterVisitChildren(engine::RenderContext& context,
                                  const engine::AffineTransform& nodeToWorld) {
  // Called even when clipping is off: the clip pops only what its own begin pushed, so the scissor
  // stack stays balanced if clipable_ changes while the children are drawn.
  clip_.end(context);
}
