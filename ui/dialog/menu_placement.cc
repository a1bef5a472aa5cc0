/*
 * Picks the side of the anchor a menu opens on, moves the origin just past that edge, and slides
 * the background along the other axis to stay in view.
 */
#include "ui/dialog/menu_placement.h"

#include "core/entry/scale.h"

namespace {

// The offset along one axis that keeps a background of `extent` centred on `at` inside
// [0, limit].
float keepInside(float at, float extent, float limit) {
  // With extent 300 and limit 1000, a point at 100 gives 150 - 100 = 50, and one at 950 gives 850
  // - 950 = -100.
  float half = extent / 2;
  if (at < half) return half - at;
  if (at > limit - half) return (limit - half) - at;
  return 0;
}

}  // namespace

int automaticMenuSide(engine::Vec2 point, engine::Size visible) {
  float margin = static_cast<float>(static_cast<int>(entry::scalef(50)));
  // Height is tested first, so an anchor in a bottom corner opens above, not sideways.
  if (point.y < margin) return 1;
  if (point.y > visible.height - margin) return 3;
  return point.x < margin ? 2 : 0;
}

MenuPlacement placeMenu(engine::Vec2 anchorCentre, engine::Size anchorSize,
                        engine::Size backgroundSize, engine::Size visible, int side,
                        float arrowGap) {
  MenuPlacement placement;
  engine::Vec2 point = anchorCentre;
  if (side == 4) side = automaticMenuSide(point, visible);
  placement.side = side;
  float step = entry::scalef(10);
  if (side == 1 || side == 3) {
    float e = side == 1 ? 1.0f : -1.0f;
    placement.arrowRotation = side == 1 ? 180 : 0;
    point.y += e * (anchorSize.height / 2 + step);
    // The near edge reaches arrowGap back towards the anchor: height 245 and gap 8 put the centre
    // at 114.5 and that edge at -8.
    placement.background = engine::Vec2(keepInside(point.x, backgroundSize.width, visible.width),
                                        e * (backgroundSize.height / 2 - arrowGap));
  } else if (side == 0 || side == 2) {
    float e = side == 2 ? 1.0f : -1.0f;
    placement.arrowRotation = side == 0 ? 90 : -90;
    point.x += e * (anchorSize.width / 2 + step);
    placement.background = engine::Vec2(e * (backgroundSize.width / 2 - arrowGap),
                                        keepInside(point.y, backgroundSize.height, visible.height));
  }
  placement.position = point;
  return placement;
}
