/*
 * Computes a view's clip rectangle in world space and pushes it as a scissor around the drawing of
 * the children, with begin and end called in pairs.
 */
#include "ui/scroll/view_clip.h"

#include "engine/scene/node.h"
#include "engine/scene/render_context.h"

engine::Rect viewClipRect(engine::Vec2 worldOrigin, engine::Size size, float scaleX, float scaleY) {
  float width = size.width * scaleX;
  float height = size.height * scaleY;
  float x = worldOrigin.x;
  float y = worldOrigin.y;
  // Normalised to a positive size: x 100 with width 50 and scale -1 becomes x 50, width 50.
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    height = -height;
  }
  return engine::Rect(x, y, width, height);
}

engine::Vec2 accumulatedScale(const engine::Node& node) {
  engine::Vec2 scale(1, 1);
  for (const engine::Node* at = &node; at != nullptr; at = at->getParent()) {
    scale.x *= at->getScaleX();
    scale.y *= at->getScaleY();
  }
  return scale;
}

void ViewClip::begin(engine::RenderContext& context, const engine::Node& view,
                     const engine::AffineTransform& nodeToWorld) {
  const engine::Vec2 scale = accumulatedScale(view);
  const engine::Rect clip =
      viewClipRect(nodeToWorld.apply(engine::Vec2(0, 0)), view.getContentSize(), scale.x, scale.y);
  const auto outer = context.currentScissor();
  // Remembered for end, which must not pop the outer scissor when nothing was pushed here.
  pushed_ = !outer || outer->intersectsRect(clip);
  if (pushed_) context.pushScissor(clip);
}

void ViewClip::end(engine::RenderContext& context) {
  if (pushed_) context.popScissor();
  pushed_ = false;
}
