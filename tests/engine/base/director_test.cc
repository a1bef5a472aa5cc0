/*
 * Checks the order of work inside a frame, how scenes replace one another, and the mapping between
 * screen and world points. Most of it works by logging: a scene appends a mark and its letter to a
 * shared string from its hooks, and a test compares that string after stepping frames by hand. The
 * Director is a singleton, so the fixture resets it before and after a test and uses the live
 * object count to catch leaks. Scene changes are only requested by a test; they happen inside a
 * later frame.
 */
#include "engine/base/director.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/actions/instant_actions.h"
#include "engine/scene/render_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "tests/support/frame_driver.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::Size;
using engine::Vec2;

// A scene that logs its hooks under a one-letter name.
struct LoggedScene : Scene {
  // The scene is autoreleased, so hand it to the Director or a transition before the next frame
  // drains the pool. The log has to be set before any hook runs, as the hooks write through it
  // unchecked.
  static LoggedScene* make(std::string* log, char name) {
    auto* scene = engine::createAutoreleased<LoggedScene>();
    scene->log = log;
    scene->letter = name;
    return scene;
  }
  // The marks are + enter, * entering finished, - exit, ~ cleanup and v draw. These hooks call the
  // base first, so whatever the base sets off is logged ahead of the scene's own mark.
  void onEnter() override {
    Scene::onEnter();
    *log += std::string("+") + letter;
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    *log += std::string("*") + letter;
  }
  void onExit() override {
    Scene::onExit();
    *log += std::string("-") + letter;
  }
  void cleanup() override {
    Scene::cleanup();
    *log += std::string("~") + letter;
  }
  void draw(engine::RenderContext&, const engine::AffineTransform&) override {
    *log += std::string("v") + letter;
  }
  std::string* log = nullptr;
  char letter = '?';
};

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director_.reset();
    baseline_ = engine::Object::liveCount();
  }
  void TearDown() override {
    director_.reset();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }
  Director& director_ = Director::getInstance();
  std::string log;  // outlives the scenes, which log until TearDown
  test::FrameDriver frames_;
  int baseline_ = 0;
};

TEST_F(DirectorTest, AFrameRunsQueueSchedulerActionsVisitThenDrain) {
  auto* scene = LoggedScene::make(&log, 's');
  director_.runWithScene(scene);
  frames_.step();
  log.clear();

  // Its destructor writes to the log, which makes the moment of the pool's drain visible.
  struct Noted : engine::Object {
    ~Noted() override { *log += "drain "; }
    std::string* log;
  };
  // Only its address is used, as the target of the update.
  int key;
  director_.scheduler().performInMainThread([&] { log += "queue "; });
  director_.scheduler().scheduleUpdate(&key, 0, [&](float) {
    log += "update ";
    auto* noted = new Noted();
    noted->log = &log;
    // Hands the one reference from new over to the pool, so the object dies in this frame's drain,
    // after the drawing.
    noted->autorelease();
  });
  scene->runAction(engine::CallFunc::create([&] { log += "action "; }));
  frames_.step();
  EXPECT_EQ(log, "queue update action vsdrain ");
  // The key is a local, so its entry must be gone before the test returns and the address means
  // nothing.
  director_.scheduler().unscheduleUpdate(&key);
}

TEST_F(DirectorTest, ReplacingWithoutTransitionSwapsAtTheFramesSceneSwitch) {
  director_.runWithScene(LoggedScene::make(&log, 'a'));
  EXPECT_EQ(director_.getRunningScene(), nullptr);
  frames_.step();
  EXPECT_EQ(log, "+a*ava");
  log.clear();
  auto* b = LoggedScene::make(&log, 'b');
  director_.replaceScene(b);
  frames_.step();
  // The old scene exits and is cleaned up before the new one enters, and the new one is drawn in
  // that same frame.
  EXPECT_EQ(log, "-a~a+b*bvb");
  EXPECT_EQ(director_.getRunningScene(), b);
  director_.replaceScene(b);  // the running scene again: nothing happens
  log.clear();
  frames_.step();
  EXPECT_EQ(log, "vb");
}

TEST_F(DirectorTest, FadeTakesRealFramesThenHandsOver) {
  director_.runWithScene(LoggedScene::make(&log, 'a'));
  frames_.step();
  log.clear();
  auto* b = LoggedScene::make(&log, 'b');
  auto* fade = engine::TransitionFade::create(0.25f, b);
  director_.replaceScene(fade);
  // The first frame only enters the transition and uses up none of its time, hence the overlay at
  // 0.
  frames_.step();
  EXPECT_EQ(log, "+bva");  // b entered with the transition; a is still shown
  EXPECT_EQ(director_.getRunningScene(), fade);
  EXPECT_EQ(fade->getOverlayOpacity(), 0);

  log.clear();
  frames_.step(7);  // 7 of 15 frames: the colour nearly covers a
  EXPECT_GT(fade->getOverlayOpacity(), 200);
  EXPECT_EQ(log.find("*b"), std::string::npos);
  // The scenes swap at half time: 7/15 is just short of it and 8/15 just past.
  frames_.step(1);
  EXPECT_NE(log.find("vb"), std::string::npos);  // past half way b shows
  log.clear();
  int frames = 0;
  // The limit keeps a transition that never hands over from hanging the test. 8 of 15 frames are
  // done, so 7 are expected.
  while (director_.getRunningScene() != b && frames < 100) {
    frames_.step();
    ++frames;
  }
  EXPECT_EQ(frames, 7);                            // 15 frames of 1/60 s make 0.25 s
  EXPECT_NE(log.find("-a*b"), std::string::npos);  // a leaves as b finishes entering
  EXPECT_NE(log.find("~a"), std::string::npos);
  EXPECT_EQ(log.find("+b"), std::string::npos);  // b does not enter twice
}

TEST_F(DirectorTest, SlideMovesBothScenesAndEndsInPlace) {
  auto* a = LoggedScene::make(&log, 'a');
  director_.runWithScene(a);
  frames_.step();
  auto* b = LoggedScene::make(&log, 'b');
  director_.replaceScene(
      engine::TransitionSlide::create(0.25f, b, engine::TransitionSlide::From::kLeft));
  frames_.step();
  float width = director_.getVisibleSize().width;
  EXPECT_EQ(b->getPositionX(), -width);
  frames_.step(6);  // 6 of 15 frames
  // b has covered 6/15 of the way from -width to 0 while a moves out by the same amount. With a
  // width of 1280 that is -768 for b and 512 for a.
  EXPECT_NEAR(b->getPositionX(), -width * 9 / 15, 1e-2);
  EXPECT_NEAR(a->getPositionX(), width * 6 / 15, 1e-2);
  // 12 frames, more than the 9 still to go.
  frames_.runFor(0.2f);
  EXPECT_EQ(director_.getRunningScene(), b);
  EXPECT_EQ(b->getPositionX(), 0);
}

TEST_F(DirectorTest, PauseStopsTimeAndStoppedAnimationStopsEverything) {
  auto* scene = LoggedScene::make(&log, 's');
  director_.runWithScene(scene);
  frames_.step();
  int updates = 0;
  scene->schedule([&](float) { ++updates; }, 0, "tick");
  director_.pause();
  frames_.step();
  EXPECT_EQ(updates, 0);
  director_.resume();
  frames_.step();
  EXPECT_EQ(updates, 1);
  director_.stopAnimation();
  log.clear();
  bool queued = false;
  // Posted while stopped: the task must neither run in the next frame nor be lost, but run once
  // animation starts again.
  director_.scheduler().performInMainThread([&] { queued = true; });
  frames_.step();
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(queued);
  EXPECT_EQ(log, "");
  director_.startAnimation();
  frames_.step();
  EXPECT_TRUE(queued);
  EXPECT_EQ(updates, 2);
}

TEST_F(DirectorTest, ShowAllMapsScreenPointsIntoTheDesignArea) {
  struct Case {
    Size frame, design;
    Vec2 screen, world;
  };
  // Screen y runs down from the top, world y up from the bottom. The scale is the smaller of the
  // two frame to design ratios: for 640x480 it is min(0.5, 0.625) = 0.5, so the design fills 384
  // of 480 pixels and leaves 48 above and below. Screen (320, 48) is then the middle of the top
  // edge, (640, 768).
  const Case cases[] = {
      {{1280, 768}, {1280, 768}, {0, 0}, {0, 768}},        // top-left corner
      {{1280, 768}, {1280, 768}, {640, 384}, {640, 384}},  // centre
      {{2560, 1536}, {1280, 768}, {2560, 1536}, {1280, 0}},
      // A frame wider than the design: bars left and right (scale 1, 80 pixels each side).
      {{1440, 768}, {1280, 768}, {80, 768}, {0, 0}},
      // A taller one: bars above and below (scale 0.5, 48 pixels each).
      {{640, 480}, {1280, 768}, {320, 48}, {640, 768}},
  };
  for (const Case& c : cases) {
    director_.setFrameSize(c.frame);
    director_.setDesignResolutionSize(c.design);
    Vec2 world = director_.screenToWorld(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-3);
    EXPECT_NEAR(world.y, c.world.y, 1e-3);
    // Mapping back must give the starting point, which ties the two functions to the same scale
    // and bars.
    Vec2 back = director_.worldToScreen(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    EXPECT_EQ(director_.getVisibleSize(), c.design);
  }
  // The sizes belong to the shared Director, so they are put back for the tests that follow.
  director_.setFrameSize(Size(1280, 768));
  director_.setDesignResolutionSize(Size(1280, 768));
}

TEST_F(DirectorTest, ReplacedScenesAndTheirTreesAreFreed) {
  auto* scene = Scene::create();
  for (int i = 0; i < 20; ++i) {
    auto* child = engine::Node::create();
    child->addChild(engine::Node::create());
    child->runAction(engine::CallFunc::create([] {}));
    scene->addChild(child);
  }
  director_.runWithScene(scene);
  frames_.step(2);
  // 20 children with one child each make 40 nodes, and the scene itself comes on top.
  EXPECT_GT(engine::Object::liveCount(), baseline_ + 40);
  director_.replaceScene(Scene::create());
  frames_.step(2);
  EXPECT_EQ(engine::Object::liveCount(), baseline_ + 1);  // only the new scene
}

}  // namespace
