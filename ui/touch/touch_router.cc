/*
 * Keeps the registration between controls and their children and carries a finger from touch-down
 * to its end or cancel. A registration is stored on both sides, in the control's children_ and the
 * child's controls_, and the two are dropped together, so neither side keeps a pointer to a
 * destroyed object. routeBegan picks the holder; moves, ends and cancels then go straight to it
 * without walking the list.
 */
#include "ui/touch/touch_router.h"

#include <algorithm>
#include <utility>

namespace {

using engine::Object;
using engine::Ref;
using engine::Touch;

}  // namespace

// Children may outlive the control, so their back links are cut here; otherwise ~ITouchable would
// later call forget on a dead control. A holder gets no cancel.
ITouchControl::~ITouchControl() {
  for (const Entry& entry : children_) {
    std::erase(entry.touchable->controls_, this);
  }
  children_.clear();
  held_ = nullptr;
  heldObject_ = nullptr;
}

void ITouchControl::addTouch(Object* node, int order) {
  // Removing first keeps one entry per node, so adding it again moves it to the end instead of
  // duplicating it.
  removeTouch(node);
  auto* touchable = dynamic_cast<ITouchable*>(node);
  // A null node also ends here, and a control cannot become its own child, which would offer it
  // its own touches.
  if (!touchable || touchable == this) return;
  children_.push_back({touchable, node});
  touchable->controls_.push_back(this);
  touchable->setOrder(order);
  needsSort_ = true;
}

void ITouchControl::removeTouch(Object* node) {
  auto* touchable = dynamic_cast<ITouchable*>(node);
  if (!touchable) return;
  // The child is still listed while the cancel runs.
  if (touchable == held_) onTouchCancelled(nullptr);
  // A cancel handler may have removed it already.
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const Entry& e) { return e.touchable == touchable; });
  if (it == children_.end()) return;
  children_.erase(it);
  unlink(touchable);
}

void ITouchControl::clearAllTouch() {
  std::vector<Entry> old;
  old.swap(children_);
  for (const Entry& entry : old) unlink(entry.touchable);
  held_ = nullptr;
  heldObject_ = nullptr;
  heldTouchId_ = -1;
}

void ITouchControl::sortTouch() {
  needsSort_ = false;
  size_t count = children_.size();
  // Written as n + 1 < count because count - 1 would wrap round for an empty list.
  for (size_t n = 0; n + 1 < count; ++n) {
    for (size_t i = n + 1; i < count; ++i) {
      // The sort is not stable: orders A=1, B=1, C=0 become C, B, A, so A, added before B, is now
      // offered the touch first.
      if (children_[i].touchable->getOrder() < children_[n].touchable->getOrder()) {
        std::swap(children_[i], children_[n]);
      }
    }
  }
}

bool ITouchControl::isRegistered(const ITouchable* child) const {
  return objectOf(child) != nullptr;
}

std::vector<ITouchable*> ITouchControl::getTouchChildren() const {
  std::vector<ITouchable*> out;
  out.reserve(children_.size());
  for (const Entry& entry : children_) out.push_back(entry.touchable);
  return out;
}

Touch* ITouchControl::getTouchById(int id, const std::vector<Touch*>& touches) {
  for (Touch* touch : touches) {
    if (touch && touch->getId() == id) return touch;
  }
  return nullptr;
}

bool ITouchControl::routeBegan(Touch* touch) {
  heldTouchId_ = -1;
  if (held_) {
    // The holder is detached before its cancel, so a handler that removes the child does not cause
    // a second one.
    ITouchable* previous = std::exchange(held_, nullptr);
    Ref<Object> keep(std::exchange(heldObject_, nullptr));
    previous->onTouchCancelled(previous->getTouch());
  }
  // Tested after the cancel above, so a disabled control still lets go of its old holder.
  if (!enabled_) return false;
  // A retained copy: handlers may change the list (or free nodes) while it is walked.
  std::vector<std::pair<ITouchable*, Ref<Object>>> snapshot;
  snapshot.reserve(children_.size());
  for (const Entry& entry : children_) snapshot.emplace_back(entry.touchable, entry.object);
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    ITouchable* child = it->first;
    if (!isRegistered(child)) continue;
    if (!child->onTouchBegan(touch)) continue;
    // It may have left the list while taking the touch: claimed, but nobody holds it.
    if (isRegistered(child)) {
      heldTouchId_ = touch ? touch->getId() : -1;
      child->setTouch(touch);
      held_ = child;
      heldObject_ = it->second.get();
    }
    return true;
  }
  return false;
}

void ITouchControl::routeMoved(Touch* touch) {
  if (!touch || !held_) return;
  ITouchable* child = held_;
  Ref<Object> keep(heldObject_);
  child->setTouch(touch);
  child->onTouchMoved(touch);
}

void ITouchControl::routeEnded(Touch* touch) {
  if (!held_) return;
  ITouchable* child = held_;
  Ref<Object> keep(heldObject_);
  child->onTouchEnded(touch);
  // The handler may have removed the child or started another touch, so the holder is cleared only
  // if it is still this child.
  if (held_ == child) {
    held_ = nullptr;
    heldObject_ = nullptr;
  }
  heldTouchId_ = -1;
}

void ITouchControl::routeCancelled(Touch* touch) {
  if (!held_) return;
  // Cleared first: the cancel handler may remove the child, which must not cancel it twice.
  ITouchable* child = std::exchange(held_, nullptr);
  Ref<Object> keep(std::exchange(heldObject_, nullptr));
  heldTouchId_ = -1;
  child->onTouchCancelled(touch);
}

// Runs from ~ITouchable, when the child's derived parts are gone, so the pointer is only compared
// and no handler is called.
void ITouchControl::forget(ITouchable* child) {
  if (child == held_) {
    held_ = nullptr;
    heldObject_ = nullptr;
    heldTouchId_ = -1;
  }
  std::erase_if(children_, [&](const Entry& e) { return e.touchable == child; });
}

void ITouchControl::unlink(ITouchable* child) {
  auto& controls = child->controls_;
  auto it = std::find(controls.begin(), controls.end(), this);
  if (it != controls.end()) controls.erase(it);
}

Object* ITouchControl::objectOf(const ITouchable* child) const {
  for (const Entry& entry : children_) {
    if (entry.touchable == child) return entry.object;
  }
  return nullptr;
}
