/*
 * Checks clipping by visiting a small node tree with a render context and comparing the scissor
 * rectangles it logged, in drawing order. The root is scaled by 2, so local sizes and offsets
 * appear doubled in the log.
 */
#include "ui/widgets/clipping_rectangle_node.h"

#include <gtest/gtest.h>

#include "engine/scene/render_context.h"
#include "tests/support/engine_reset.h"
#include "tests/support/ui_registry.h"

VEXMORA_REGISTER_UI(kWidget, ClippingRectangleNode, [] {
  ClippingRectangleNode* clip = ClippingRectangleNode::create(engine::Size(100, 40));
  clip->addChild(ClippingRectangleNode::create(engine::Size(50, 50)));
  return clip;
});

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Size;

TEST(ClippingRectangleNode, NestedClipsIntersectAndTheOuterOneReturns) {
  test::resetEngine();
  engine::Ref<engine::Node> root = engine::Node::create();
  root->setScale(2);
  auto* outer = ClippingRectangleNode::create(Size(100, 50));
  outer->setPosition(10, 10);  // world (20, 20) to (220, 120)
  auto* inner = ClippingRectangleNode::create(Size(100, 100));
  inner->setPosition(60, 0);  // world (140, 20) to (340, 220)
  auto* after = ClippingRectangleNode::create(Size(10, 10));
  after->setPosition(0, 0);  // a sibling of outer: clipped by nothing but itself
  auto* off = ClippingRectangleNode::create(Size(5, 5));
  off->setClippingEnabled(false);
  root->addChild(outer);
  root->addChild(after);
  outer->addChild(inner);
  inner->addChild(off);

  // The node's own box, not yet cut by its parent: x is (10 + 60) * 2 = 140, y is 10 * 2 = 20, and
  // each side is 100 * 2.
  EXPECT_EQ(inner->getScreenRect(inner->getNodeToWorldTransform()), Rect(140, 20, 200, 200));
  engine::RenderContext context;
  root->visit(context, AffineTransform::identity());
  ASSERT_EQ(context.scissorLog().size(), 3u);  // the switched-off node pushes nothing
  EXPECT_EQ(context.scissorLog()[0], Rect(20, 20, 200, 100));
  // Across, the boxes share 140 to 220, which is 80; upwards they share 20 to 120, which is 100.
  EXPECT_EQ(context.scissorLog()[1], Rect(140, 20, 80, 100));  // the overlap of both
  EXPECT_EQ(context.scissorLog()[2], Rect(0, 0, 20, 20));      // the outer scissor was restored
  EXPECT_FALSE(context.currentScissor());

  // Hidden: nothing is drawn, so nothing is clipped.
  outer->setVisible(false);
  // A new context starts with an empty log, so the single entry belongs to `after`; hiding outer
  // also silences inner.
  engine::RenderContext hidden;
  root->visit(hidden, AffineTransform::identity());
  ASSERT_EQ(hidden.scissorLog().size(), 1u);
  root.reset();
  test::resetEngine();
}

}  // namespace
