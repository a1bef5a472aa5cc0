/*
 * Checks the pure geometry of menu placement with plain numbers, without a scene. The position
 * returned is where the arrow stands, just off the anchor's edge, and the background is an offset
 * from that position. Sides are numbered 0 left, 1 above, 2 right and 3 below, and 4 lets the
 * placement choose.
 */
#include "ui/dialog/menu_placement.h"

#include <gtest/gtest.h>

#include "core/entry/scale.h"

namespace {

using engine::Size;
using engine::Vec2;
using entry::scalef;

const Size kVisible(1280, 768);
const Size kAnchor(100, 60);
// Its halves, 150 and 122.5, come back in the expected values below.
const Size kBackground(300, 245);
constexpr float kGap = 8;

TEST(MenuPlacementTest, AutomaticSideFollowsWhereTheAnchorStands) {
  struct Case {
    const char* name;
    Vec2 point;
    int side;
  } cases[] = {
      {"30 above the bottom edge opens above", Vec2(640, scalef(30)), 1},
      {"near the top opens below", Vec2(640, 768 - scalef(30)), 3},
      {"near the left edge opens right", Vec2(scalef(30), 400), 2},
      {"elsewhere opens left", Vec2(640, 400), 0},
      {"the bottom edge wins over the left one", Vec2(scalef(30), scalef(30)), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(automaticMenuSide(c.point, kVisible), c.side) << c.name;
    // Asking placeMenu() for side 4 must lead to the same choice as the direct call.
    EXPECT_EQ(placeMenu(c.point, kAnchor, kBackground, kVisible, 4, kGap).side, c.side) << c.name;
  }
}

TEST(MenuPlacementTest, EachSideTurnsTheArrowAndStandsOffTheAnchor) {
  Vec2 centre(640, 400);
  // On the left, the position is the anchor's centre less its half width of 50 and a scaled 10.
  // The background's centre lies 150 - 8 = 142 further out, so the arrow overlaps it by the gap.
  struct Case {
    int side;
    float rotation;
    Vec2 position, background;
  } cases[] = {
      {0, 90, Vec2(640 - 50 - scalef(10), 400), Vec2(-(150 - kGap), 0)},
      {1, 180, Vec2(640, 400 + 30 + scalef(10)), Vec2(0, 122.5f - kGap)},
      {2, -90, Vec2(640 + 50 + scalef(10), 400), Vec2(150 - kGap, 0)},
      {3, 0, Vec2(640, 400 - 30 - scalef(10)), Vec2(0, -(122.5f - kGap))},
  };
  for (const Case& c : cases) {
    MenuPlacement placement = placeMenu(centre, kAnchor, kBackground, kVisible, c.side, kGap);
    EXPECT_FLOAT_EQ(placement.arrowRotation, c.rotation) << c.side;
    EXPECT_FLOAT_EQ(placement.position.x, c.position.x) << c.side;
    EXPECT_FLOAT_EQ(placement.position.y, c.position.y) << c.side;
    EXPECT_FLOAT_EQ(placement.background.x, c.background.x) << c.side;
    EXPECT_FLOAT_EQ(placement.background.y, c.background.y) << c.side;
  }
}

TEST(MenuPlacementTest, TheBackgroundIsKeptOnScreen) {
  // Above or below: shifted along x, so its edge meets the screen's.
  MenuPlacement right = placeMenu(Vec2(1250, 30), kAnchor, kBackground, kVisible, 1, kGap);
  // Centred at x 1250 the background would reach 1400, which is 120 too far, so its offset has to
  // be -120.
  EXPECT_FLOAT_EQ(right.position.x + right.background.x + 150, 1280);
  MenuPlacement left = placeMenu(Vec2(20, 30), kAnchor, kBackground, kVisible, 1, kGap);
  // The left edge would be at 20 - 150 = -130, so the background moves 130 to the right.
  EXPECT_FLOAT_EQ(left.position.x + left.background.x - 150, 0);
  MenuPlacement middle = placeMenu(Vec2(640, 30), kAnchor, kBackground, kVisible, 1, kGap);
  EXPECT_FLOAT_EQ(middle.background.x, 0);
  // Beside: shifted along y.
  MenuPlacement top = placeMenu(Vec2(640, 760), kAnchor, kBackground, kVisible, 0, kGap);
  // Centred at y 760 the top would be at 882.5, so the background comes down by 114.5.
  EXPECT_FLOAT_EQ(top.position.y + top.background.y + 122.5f, 768);
  MenuPlacement bottom = placeMenu(Vec2(640, 10), kAnchor, kBackground, kVisible, 2, kGap);
  EXPECT_FLOAT_EQ(bottom.position.y + bottom.background.y - 122.5f, 0);
}

TEST(MenuPlacementTest, AnUnknownSideOnlyMovesTheMenuToTheAnchor) {
  // Side 4 is left out because it has a meaning. These values match no side, so the menu sits on
  // the anchor's centre with no offset and no turn.
  for (int side : {5, 99, -1}) {
    MenuPlacement placement = placeMenu(Vec2(640, 400), kAnchor, kBackground, kVisible, side, kGap);
    EXPECT_EQ(placement.position, Vec2(640, 400)) << side;
    EXPECT_EQ(placement.background, Vec2()) << side;
    EXPECT_FLOAT_EQ(placement.arrowRotation, 0) << side;
  }
}

}  // namespace
