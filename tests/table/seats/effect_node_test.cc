// The win effect: a burst of recycled star sprites and the light.
#include "table/seats/effect_node.h"

#include <gtest/gtest.h>

#include "engine/resources/image_info.h"
#include "tests/table/seats/seats_env.h"

namespace {

class WinEffect : public seatstest::SeatsTest {};

// Sprites move between an active and a spare list and stay children of the effect throughout, so
// the child count shows whether a later burst made new ones.
TEST_F(WinEffect, BurstsRecycleTheirSprites) {
  engine::ImageRegistry::getInstance().add("sao3t.png", engine::Size(20, 20));
  EffectNode* effect = EffectNode::create();
  table_->addChild(effect);
  EXPECT_EQ(effect->getMaxItem(), 25);
  effect->setImage("sao3t.png");
  effect->start(true);
  EXPECT_EQ(effect->getActive().size(), 25u);
  EXPECT_EQ(effect->getChildrenCount(), 25u);
  run(0.5f);
  int shown = 0;
  for (size_t i = 0; i < effect->getActive().size(); ++i) {
    engine::Sprite* star = effect->getActive()[i];
    EXPECT_EQ(star->getImageName(), "sao3t.png");
    EXPECT_LE(star->getPosition().length(), 120.5f);
    if (star->isVisible()) ++shown;
  }
  EXPECT_EQ(shown, 25);  // every delay is under 0.4 s

  effect->setMaxItem(10);
  effect->start(true);
  EXPECT_EQ(effect->getActive().size(), 10u);
  // The 25 sprites of the first burst are split into 10 in use and 15 spare.
  EXPECT_EQ(effect->getSpare().size(), 15u);
  EXPECT_EQ(effect->getChildrenCount(), 25u);  // nothing new was made
  effect->reset();
  EXPECT_TRUE(effect->getActive().empty());
  EXPECT_EQ(effect->getSpare().size(), 25u);
  // A negative limit must give an empty burst, with the 25 sprites left in the spare list.
  effect->setMaxItem(-3);
  effect->start(true);
  EXPECT_TRUE(effect->getActive().empty());
}

TEST_F(WinEffect, TheLightTurnsAndGoes) {
  EffectNode* effect = EffectNode::create();
  table_->addChild(effect);
  effect->showLight();
  engine::Sprite* light = effect->getLight();
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->isVisible());
  // The light is close to full opacity after one second and hidden after two.
  run(1.0f);
  EXPECT_GT(light->getOpacity(), 200);
  run(1.0f);
  EXPECT_FALSE(light->isVisible());
  effect->showLight();
  // A second showing reuses the same sprite and restarts its fade from zero opacity.
  EXPECT_EQ(effect->getLight(), light);
  EXPECT_TRUE(light->isVisible());
  EXPECT_EQ(light->getOpacity(), 0);
}

}  // namespace
