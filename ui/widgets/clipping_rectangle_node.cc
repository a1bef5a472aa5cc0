/*
 * Brackets the drawing of the children with a scissor push and pop, using the rectangle that
 * getScreenRect works out from the node's transform and scale.
 */
#include "ui/widgets/clipping_rectangle_node.h"

#include "engine/scene/render_context.h"
#include "ui/scroll/view_clip.h"

ClippingRectangleNode* ClippingRectangleNode::create() {
  return engine::createAutoreleased<ClippingRectangleNode>();
}

ClippingRectangleNode* ClippingRectangleNode::create(const engine::Size& size) {
  ClippingRectangleNode* node = create();
  node->setContentSize(size);
  return node;
}

engine::Rect ClippingRectangleNode::getScreenRect(
    const engine::AffineTransform& nodeToWorld) const {
  // Only origin and scale count, not rotation: a 100 by 50 node at a total scale of 2 gives 200 by
  // 100.
  const engine::Vec2 scale = accumulatedScale(*this);
  engine::Vec2 origin = nodeToWorld.apply(engine::Vec2(0, 0));
  const engine::Size& size = getContentSize();
  return engine::Rect(origin.x, origin.y, size.width * scale.x, size.height * scale.y);
}

void ClippingRectangleNode::beforeVisitChildren(engine::RenderContext& context,
                                                const engine::AffineTransform& nodeToWorld) {
  // Remembered so that the pop matches the push even if clipping is switched while the children
  // draw.
  pushed_ = clipping_;
  if (pushed_) context.pushScissor(getScreenRect(nodeToWorld));
}

void ClippingRectangleNode::afterVisitChildren(engine::RenderContext& context,
                                               const engine::AffineTransform&) {
  if (pushed_) context.popScissor();
  pushed_ = false;
}
