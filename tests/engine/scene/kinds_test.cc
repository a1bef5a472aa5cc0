/*
 * Checks the node kinds that add something to a plain node: layers and scenes that size themselves
 * to the visible area, progress timers that show part of a sprite, and clipping nodes that limit
 * drawing. Sizes come from the director and the image registry, which are shared, so those tests
 * put them back afterwards. The clipping test visits a tree and reads the scissor rectangles that
 * the render context logged.
 */
#include <gtest/gtest.h>

#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/dump.h"
#include "engine/scene/layer.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/render_context.h"
#include "engine/scene/scene.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Size;
using engine::Vec2;

TEST(Kinds, LayersAndScenesCoverTheVisibleArea) {
  engine::Director::getInstance().setDesignResolutionSize(Size(800, 480));
  engine::Layer* layer = engine::Layer::create();
  EXPECT_EQ(layer->getContentSize(), Size(800, 480));
  layer->setPosition(0, 0);
  EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 800, 480));  // the anchor does not count
  EXPECT_EQ(engine::Scene::create()->getContentSize(), Size(800, 480));
  // No size is passed, so the layer takes the visible area, as the dump below confirms.
  auto* dim = engine::ColorLayer::create(engine::Color3(0, 0, 0), 120);
  EXPECT_EQ(engine::dumpTree(*dim),
            "ColorLayer pos=(0,0) size=(800,480) opacity=120 color=#000000\n");
  engine::Director::getInstance().setDesignResolutionSize(Size(1280, 768));
  engine::AutoreleasePool::current().drain();
}

TEST(Kinds, ProgressTimerClampsAndShapesItsPart) {
  // A registered size lets the sprite be created without an image file.
  engine::ImageRegistry::getInstance().add("ring.png", Size(100, 40));
  auto* timer = engine::ProgressTimer::create(engine::Sprite::create("ring.png"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getContentSize(), Size(100, 40));
  struct Case {
    float set, stored, sweep;
  };
  // Percentages are clamped to 0..100 and NaN counts as 0. The sweep is 3.6 degrees per percent,
  // so 50 gives 180, and 250 is stored as 100 and gives 360.
  const Case cases[] = {{50, 50, 180}, {-5, 0, 0}, {250, 100, 360}, {std::nanf(""), 0, 0}};
  for (const Case& c : cases) {
    timer->setPercentage(c.set);
    EXPECT_EQ(timer->getPercentage(), c.stored);
    EXPECT_EQ(timer->getSweepDegrees(), c.sweep);
  }
  timer->setReverseDirection(true);
  timer->setPercentage(25);
  // Reversing flips the sign: 25 percent is 90 degrees the other way.
  EXPECT_EQ(timer->getSweepDegrees(), -90);

  timer->setType(engine::ProgressTimer::Type::kBar);
  timer->setMidpoint(Vec2(0, 0.5f));
  // Only the width follows the percentage, so the height stays 40.
  timer->setBarChangeRate(Vec2(1, 0));
  EXPECT_EQ(timer->getBarRect(), Rect(0, 0, 25, 40));  // grows rightwards from the left edge
  timer->setMidpoint(Vec2(0.5f, 0.5f));
  timer->setPercentage(50);
  // Half of 100 is 50, and the remaining 50 is split by the midpoint: 0.5 * 50 leaves 25 on the
  // left.
  EXPECT_EQ(timer->getBarRect(), Rect(25, 0, 50, 40));  // grows both ways from the middle
  timer->setColor(engine::Color3(255, 255, 0));
  EXPECT_EQ(timer->getSprite()->getColor(), engine::Color3(255, 255, 0));
  EXPECT_EQ(engine::ProgressTimer::create(nullptr), nullptr);
  // The order matters: draining frees the timer and its sprite, and only then is the texture
  // unused.
  engine::AutoreleasePool::current().drain();
  engine::TextureCache::getInstance().removeUnusedTextures();
  engine::ImageRegistry::getInstance().clear();
}

TEST(Kinds, NestedClippingIntersectsAndRestoresTheOuterScissor) {
  engine::Ref<engine::Node> root = engine::Node::create();
  auto* outer = engine::ClippingNode::create(Size(100, 100));
  outer->setPosition(10, 10);
  auto* inner = engine::ClippingNode::create(Size(100, 100));
  inner->setPosition(50, 50);
  inner->setScale(0.5f);  // covers 50..100 inside outer: world 60..110
  auto* sibling = engine::ClippingNode::create(Size(20, 20));
  sibling->setPosition(500, 500);  // outside the outer scissor
  auto* off = engine::ClippingNode::create(Size(5, 5));
  off->setClippingEnabled(false);
  root->addChild(outer);
  outer->addChild(inner);
  outer->addChild(sibling);
  inner->addChild(off);

  engine::RenderContext context;
  root->visit(context, AffineTransform::identity());
  // One entry each for outer, inner and sibling, in visiting order; the disabled node pushes none.
  ASSERT_EQ(context.scissorLog().size(), 3u);
  EXPECT_EQ(context.scissorLog()[0], Rect(10, 10, 100, 100));
  EXPECT_EQ(*inner->getLastScissor(), Rect(60, 60, 50, 50));
  EXPECT_EQ(context.scissorLog()[2].size, Size(0, 0));  // nothing of the sibling shows
  EXPECT_FALSE(off->getLastScissor());
  EXPECT_FALSE(context.currentScissor());  // every push was popped

  inner->setClippingRegion(Rect(0, 0, 10, 10));
  engine::RenderContext again;
  root->visit(again, AffineTransform::identity());
  // The region is in the node's own units, so the scale of 0.5 turns 10 x 10 into 5 x 5 at the
  // same corner.
  EXPECT_EQ(*inner->getLastScissor(), Rect(60, 60, 5, 5));
}

}  // namespace
