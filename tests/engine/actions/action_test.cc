/*
 * Runs actions on a node inside a live scene and steps the frames by hand, so that timing, order
 * and lifetime can be checked frame by frame. The fixture resets the shared Director, enters a
 * scene and gives the test a fresh node. Starting an action changes nothing yet; the node moves
 * when a frame is stepped, and the expected numbers rest on frames of 1/60 s unless a test makes
 * its own FrameDriver. After a test the Director is reset again and the count of live objects must
 * be back where it began.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Director;
using engine::MoveBy;
using engine::Node;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

// scene_ and node_ are plain pointers that own nothing: the Director keeps the scene and the scene
// keeps the node. Both are good only until TearDown resets the Director.
class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before the count is taken, so objects still held from an earlier test are not part of
    // the baseline.
    Director::getInstance().reset();
    baseline_ = engine::Object::liveCount();
    scene_ = engine::Scene::create();
    Director::getInstance().runWithScene(scene_);
    frames_.step();  // the scene enters
    // Created after the step and attached at once, because the drain in the next frame would free
    // a node that nothing holds.
    node_ = Node::create();
    scene_->addChild(node_);
  }
  void TearDown() override {
    // The scene tree and its running actions must be released before the count is compared.
    Director::getInstance().reset();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }
  test::FrameDriver frames_;
  engine::Scene* scene_ = nullptr;
  Node* node_ = nullptr;
  int baseline_ = 0;
};

TEST_F(ActionTest, FirstStepComesInTheNextFrameAndEachStepAddsItsTime) {
  // 60 units in 0.1 s make 10 units per frame of 1/60 s.
  node_->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
  EXPECT_EQ(node_->getPositionX(), 0);  // started, not stepped
  for (int frame = 1; frame <= 6; ++frame) {
    frames_.step();
    EXPECT_NEAR(node_->getPositionX(), 10 * frame, 1e-3) << frame;
  }
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);  // six frames of 1/60 s end 0.1 s

  // Started from inside a frame (a scheduled callback), it waits for the frame after.
  node_->scheduleOnce([&](float) { node_->runAction(MoveBy::create(0.1f, Vec2(0, 60))); }, 0,
                      "start");
  frames_.step();
  EXPECT_EQ(node_->getPositionY(), 0);
  frames_.step();
  EXPECT_NEAR(node_->getPositionY(), 10, 1e-3);
}

TEST_F(ActionTest, ZeroDelayAndInstantsFinishAtTheirFirstStep) {
  int calls = 0;
  node_->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++calls; })));
  frames_.step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  node_->runAction(engine::Hide::create());
  frames_.step();
  EXPECT_FALSE(node_->isVisible());
  // Started separately, not as a sequence, so both run side by side and finish in the same frame.
  node_->runAction(engine::Show::create());
  node_->runAction(engine::Place::create(Vec2(3, 4)));
  frames_.step();
  EXPECT_TRUE(node_->isVisible());
  EXPECT_EQ(node_->getPosition(), Vec2(3, 4));
}

TEST_F(ActionTest, SequenceAndSpawnDurations) {
  std::string log;
  // The letter is copied because the callback runs long after mark has returned; the log is held
  // by reference and has to outlive the action.
  auto mark = [&](char c) { return CallFunc::create([&log, c] { log += c; }); };
  auto* sequence = Sequence::create(mark('a'), MoveBy::create(0.1f, Vec2(60, 0)), mark('b'),
                                    DelayTime::create(0.2f), mark('c'));
  // A sequence adds its children up (0.1 + 0.2, instants count 0), while a spawn lasts as long as
  // its longest child, max(0.3, 0.1).
  EXPECT_FLOAT_EQ(sequence->getDuration(), 0.3f);
  auto* spawn = Spawn::create(engine::FadeTo::create(0.3f, 0), MoveBy::create(0.1f, Vec2(0, 60)));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 0.3f);
  node_->runAction(sequence);
  node_->runAction(spawn);
  int frame = 0;
  // Takes an absolute frame number and runs only the frames still missing, so the checks below can
  // be read as a timeline.
  auto stepTo = [&](int target) {
    while (frame < target) {
      frames_.step();
      ++frame;
    }
  };
  stepTo(1);
  EXPECT_EQ(log, "a");
  stepTo(5);
  EXPECT_EQ(log, "a");
  // The move ends at frame 6 (0.1 s) and lets 'b' run in that same step; the 0.2 s delay takes 12
  // more frames, so 'c' comes at 18 and not at 17.
  stepTo(6);
  EXPECT_EQ(log, "ab");
  EXPECT_NEAR(node_->getPositionY(), 60, 1e-3);  // the spawn's move is over
  // 255 * (1 - 0.1 / 0.3) = 170, with 1 allowed for rounding to a whole opacity.
  EXPECT_NEAR(node_->getOpacity(), 170, 1);      // the fade a third of the way
  stepTo(17);
  EXPECT_EQ(log, "ab");
  stepTo(18);
  EXPECT_EQ(log, "abc");
  EXPECT_EQ(node_->getOpacity(), 0);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ABigStepRunsEveryPassedChildInOrder) {
  std::string log;
  auto mark = [&](char c) { return CallFunc::create([&log, c] { log += c; }); };
  node_->runAction(
      engine::Repeat::create(Sequence::create(mark('x'), DelayTime::create(0.1f), mark('y')), 3));
  // One frame of 1 s covers all three passes of 0.1 s, so each callback must run once per pass
  // although no frame ends between them.
  test::FrameDriver slow(1.0f);
  slow.step();
  EXPECT_EQ(log, "xyxyxy");
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasesAtStartMiddleAndEnd) {
  using engine::EaseCurve;
  struct Case {
    EaseCurve curve;
    float middle;
  };
  // At 0.5 the one-way sine curves stand at an eighth of a turn: about 0.293 for the in curve and
  // 0.707 for the out curve. The circle gives sqrt(1 - 0.5 * 0.5) = sqrt(0.75).
  const Case cases[] = {
      {EaseCurve::kSineIn, 1 - std::cos(0.25f * 3.14159265f)},
      {EaseCurve::kSineOut, std::sin(0.25f * 3.14159265f)},
      {EaseCurve::kSineInOut, 0.5f},
      {EaseCurve::kBackOut, 1.0876975f},  // past the end in the middle: the overshoot
      {EaseCurve::kCircleOut, std::sqrt(0.75f)},
      {EaseCurve::kBounceOut, 0.765625f},
  };
  for (const Case& c : cases) {
    // The ends are compared exactly, since an eased action must start and finish on its true
    // values; only the middle has a tolerance.
    EXPECT_EQ(engine::easeValue(c.curve, 0), 0);
    EXPECT_NEAR(engine::easeValue(c.curve, 0.5f), c.middle, 1e-5);
    EXPECT_EQ(engine::easeValue(c.curve, 1), 1);
  }
  // An eased move over two frames: the middle frame shows the curve.
  node_->runAction(engine::Ease::sineOut(MoveBy::create(2 * frames_.dt(), Vec2(100, 0))));
  // The move lasts two frames, so the first step is at progress 0.5 and shows about 70.7 where a
  // linear move would show 50.
  frames_.step();
  EXPECT_NEAR(node_->getPositionX(), 100 * std::sin(0.25f * 3.14159265f), 1e-3);
  frames_.step();
  EXPECT_NEAR(node_->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTest, TheTargetLivesWhileItsActionRuns) {
  Node* orphan = Node::create();  // held by nothing but its action once the pool drains
  bool fired = false;
  orphan->runAction(
      Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { fired = true; })));
  orphan->resume();  // not in a scene: actions would wait for it to enter
  // Taken before the pool drains, so an orphan freed by the next frame would lower the count.
  int live = engine::Object::liveCount();
  frames_.step();
  EXPECT_EQ(engine::Object::liveCount(), live);  // still alive after the drain
  // The 0.05 s delay needs three frames and one has passed, so 0.1 s leaves room for the end and
  // for the release.
  frames_.runFor(0.1f);
  EXPECT_TRUE(fired);
  EXPECT_LT(engine::Object::liveCount(), live);  // released once it was done
}

TEST_F(ActionTest, CallActionsMayStartAndStopActions) {
  std::string log;
  auto* moved = MoveBy::create(0.1f, Vec2(60, 0));
  // This second action, started first, shows that stopAllActions also reaches actions other than
  // the one calling it.
  moved->setTag(7);
  node_->runAction(moved);
  node_->runAction(Sequence::create(CallFunc::create([&] {
                                      log += "a";
                                      node_->stopAllActions();  // the sequence itself ends here
                                      node_->runAction(CallFunc::create([&] { log += "n"; }));
                                    }),
                                    CallFunc::create([&] { log += "never"; })));
  frames_.step();
  EXPECT_EQ(log, "a");
  EXPECT_EQ(node_->getActionByTag(7), nullptr);
  frames_.step();
  EXPECT_EQ(log, "an");  // the new action stepped in the next frame

  // Removing the node from inside its own action.
  engine::Ref<Node> keep(node_);
  log.clear();
  node_->runAction(
      Sequence::create(engine::RemoveSelf::create(), CallFunc::create([&] { log += "late"; })));
  frames_.step();
  // RemoveSelf gave up the scene's reference, so node_ can be read here only because keep holds
  // it. That Ref ends with the test body, before TearDown counts.
  EXPECT_EQ(node_->getParent(), nullptr);
  EXPECT_EQ(log, "");
}

TEST_F(ActionTest, StopByTagAndWaitingWhileNotRunning) {
  auto tagged = [](int tag) {
    auto* delay = DelayTime::create(1);
    delay->setTag(tag);
    return delay;
  };
  node_->runAction(tagged(1));
  node_->runAction(tagged(2));
  node_->runAction(tagged(2));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
  // Takes away just one of the two actions tagged 2; the plural call below clears the rest.
  node_->stopActionByTag(2);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
  node_->stopAllActionsByTag(2);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  EXPECT_NE(node_->getActionByTag(1), nullptr);
  node_->stopAllActions();
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

  engine::Ref<Node> detached = Node::create();
  detached->runAction(MoveBy::create(0.05f, Vec2(30, 0)));
  frames_.runFor(0.1f);
  EXPECT_EQ(detached->getPositionX(), 0);  // waits while not in a running scene
  scene_->addChild(detached.get());
  // Exactly the length of the move: the time spent detached must not have counted, and the action
  // must not have been lost.
  frames_.runFor(0.05f);
  EXPECT_NEAR(detached->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, RepeatForeverCarriesTimeOverAndClonesAndReverses) {
  // The cursor blink: show, wait, hide, wait.
  node_->runAction(engine::RepeatForever::create(
      Sequence::create(engine::Show::create(), DelayTime::create(0.5f), engine::Hide::create(),
                       DelayTime::create(0.5f))));
  std::string seen;
  for (int i = 0; i < 8; ++i) {
    // The samples fall at the end of each step. At 1.0 s the pass ends and the next one's Show
    // runs in the same step, so the fourth sample is '1'; at 0.5 s Hide has already run, so the
    // second is '0'.
    test::FrameDriver(0.25f).step();
    seen += node_->isVisible() ? '1' : '0';
  }
  // Shown from 0 to 0.5 s of each second, sampled every quarter second.
  EXPECT_EQ(seen, "10011001");
  // A RepeatForever has no end of its own and would go on toggling visibility during the checks
  // below.
  node_->stopAllActions();

  engine::Ref<MoveBy> by = MoveBy::create(0.1f, Vec2(10, 20));
  auto* back = by->reverse();
  node_->setPosition(0, 0);
  // The clone is run instead of by itself, which stays unused for the reverse checks further down.
  node_->runAction(Sequence::create(by->clone(), back));
  frames_.runFor(0.1f);
  EXPECT_NEAR(node_->getPositionX(), 10, 1e-3);
  frames_.runFor(0.1f);
  EXPECT_NEAR(node_->getPositionX(), 0, 1e-3);
  // MoveTo knows its goal but not where it will start, so it has no reverse, and one such child
  // leaves the whole sequence without one.
  EXPECT_EQ(engine::MoveTo::create(1, Vec2())->reverse(), nullptr);
  EXPECT_EQ(Sequence::create(by.get(), engine::MoveTo::create(1, Vec2()))->reverse(), nullptr);
  EXPECT_NE(engine::Ease::backOut(by.get())->reverse(), nullptr);
}

TEST_F(ActionTest, RotationsScalesFadesAndTheYFlip) {
  node_->setRotation(350);
  node_->runAction(engine::RotateTo::create(0.1f, 10));  // the short way: +20 degrees
  node_->runAction(engine::ScaleTo::create(0.1f, 2, 0.5f));
  node_->runAction(engine::RotateYTo::create(0.1f, 90));
  // Start from 0 so that the fade has something to do; a node already at 255 would pass without
  // it.
  node_->setOpacity(0);
  node_->runAction(engine::FadeIn::create(0.1f));
  frames_.runFor(0.05f);
  EXPECT_NEAR(node_->getRotation(), 360, 1e-3);  // half way on the short way round
  EXPECT_NEAR(node_->getRotationY(), 45, 1e-3);
  frames_.runFor(0.05f);
  // 350 + 20: the angle is left at 370 and not wrapped to 10.
  EXPECT_NEAR(node_->getRotation(), 370, 1e-3);
  EXPECT_NEAR(node_->getScaleX(), 2, 1e-5);
  EXPECT_NEAR(node_->getScaleY(), 0.5f, 1e-5);
  EXPECT_EQ(node_->getOpacity(), 255);
  node_->runAction(engine::ScaleBy::create(0.1f, 2));
  frames_.runFor(0.1f);
  // ScaleBy multiplies the current scale: 2 * 2.
  EXPECT_NEAR(node_->getScaleX(), 4, 1e-5);
}

}  // namespace
