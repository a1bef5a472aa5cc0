#pragma once

#include "engine/math/geometry.h"

// Where an option menu opens beside its anchor. Side: 0 left of it, 1 above, 2 right, 3 below,
// 4 chosen from where the anchor stands; any other value only moves the menu to the anchor.
struct MenuPlacement {
  int side = 4;
  // The menu's origin (the arrow's tip side), in world space.
  engine::Vec2 position;
  float arrowRotation = 0;
  // The menu background's centre relative to the origin, kept inside the visible area.
  engine::Vec2 background;
};

// anchorCentre in world space; the visible area starts at the origin.
MenuPlacement placeMenu(engine::Vec2 anchorCentre, engine::Size anchorSize,
                        engine::Size backgroundSize, engine::Size visible, int side,
                        float arrowGap);

// The automatic side for an anchor centred at point: above when near the bottom edge, below
// when near the top, else right when near the left edge and left otherwise.
int automaticMenuSide(engine::Vec2 point, engine::Size visible);
