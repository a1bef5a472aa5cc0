#pragma once

#include <vector>

#include "engine/input/event_listener.h"

namespace engine {

// Delivers touches and keys to listeners (see EventListener for the order). Listeners are
// retained while registered. Adding or removing listeners from inside a callback is safe: a
// removed listener hears nothing more, an added one hears from the next event on. Main thread
// only.
class EventDispatcher {
 public:
  enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // A listener registered already is left as it is.
  void addListenerWithFixedPriority(EventListener* listener, int priority);
  void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node);
  void removeAllEventListeners();
  size_t listenerCount() const;

  // While disabled nothing is delivered (during scene transitions).
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
  void dispatchKey(int keyCode, bool pressed);

 private:
  void add(EventListener* listener);
  std::vector<EventListener*> ordered() const;
  void compact();

  std::vector<EventListener*> listeners_;  // retained
  unsigned long nextOrder_ = 0;
  int dispatching_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
