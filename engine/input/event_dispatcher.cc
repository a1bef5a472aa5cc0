/*
 * Keeps a retained list of listeners and passes touch and key events down it in priority order.
 * Registering appends to the list; removing only clears a flag, and compact drops the flagged
 * entries, at once when no event is under way or else when the outermost dispatch ends. A dispatch
 * takes a sorted snapshot from ordered, then calls the listeners of the matching kind until a
 * callback stops the event.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/director.h"
#include "engine/base/retain_vector.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Numbers the nodes of a tree in drawing order (negative z children, the node, the rest).
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order) {
  // The split relies on the children being sorted by z: the first loop stops at the first child
  // that is not negative.
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    numberInDrawingOrder(children[i], order);
  }
  // The size is read before the new entry goes in, so numbers start at 0. For a node with children
  // at z -1 and 2, the first child gets 0, the node 1 and the other child 2.
  order[node] = static_cast<int>(order.size());
  for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}

}  // namespace

EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
  compact();
}

void EventDispatcher::add(EventListener* listener) {
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  // Removed and added again during a dispatch: the entry is still there.
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listener->retain();
  listeners_.push_back(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener || listener->registered_) return;
  listener->node_ = nullptr;
  listener->priority_ = priority;
  add(listener);
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  listener->priority_ = 0;
  add(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  listener->registered_ = false;
  if (dispatching_ == 0) compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  if (!node) return;
  bool any = false;
  for (EventListener* listener : listeners_) {
    if (listener->registered_ && listener->node_ == node) {
      listener->registered_ = false;
      any = true;
    }
  }
  if (any && dispatching_ == 0) compact();
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListener* listener : listeners_) listener->registered_ = false;
  if (dispatching_ == 0) compact();
}

size_t EventDispatcher::listenerCount() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                           [](const EventListener* l) { return l->registered_; }));
}

void EventDispatcher::compact() {
  std::vector<EventListener*> gone;
  std::erase_if(listeners_, [&](EventListener* listener) {
    if (listener->registered_) return false;
    listener->node_ = nullptr;
    gone.push_back(listener);
    return true;
  });
  // Released only once the list is whole again, because destroying a listener can run code that
  // comes back to the dispatcher.
  for (EventListener* listener : gone) listener->release();
}

std::vector<EventListener*> EventDispatcher::ordered() const {
  std::unordered_map<const Node*, int> drawing;
  bool sceneGraph = std::any_of(listeners_.begin(), listeners_.end(),
                                [](const EventListener* l) { return l->registered_ && l->node_; });
  if (sceneGraph) {
    if (Scene* scene = Director::getInstance().getRunningScene()) {
      numberInDrawingOrder(scene, drawing);
    }
  }
  struct Keyed {
    int group;
    long key;
    unsigned long order;
    EventListener* listener;
  };
  std::vector<Keyed> keyed;
  for (EventListener* listener : listeners_) {
    if (!listener->registered_) continue;
    if (listener->node_) {
      auto it = drawing.find(listener->node_);
      // The node is looked up by address before it is dereferenced. With no running scene the map
      // is empty, so node listeners are left out.
      if (it == drawing.end() || !listener->node_->isRunning()) continue;
      // Negated so that the node drawn last comes first: drawing numbers 0, 1, 2 become keys 0,
      // -1, -2 and sort as 2, 1, 0.
      keyed.push_back({1, -static_cast<long>(it->second), listener->order_, listener});
    } else {
      // Priorities -5, 0 and 3 beside a node listener run as -5, the node's, 0, 3.
      keyed.push_back(
          {listener->priority_ < 0 ? 0 : 2, listener->priority_, listener->order_, listener});
    }
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.key != b.key) return a.key < b.key;
    return a.order < b.order;
  });
  std::vector<EventListener*> result;
  result.reserve(keyed.size());
  for (const Keyed& k : keyed) result.push_back(k.listener);
  return result;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
  if (!enabled_ || touches.empty()) return;
  Event event(Event::Type::kTouches);
  // A count rather than a flag, because a callback may dispatch another event, and its end must
  // not compact under the outer one.
  ++dispatching_;
  {
    RetainVector<EventListener> listeners(ordered());
    for (EventListener* listener : listeners) {
      auto* touch = dynamic_cast<TouchesListener*>(listener);
      // Checked again at each turn, as an earlier callback may have removed or disabled this
      // listener.
      if (!touch || !touch->registered_ || !touch->enabled_) continue;
      // Called through a copy, so a callback that replaces or clears its own member does not
      // destroy the function being run.
      TouchesListener::Callback callback;
      switch (phase) {
        case TouchPhase::kBegan:
          callback = touch->onTouchesBegan;
          break;
        case TouchPhase::kMoved:
          callback = touch->onTouchesMoved;
          break;
        case TouchPhase::kEnded:
          callback = touch->onTouchesEnded;
          break;
        case TouchPhase::kCancelled:
          callback = touch->onTouchesCancelled;
          break;
      }
      if (callback) callback(touches, &event);
      if (event.isStopped()) break;
    }
  }
  if (--dispatching_ == 0) compact();
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
  if (!enabled_) return;
  Event event(Event::Type::kKeyboard);
  ++dispatching_;
  {
    RetainVector<EventListener> listeners(ordered());
    for (EventListener* listener : listeners) {
      auto* keys = dynamic_cast<KeyboardListener*>(listener);
      if (!keys || !keys->registered_ || !keys->enabled_) continue;
      KeyboardListener::Callback callback = pressed ? keys->onKeyPressed : keys->onKeyReleased;
      if (callback) callback(keyCode, &event);
      if (event.isStopped()) break;
    }
  }
  if (--dispatching_ == 0) compact();
}

}  // namespace engine
