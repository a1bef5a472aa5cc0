/*
 * Wraps the visit of a node's children in a scissor push and pop, recording the scissor that was
 * in force.
 */
#include "engine/scene/clipping_node.h"

#include "engine/scene/render_context.h"

namespace engine {

ClippingNode* ClippingNode::create() {
  return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(const Size& size) {
  ClippingNode* node = create();
  node->setContentSize(size);
  return node;
}

Rect ClippingNode::getClippingRegion() const {
  if (region_) return *region_;
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height);
}

void ClippingNode::beforeVisitChildren(RenderContext& context, const AffineTransform& nodeToWorld) {
  // Remembers whether this visit pushes, so the pop still matches if clipping is switched while
  // the children are visited.
  pushed_ = clipping_;
  lastScissor_.reset();
  if (!clipping_) return;
  context.pushScissor(nodeToWorld.apply(getClippingRegion()));
  // Read after the push, so it includes the cut by any outer scissor.
  lastScissor_ = context.currentScissor();
}

void ClippingNode::afterVisitChildren(RenderContext& context, const AffineTransform&) {
  if (pushed_) context.popScissor();
  pushed_ = false;
}

}  // namespace engine
