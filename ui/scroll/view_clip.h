#pragma once

#include "engine/math/affine_transform.h"
#include "engine/math/geometry.h"

namespace engine {
class Node;
class RenderContext;
}  // namespace engine

// Screen-space clipping of a scroll view's children: the view's world origin and its size times
// the accumulated scales of the view and its ancestors (a negative scale puts the rectangle on
// the other side of the origin). Rotations are not followed; scroll views are not rotated.
engine::Rect viewClipRect(engine::Vec2 worldOrigin, engine::Size size, float scaleX, float scaleY);

// The product of the node's own scales and those of all its ancestors.
engine::Vec2 accumulatedScale(const engine::Node& node);

// Installs a view's clip around its children and restores the outer one afterwards. Nested in
// an active clip, the new clip is the intersection; when the two do not meet nothing is set
// and the outer clip stays.
class ViewClip {
 public:
  void begin(engine::RenderContext& context, const engine::Node& view,
             const engine::AffineTransform& nodeToWorld);
  void end(engine::RenderContext& context);

 private:
  bool pushed_ = false;
};
