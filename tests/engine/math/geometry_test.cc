/*
 * Checks rectangle overlap, union and containment, and the order, inversion and direction of
 * affine transforms, against results worked out by hand.
 */
#include "engine/math/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/affine_transform.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Rect, IntersectionUnionAndContainment) {
  struct Case {
    Rect a, b;
    Rect intersection;
    bool intersects;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, true},
      {{0, 0, 10, 10}, {2, 3, 4, 4}, {2, 3, 4, 4}, true},
      {{0, 0, 10, 10}, {20, 0, 5, 5}, {20, 0, 0, 0}, false},
      // Touching edges intersect (edges count) but share no area.
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 0}, true},
  };
  // Where the rectangles do not overlap, the expected intersection has no size but still sits at
  // the larger left and bottom edges, as in (20, 0).
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.intersection(c.b), c.intersection);
    EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects);
  }
  EXPECT_EQ(Rect(0, 0, 1, 1).unionWith(Rect(5, -2, 1, 1)), Rect(0, -2, 6, 3));
  EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint(Vec2(10, 0)));
  EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(Vec2(10.01f, 5)));
}

TEST(AffineTransform, ComposeInvertAndRotateClockwise) {
  AffineTransform rotate = AffineTransform::rotation(90);
  Vec2 p = rotate.apply(Vec2(1, 0));
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, -1, 1e-6);  // clockwise in a y-up space

  // Scales first and moves second: (1, 1) becomes (2, 3), then (12, 23). The other order would
  // give (22, 63).
  AffineTransform t = AffineTransform::scaling(2, 3).then(AffineTransform::translation(10, 20));
  EXPECT_EQ(t.apply(Vec2(1, 1)), Vec2(12, 23));
  Vec2 back = t.inverted().apply(Vec2(12, 23));
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);

  // A zero x scale has no inverse, so x comes back as NaN; comparisons with NaN are false, which
  // keeps the point out of the rectangle.
  Vec2 lost = AffineTransform::scaling(0, 1).inverted().apply(Vec2(1, 1));
  EXPECT_TRUE(std::isnan(lost.x));
  EXPECT_FALSE(Rect(-100, -100, 200, 200).containsPoint(lost));
}

}  // namespace
