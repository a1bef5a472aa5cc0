#pragma once

#include "engine/math/geometry.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise by `degrees` in a y-up space.
  static AffineTransform rotation(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The axis-aligned box around the transformed corners.
  Rect apply(const Rect& r) const;

  // First this, then `outer` (for node-to-world: nodeToParent.then(parentToWorld)).
  AffineTransform then(const AffineTransform& outer) const;
  // The inverse map. A singular transform (zero scale, an edge-on Y rotation) has none: every
  // point maps to NaN, which no rectangle contains.
  AffineTransform inverted() const;

  bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
