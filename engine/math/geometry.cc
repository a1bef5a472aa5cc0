/*
 * Combines two rectangles by comparing their edges.
 */
#include "engine/math/geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& o) const {
  float left = std::max(minX(), o.minX());
  float bottom = std::max(minY(), o.minY());
  float right = std::min(maxX(), o.maxX());
  float top = std::min(maxY(), o.maxY());
  // Rectangles that only share an edge end here too, although intersectsRect returns true for
  // them.
  if (right <= left || top <= bottom) return Rect(left, bottom, 0, 0);
  return Rect(left, bottom, right - left, top - bottom);
}

Rect Rect::unionWith(const Rect& o) const {
  // An empty rectangle still counts: a default one stretches the result to include the origin.
  float left = std::min(minX(), o.minX());
  float bottom = std::min(minY(), o.minY());
  float right = std::max(maxX(), o.maxX());
  float top = std::max(maxY(), o.maxY());
  return Rect(left, bottom, right - left, top - bottom);
}

}  // namespace engine
