/*
 * Loads a particle description from a plist written to a temporary directory, checks the values
 * read from it, then plays it in a running scene at 0.1 s a frame until it removes itself. The
 * file utilities and the director are shared instances, so the test resets them at both ends to
 * keep its search path and scene away from other tests.
 */
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::ParticleSystem;

const char* kStars = R"(<plist><dict>
  <key>maxParticles</key><integer>30</integer>
  <key>duration</key><real>0.5</real>
  <key>particleLifespan</key><real>1</real>
  <key>startParticleSize</key><real>64</real>
  <key>startParticleSizeVariance</key><real>8</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>finishParticleSizeVariance</key><real>4</real>
  <key>textureFileName</key><string>star.png</string>
</dict></plist>)";

TEST(ParticleSystem, SizesFollowTheRatioAndCountsFollowTime) {
  test::TempDir dir;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.reset();
  files.setSearchPaths({dir.path()});
  ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("stars.plist"), kStars));
  ASSERT_TRUE(
      engine::FileUtils::writeFileAtomically(dir.file("not.plist"), "<plist><dict/></plist>"));
  engine::Director& director = engine::Director::getInstance();
  director.reset();
  auto* scene = engine::Scene::create();
  director.runWithScene(scene);
  test::FrameDriver frames(0.1f);
  frames.step();

  // The ratio divides the sizes as the plist is loaded: 64 / 2 = 32 and 8 / 2 = 4. It belongs to
  // the class, not to one system, so it goes back to 1 before other tests create theirs.
  ParticleSystem::setSizeRatio(2);
  engine::Ref<ParticleSystem> stars = ParticleSystem::create("stars.plist");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->getStartSize(), 32);
  EXPECT_EQ(stars->getStartSizeVariance(), 4);
  EXPECT_EQ(stars->getEndSize(), ParticleSystem::kSizeEqualToStart);  // the marker stays
  EXPECT_EQ(stars->getEndSizeVariance(), 2);
  EXPECT_EQ(stars->getTextureName(), "star.png");
  // 30 particles over a lifespan of 1 s.
  EXPECT_EQ(stars->getEmissionRate(), 30);
  ParticleSystem::setSizeRatio(0);  // refused
  EXPECT_EQ(ParticleSystem::getSizeRatio(), 2);
  ParticleSystem::setSizeRatio(1);

  stars->setAutoRemoveOnFinish(true);
  // The Ref keeps the system alive after it leaves the scene, so its parent can still be read
  // below.
  scene->addChild(stars.get());
  frames.step(2);
  EXPECT_EQ(stars->getParticleCount(), 6);  // 30 a second for 0.2 s
  frames.step(3);
  EXPECT_FALSE(stars->isActive());  // 0.5 s of emitting
  EXPECT_EQ(stars->getParticleCount(), 15);
  frames.step(11);  // every particle has lived its second
  EXPECT_EQ(stars->getParent(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);

  EXPECT_EQ(ParticleSystem::create("not.plist"), nullptr);
  EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
  director.reset();
  files.reset();
}

}  // namespace
