/*
 * Drives the event dispatcher through the running director with simulated touches and keys, and
 * compares the order in which listeners answer. Input enters at the input driver, passes through
 * the director and its dispatcher, and ends in listeners that mostly append to a shared string, so
 * that one comparison checks who heard an event and in what order. The tests share one director,
 * so the fixture resets it before and after and checks that no engine object outlives a test.
 */
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"

namespace {

using engine::Director;
using engine::Event;
using engine::TouchesListener;
using engine::Vec2;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director_.reset();
    // Taken after the reset and before the scene is made, so that TearDown counts the scene and
    // whatever a test adds as leaks unless the reset frees them.
    baseline_ = engine::Object::liveCount();
    scene_ = engine::Scene::create();
    director_.runWithScene(scene_);
    frames_.step();
  }
  void TearDown() override {
    director_.reset();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }
  // A touches listener that logs `name` on every phase and may stop the event.
  TouchesListener* logging(const std::string& name, bool swallow = false) {
    auto* listener = TouchesListener::create();
    // Builds a handler for one phase. The handler copies name, swallow and the phase mark, so it
    // can outlive this call; "first" with "+" logs "first+ ".
    auto log = [this, name, swallow](const char* phase) {
      return [this, name, swallow, phase](const std::vector<engine::Touch*>&, Event* event) {
        log_ += name + phase + " ";
        if (swallow) event->stopPropagation();
      };
    };
    listener->onTouchesBegan = log("+");
    listener->onTouchesMoved = log("~");
    listener->onTouchesEnded = log("-");
    listener->onTouchesCancelled = log("x");
    return listener;
  }

  Director& director_ = Director::getInstance();
  engine::EventDispatcher& dispatcher_ = director_.eventDispatcher();
  test::FrameDriver frames_;
  // Made from frames_, so it must stay declared after it; members are initialised in declaration
  // order.
  test::InputDriver input_{frames_};
  engine::Scene* scene_ = nullptr;
  std::string log_;
  int baseline_ = 0;
};

TEST_F(InputTest, FixedPrioritiesAroundSceneGraphOrderAndSwallowing) {
  auto* below = engine::Node::create();
  auto* above = engine::Node::create();
  scene_->addChild(above, 2);
  scene_->addChild(below, 1);
  dispatcher_.addListenerWithFixedPriority(logging("late"), 3);
  dispatcher_.addListenerWithSceneGraphPriority(logging("below"), below);
  dispatcher_.addListenerWithSceneGraphPriority(logging("above"), above);
  dispatcher_.addListenerWithFixedPriority(logging("first"), -5);
  dispatcher_.addListenerWithFixedPriority(logging("second"), -1);
  input_.touchDown(10, 10);
  // Negative priorities run first in rising order, then node listeners from the front node to the
  // back one, then positive priorities; the order of adding, with "late" first, does not matter
  // here.
  EXPECT_EQ(log_, "first+ second+ above+ below+ late+ ");

  log_.clear();
  auto* swallower = logging("screen", true);
  dispatcher_.addListenerWithFixedPriority(swallower, -1);  // after "second": same priority
  input_.touchUp(10, 10);
  EXPECT_EQ(log_, "first- second- screen- ");

  // A node that is not in the running scene hears nothing; a disabled listener neither.
  log_.clear();
  dispatcher_.removeEventListener(swallower);
  above->removeFromParent();
  auto* quiet = logging("off");
  quiet->setEnabled(false);
  // Were it enabled, -2 would put "off+" between "first+" and "second+".
  dispatcher_.addListenerWithFixedPriority(quiet, -2);
  input_.touchDown(1, 1);
  EXPECT_EQ(log_, "first+ second+ below+ late+ ");
}

TEST_F(InputTest, ListenersMayBeAddedAndRemovedDuringDispatch) {
  auto* later = logging("later");
  auto* added = logging("added");
  auto* remover = TouchesListener::create();
  remover->onTouchesBegan = [&](const std::vector<engine::Touch*>&, Event*) {
    log_ += "remover ";
    dispatcher_.removeEventListener(later);
    dispatcher_.removeEventListener(remover);  // itself
    // Priority 10 comes after the remover's -1, yet a listener added during a dispatch must wait
    // for the next event; the removed one at 1 must not hear even the current event.
    dispatcher_.addListenerWithFixedPriority(added, 10);
  };
  dispatcher_.addListenerWithFixedPriority(remover, -1);
  dispatcher_.addListenerWithFixedPriority(later, 1);
  input_.touchDown(5, 5);
  EXPECT_EQ(log_, "remover ");
  log_.clear();
  input_.touchUp(5, 5);
  EXPECT_EQ(log_, "added- ");
  EXPECT_EQ(dispatcher_.listenerCount(), 1u);
}

TEST_F(InputTest, TouchesCarryIdsAndTheirPreviousAndStartLocations) {
  std::vector<std::tuple<int, Vec2, Vec2, Vec2>> seen;  // id, location, previous, start
  auto* listener = TouchesListener::create();
  auto record = [&](const std::vector<engine::Touch*>& touches, Event*) {
    for (engine::Touch* t : touches) {
      seen.emplace_back(t->getId(), t->getLocation(), t->getPreviousLocation(),
                        t->getStartLocation());
    }
  };
  listener->onTouchesBegan = record;
  listener->onTouchesMoved = record;
  listener->onTouchesEnded = record;
  dispatcher_.addListenerWithFixedPriority(listener, -1);
  const float h = director_.getFrameSize().height;  // the screen's y runs down

  input_.touchDown(100, h - 50, 3);
  // The driver takes y from the top and listeners get it from the bottom, so h - 50 arrives as 50.
  input_.touchDown(400, h - 60, 4);
  input_.touchMove(110, h - 70, 3);
  input_.touchMove(1, 1, 9);  // an unknown finger
  input_.touchUp(120, h - 80, 3);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_tuple(3, Vec2(100, 50), Vec2(100, 50), Vec2(100, 50)));
  EXPECT_EQ(seen[1], std::make_tuple(4, Vec2(400, 60), Vec2(400, 60), Vec2(400, 60)));
  EXPECT_EQ(seen[2], std::make_tuple(3, Vec2(110, 70), Vec2(100, 50), Vec2(100, 50)));
  // The previous location follows the last event, (110, 70), while the start stays at (100, 50).
  EXPECT_EQ(seen[3], std::make_tuple(3, Vec2(120, 80), Vec2(110, 70), Vec2(100, 50)));
  EXPECT_EQ(director_.touchFeed().activeTouches(), 1u);
  input_.touchCancel(4);
  EXPECT_EQ(director_.touchFeed().activeTouches(), 0u);
}

// A layer that logs the back key and its touches.
struct KeyLayer : engine::Layer {
  void onKeyReleased(int code, Event* event) override { *log += "key" + std::to_string(code); }
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, Event*) override {
    *log += "touch" + std::to_string(touches.size());
  }
  // Set by the test before any input, since both handlers write through it unchecked.
  std::string* log = nullptr;
};

TEST_F(InputTest, LayersHearKeysAndTouchesWhileRunningAndNotDuringATransition) {
  auto* layer = engine::createAutoreleased<KeyLayer>();
  layer->log = &log_;
  layer->setKeyboardEnabled(true);
  layer->setTouchEnabled(true);
  scene_->addChild(layer);
  input_.backKey();
  input_.tap(10, 10);
  EXPECT_EQ(log_, "key6touch1");

  log_.clear();
  director_.replaceScene(engine::TransitionFade::create(0.25f, engine::Scene::create()));
  frames_.step();
  input_.backKey();
  input_.touchDown(3, 3, 1);
  EXPECT_EQ(log_, "");  // the transition holds all input back
  // Longer than the 0.25 second fade, so the transition is over and input is back on.
  frames_.runFor(0.3f);
  EXPECT_TRUE(dispatcher_.isEnabled());
  input_.backKey();
  EXPECT_EQ(log_, "");  // the layer's scene has gone
}

TEST_F(InputTest, ANodesListenersGoWithTheNode) {
  {
    engine::Ref<engine::Node> node = engine::Node::create();
    dispatcher_.addListenerWithSceneGraphPriority(logging("n"), node.get());
    EXPECT_EQ(dispatcher_.listenerCount(), 1u);
    // Empties the pool's hold on the node, so the Ref is the node's last owner when the block
    // ends.
    engine::AutoreleasePool::current().drain();
  }
  EXPECT_EQ(dispatcher_.listenerCount(), 0u);
}

}  // namespace
