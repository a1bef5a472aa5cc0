#pragma once

#include <map>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"

namespace engine {

// Turns the platform's raw touches (ids and screen points) into Touch objects that remember
// where each finger started and was last, and dispatches them. Unknown ids in moves and ends are
// ignored; at most kMaxTouches fingers are tracked (more are ignored).
class TouchFeed {
 public:
  static constexpr size_t kMaxTouches = 10;

  struct Point {
    int id;
    Vec2 screen;
  };

  explicit TouchFeed(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

  void touchesBegan(const std::vector<Point>& points);
  void touchesMoved(const std::vector<Point>& points);
  void touchesEnded(const std::vector<Point>& points);
  void touchesCancelled(const std::vector<Point>& points);
  void keyPressed(int keyCode) { dispatcher_.dispatchKey(keyCode, true); }
  void keyReleased(int keyCode) { dispatcher_.dispatchKey(keyCode, false); }

  size_t activeTouches() const { return active_.size(); }
  // Forgets every finger without telling anyone.
  void reset() { active_.clear(); }

 private:
  void finish(const std::vector<Point>& points, EventDispatcher::TouchPhase phase);

  EventDispatcher& dispatcher_;
  std::map<int, Ref<Touch>> active_;
};

}  // namespace engine
