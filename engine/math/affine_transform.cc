/*
 * Builds, combines and inverts 2D affine maps; a rectangle is mapped by taking the bounds of its
 * four mapped corners.
 */
#include "engine/math/affine_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
  float radians = degrees * std::numbers::pi_v<float> / 180;
  float cosine = std::cos(radians);
  float sine = std::sin(radians);
  // At 90 degrees this is {0, -1, 1, 0}, which takes (1, 0) to (0, -1): clockwise with y up.
  return {cosine, -sine, sine, cosine, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
  Vec2 corners[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                     apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::then(const AffineTransform& o) const {
  // Order matters: translation(10, 0).then(scaling(2, 2)) takes x = 1 to 22, the other way round
  // to 12.
  return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

AffineTransform AffineTransform::inverted() const {
  float determinant = a * d - b * c;
  if (std::fabs(determinant) < 1e-12f) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan, nan, nan, nan, nan};
  }
  float inv = 1 / determinant;
  // For scaling(2, 4) with tx = 10 the determinant is 8, giving a = 0.5, d = 0.25 and tx = -5.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
