/*
 * Runs a one-second turn to 90 degrees in frames of 0.25 seconds and checks the angle on the way.
 * The end angle is absolute, while the start is read from the node, so the turn covers 30 to 90.
 */
#include "ui/widgets/rotation_3d.h"

#include <gtest/gtest.h>

#include "engine/base/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"

namespace {

TEST(Rotation3D, TurnsAboutYFromTheStartAngleLeavingTheOtherRotation) {
  test::resetEngine();
  engine::Ref<engine::Scene> scene = engine::Scene::create();
  engine::Node* card = engine::Node::create();
  card->setRotation(15);
  card->setRotationY(30);
  scene->addChild(card);
  engine::Director::getInstance().runWithScene(scene.get());
  test::FrameDriver frames(0.25f);
  frames.step();

  engine::Ref<Rotation3D> flip = Rotation3D::createY(1.0f, 90);  // kept past its end
  card->runAction(flip.get());
  frames.step();  // the first step comes in the next frame: a quarter of the turn
  EXPECT_FLOAT_EQ(flip->getStartAngle(), 30);
  EXPECT_FLOAT_EQ(card->getRotationY(), 45);
  frames.step(2);
  // Three quarters done: 30 + 60 * 0.75 = 75.
  EXPECT_FLOAT_EQ(card->getRotationY(), 75);
  // Four frames where one would finish, showing that the angle stops at 90.
  frames.step(4);
  EXPECT_FLOAT_EQ(card->getRotationY(), 90);
  EXPECT_EQ(card->getRotation(), 15);
  EXPECT_EQ(card->getNumberOfRunningActions(), 0u);

  Rotation3D* copy = flip->clone();
  EXPECT_EQ(copy->getEndAngle(), 90);
  EXPECT_EQ(copy->getDuration(), 1.0f);
  EXPECT_EQ(flip->reverse(), nullptr);
  scene.reset();
  test::resetEngine();
}

}  // namespace
