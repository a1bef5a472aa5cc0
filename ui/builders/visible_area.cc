/*
 * Adds half the visible size to the visible origin, so a visible area that doesn't start at zero
 * still gives its true centre.
 */
#include "ui/builders/visible_area.h"

#include "engine/base/director.h"

engine::Vec2 visibleCentre() {
  engine::Director& director = engine::Director::getInstance();
  engine::Size visible = director.getVisibleSize();
  engine::Vec2 origin = director.getVisibleOrigin();
  return engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2);
}
