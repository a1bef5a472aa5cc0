#pragma once

#include "engine/base/object.h"
#include "engine/math/geometry.h"

namespace engine {

// One finger on the screen. Locations are world units (y up); "in view" ones are screen pixels
// from the top-left corner, as the platform reports them.
class Touch : public Object {
 public:
  Touch(int id, Vec2 screen, Vec2 world);

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  Vec2 getLocationInView() const { return screen_; }
  Vec2 getPreviousLocationInView() const { return previousScreen_; }
  Vec2 getStartLocationInView() const { return startScreen_; }

  // A new position: the current one becomes the previous one.
  void moveTo(Vec2 screen, Vec2 world);

 private:
  int id_;
  Vec2 location_, previous_, start_;
  Vec2 screen_, previousScreen_, startScreen_;
};

}  // namespace engine
