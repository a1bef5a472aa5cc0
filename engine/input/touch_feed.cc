/*
 * Keeps a map of the fingers that are down by id, updates it from the platform's points and passes
 * the affected touches to the dispatcher in one call per batch. A began adds a touch, a move
 * shifts it, and an end or a cancel moves it a last time and removes it before the listeners are
 * told. A batch with no tracked finger comes out as an empty list, which the dispatcher drops.
 */
#include "engine/input/touch_feed.h"

#include "engine/base/director.h"

namespace engine {

void TouchFeed::touchesBegan(const std::vector<Point>& points) {
  Director& director = Director::getInstance();
  // Holds the touches through the dispatch, where a callback may call reset and clear the map.
  std::vector<Ref<Touch>> began;
  for (const Point& point : points) {
    // With ten fingers down an eleventh id is skipped, but one of the ten may begin again.
    if (active_.count(point.id) == 0 && active_.size() >= kMaxTouches) continue;
    // An id that is down already starts again.
    Ref<Touch> touch =
        Ref<Touch>::adopt(new Touch(point.id, point.screen, director.screenToWorld(point.screen)));
    active_[point.id] = touch;
    began.push_back(touch);
  }
  std::vector<Touch*> touches;
  for (const auto& touch : began) touches.push_back(touch.get());
  dispatcher_.dispatchTouches(EventDispatcher::TouchPhase::kBegan, touches);
}

void TouchFeed::touchesMoved(const std::vector<Point>& points) {
  Director& director = Director::getInstance();
  std::vector<Ref<Touch>> moved;
  for (const Point& point : points) {
    auto it = active_.find(point.id);
    if (it == active_.end()) continue;
    it->second->moveTo(point.screen, director.screenToWorld(point.screen));
    moved.push_back(it->second);
  }
  std::vector<Touch*> touches;
  for (const auto& touch : moved) touches.push_back(touch.get());
  dispatcher_.dispatchTouches(EventDispatcher::TouchPhase::kMoved, touches);
}

void TouchFeed::finish(const std::vector<Point>& points, EventDispatcher::TouchPhase phase) {
  Director& director = Director::getInstance();
  std::vector<Ref<Touch>> finished;
  for (const Point& point : points) {
    auto it = active_.find(point.id);
    if (it == active_.end()) continue;
    it->second->moveTo(point.screen, director.screenToWorld(point.screen));
    finished.push_back(it->second);
    active_.erase(it);
  }
  std::vector<Touch*> touches;
  for (const auto& touch : finished) touches.push_back(touch.get());
  dispatcher_.dispatchTouches(phase, touches);
}

void TouchFeed::touchesEnded(const std::vector<Point>& points) {
  finish(points, EventDispatcher::TouchPhase::kEnded);
}

void TouchFeed::touchesCancelled(const std::vector<Point>& points) {
  finish(points, EventDispatcher::TouchPhase::kCancelled);
}

}  // namespace engine
