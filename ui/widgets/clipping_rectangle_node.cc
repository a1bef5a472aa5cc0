#include "ui/widgets/clipping_rectangle_node.h"

#include "engine/scene/render_context.h"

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
  float scaleX = 1, scaleY = 1;
  for (const engine::Node* node = this; node; node = node->getParent()) {
    scaleX *= node->getScaleX();
    scaleY *= node->getScaleY();
  }
  engine::Vec2 origin = nodeToWorld.apply(engine::Vec2(0, 0));
  const engine::Size& size = getContentSize();
  return engine::Rect(origin.x, origin.y, size.width * scaleX, size.height * scaleY);
}

void ClippingRectangleNode::beforeVisitChildren(engine::RenderContext& context,
                                                const engine::AffineTransform& nodeToWorld) {
  pushed_ = clipping_;
  if (pushed_) context.pushScissor(getScreenRect(nodeToWorld));
}

void ClippingRectangleNode::afterVisitChildren(engine::RenderContext& context,
                                               const engine::AffineTransform&) {
  if (pushed_) context.popScissor();
  pushed_ = false;
}
