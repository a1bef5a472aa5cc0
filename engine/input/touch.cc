/*
 * Keeps a touch's positions in both spaces in step; a new touch has start, previous and current
 * equal, so its delta is zero.
 */
#include "engine/input/touch.h"

namespace engine {

Touch::Touch(int id, Vec2 screen, Vec2 world)
    : id_(id),
      location_(world),
      previous_(world),
      start_(world),
      screen_(screen),
      previousScreen_(screen),
      startScreen_(screen) {}

void Touch::moveTo(Vec2 screen, Vec2 world) {
  previous_ = location_;
  previousScreen_ = screen_;
  location_ = world;
  screen_ = screen;
}

}  // namespace engine
