#pragma once

#include <functional>
#include <vector>

#include "engine/base/object.h"
#include "engine/input/event.h"
#include "engine/input/touch.h"

namespace engine {

class Node;

// Something the event dispatcher calls. It is either ordered by a fixed priority (lower first;
// the scene-graph listeners come between the negative and the positive priorities) or tied to a
// node, ordered by the node's drawing (the topmost first) and heard only while the node runs.
class EventListener : public Object {
 public:
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }
  Node* getSceneGraphNode() const { return node_; }
  int getFixedPriority() const { return priority_; }

 private:
  friend class EventDispatcher;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;  // not retained; the node unregisters when it goes
  int priority_ = 0;
  unsigned long order_ = 0;
};

// All touches at once: each callback gets every touch of the event.
class TouchesListener : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>& touches, Event* event)>;
  static TouchesListener* create();
  bool init() { return true; }

  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;
};

class KeyboardListener : public EventListener {
 public:
  using Callback = std::function<void(int keyCode, Event* event)>;
  static KeyboardListener* create();
  bool init() { return true; }

  Callback onKeyPressed;
  Callback onKeyReleased;
};

}  // namespace engine
