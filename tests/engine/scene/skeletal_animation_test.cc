/*
 * Plays skeletons described in a plist and checks what their movement callback reports, frame by
 * frame. The library must load the file before a node can be made by skeleton name. A node then
 * reports the start of a movement at once, and its ends as the 0.1 s frames add up to the
 * movement's duration. The fixture's log collects these reports as text, so one comparison covers
 * both their order and their number.
 */
#include "engine/scene/skeletal_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/actions/instant_actions.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::SkeletalAnimation;
using engine::SkeletonLibrary;
using Event = SkeletalAnimation::MovementEvent;

// Throw lasts two frames of 0.1 s and loops. Explode lasts five and has no loop entry.
const char* kGift = R"(<plist><dict><key>skeletons</key><dict>
  <key>bomb</key><dict>
    <key>width</key><real>120</real><key>height</key><real>80</real>
    <key>movements</key><dict>
      <key>Throw</key><dict><key>duration</key><real>0.2</real><key>loop</key><true/></dict>
      <key>Explode</key><dict><key>duration</key><real>0.5</real></dict>
    </dict>
  </dict>
</dict></dict></plist>)";

class SkeletalAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.reset();
    files_.setSearchPaths({dir_.path()});
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir_.file("gift.plist"), kGift));
    director_.reset();
    scene_ = engine::Scene::create();
    director_.runWithScene(scene_);
    frames_.step();
  }
  void TearDown() override {
    director_.reset();
    // SetUp does not empty the library, so this must: the loading test expects that no skeleton
    // named bomb is there when it starts.
    SkeletonLibrary::getInstance().clear();
    files_.reset();
  }
  // Each report is appended as id:number, where 0 is the start, 1 the completion and 2 the end of
  // a looping round. The string returned is a copy made before later events, so read log_ to see
  // those.
  std::string record(SkeletalAnimation* node) {
    node->setMovementCallback([this](SkeletalAnimation*, Event event, const std::string& id) {
      log_ += id + ":" + std::to_string(static_cast<int>(event)) + " ";
    });
    return log_;
  }

  test::TempDir dir_;
  engine::FileUtils& files_ = engine::FileUtils::getInstance();
  engine::Director& director_ = engine::Director::getInstance();
  test::FrameDriver frames_{0.1f};
  engine::Scene* scene_ = nullptr;
  std::string log_;
};

TEST_F(SkeletalAnimationTest, LoadsByFileAndMakesNodesByName) {
  EXPECT_EQ(SkeletalAnimation::create("bomb"), nullptr);  // not loaded yet
  ASSERT_TRUE(SkeletonLibrary::getInstance().loadFile("gift.plist"));
  EXPECT_TRUE(SkeletonLibrary::getInstance().isFileLoaded("gift.plist"));
  SkeletalAnimation* bomb = SkeletalAnimation::create("bomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->getContentSize(), engine::Size(120, 80));
  EXPECT_FALSE(bomb->play("Dance"));
  EXPECT_FALSE(SkeletonLibrary::getInstance().loadFile("missing.plist"));
  // Both tags are left open, so the parse fails and loadFile returns false.
  ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir_.file("bad.plist"), "<plist><dict>"));
  EXPECT_FALSE(SkeletonLibrary::getInstance().loadFile("bad.plist"));
  SkeletonLibrary::getInstance().removeFile("gift.plist");
  EXPECT_EQ(SkeletalAnimation::create("bomb"), nullptr);
}

TEST_F(SkeletalAnimationTest, MovementsCompleteOnTheirTimerAndLoop) {
  ASSERT_TRUE(SkeletonLibrary::getInstance().loadFile("gift.plist"));
  engine::Ref<SkeletalAnimation> bomb = SkeletalAnimation::create("bomb");
  record(bomb.get());
  scene_->addChild(bomb.get());
  EXPECT_TRUE(bomb->play("Throw"));  // loops by its own setting
  EXPECT_EQ(log_, "Throw:0 ");
  // 0.4 s is two rounds of 0.2 s, hence two loop reports after the start.
  frames_.step(4);
  EXPECT_EQ(log_, "Throw:0 Throw:2 Throw:2 ");

  // On arrival the gift explodes once and takes itself off the table.
  log_.clear();
  bomb->setMovementCallback([this](SkeletalAnimation* node, Event event, const std::string& id) {
    log_ += id + ":" + std::to_string(static_cast<int>(event)) + " ";
    // The node leaves its parent from inside its own callback. The Ref held by the test keeps it
    // alive through that and for the checks that follow.
    if (event == Event::kComplete) node->removeFromParent();
  });
  bomb->play("Explode", 0);
  // After 0.4 s of the 0.5 s it is still playing, and the fifth frame completes it.
  frames_.step(4);
  EXPECT_TRUE(bomb->isPlaying());
  frames_.step(1);
  EXPECT_EQ(log_, "Explode:0 Explode:1 ");
  EXPECT_FALSE(bomb->isPlaying());
  EXPECT_EQ(bomb->getParent(), nullptr);
  frames_.step(10);
  EXPECT_EQ(log_, "Explode:0 Explode:1 ");  // nothing more

  // Reused from the pool, and not running: the timer waits while the node is off the scene.
  bomb->play("Explode", 0);
  // These frames add up to 1 s, twice the duration, yet none of it counts. Once the node is added
  // to the scene, the full 0.5 s still has to pass.
  frames_.step(10);
  EXPECT_TRUE(bomb->isPlaying());
  scene_->addChild(bomb.get());
  frames_.step(5);
  EXPECT_FALSE(bomb->isPlaying());
}

}  // namespace
