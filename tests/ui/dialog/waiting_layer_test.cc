/*
 * Covers the spinner layer that blocks a screen: it swallows touches and the back key, shows a
 * large centred spinner or a small one over a node, and gives up after a timeout. The layer is
 * reused between shows, and after hide() it stays attached to its parent until kHideDelay has
 * passed. Callers show it first and place it second, because a placement asked while it is hidden
 * is not kept.
 */
#include "ui/dialog/waiting_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/manager/super_manager.h"
#include "core/net/net_event_code.h"
#include "engine/scene/sprite.h"
#include "tests/support/fake_ports.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/dialog/dialog_env.h"
#include "ui/buttons/node_button.h"

VEXMORA_REGISTER_UI(kPopup, WaitingLayer, [] {
  return WaitingLayer::create(SuperManager::getInstance()->getScreen<BaseScreen*>());
});

namespace {

using engine::Size;
using engine::Vec2;

class WaitingLayerTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    env_.manager().setMainConnection(&connection_);
    layer_ = WaitingLayer::create(screen_);
  }
  void TearDown() override {
    // The manager was given a pointer to connection_, a member of this fixture, so it is reset
    // before the fixture goes. The layer is released before the base teardown runs.
    env_.manager().setMainConnection(nullptr);
    layer_ = nullptr;
    DialogTest::TearDown();
  }
  NodeButton* button(Vec2 at, int code) {
    NodeButton* node = NodeButton::create();
    node->setContentSize(Size(200, 200));
    node->setPosition(at);
    screen_->addTouchAndChild(node, 0);
    node->setOnClick(screen_, code);
    return node;
  }

  test::FakeConnection connection_;
  // One per screen and reused, as the screens keep theirs.
  engine::Ref<WaitingLayer> layer_;
};

TEST_F(WaitingLayerTest, BlocksEveryTouchAndTheBackKey) {
  NodeButton* below = button(Vec2(640, 384), -500);
  layer_->showWaiting();
  EXPECT_FALSE(layer_->getCanBack());
  EXPECT_FALSE(layer_->getCanDismiss());
  input_.tapNode(*below);
  input_.tapAt(Vec2(5, 5));
  input_.backKey();
  frames_.step();
  EXPECT_TRUE(layer_->isShowing());
  EXPECT_TRUE(screen_->take().empty()) << "nothing below the spinner is touched";

  layer_->hide();
  frames_.runFor(WaitingLayer::kHideDelay + 0.05f);
  input_.tapNode(*below);
  EXPECT_EQ(screen_->take(), std::vector<std::string>{"click -500"});
}

TEST_F(WaitingLayerTest, TimesOutAfterFifteenSecondsAndClearsTheQueueWhenAsked) {
  for (bool clear : {true, false}) {
    SuperManager& manager = env_.manager();
    manager.setDispatchDelay(100);  // keeps queued events where they are
    manager.pushEvent(42, "pending");
    int stops = connection_.stops;
    layer_->show(WaitingLayer::kWaitingSeconds);
    layer_->setLocation(nullptr, clear);
    // 14.9 s stays just short of the fifteen-second limit, and 0.2 s more makes 15.1 s, just past
    // it.
    frames_.runFor(14.9f);
    EXPECT_TRUE(layer_->isShowing()) << clear;
    EXPECT_EQ(manager.eventQueueSize(), 1u);
    frames_.runFor(0.2f);
    EXPECT_FALSE(layer_->isShowing()) << clear;
    EXPECT_EQ(layer_->getPlacement(), WaitingLayer::kNone);
    if (clear) {
      // The pending event is gone; only the closed-connection report waits.
      EXPECT_EQ(manager.eventQueueSize(), 1u);
      EXPECT_EQ(connection_.stops, stops + 1);
      // The delay of 100 is lifted so that the queued report can reach the screen.
      manager.setDispatchDelay(0);
      frames_.step(2);
      EXPECT_EQ(
          screen_->take(),
          std::vector<std::string>{
              "event " + std::to_string(static_cast<int>(NetEventCode::ConnectionLost)) + " "});
    } else {
      EXPECT_EQ(manager.eventQueueSize(), 1u);
      EXPECT_EQ(connection_.stops, stops);
      manager.clearQueue(false);
    }
    frames_.runFor(WaitingLayer::kHideDelay + 0.05f);
    EXPECT_EQ(layer_->getParent(), nullptr);
    screen_->take();
  }
}

TEST_F(WaitingLayerTest, ShowingAgainRestartsTheTimeout) {
  layer_->showWaiting();
  frames_.runFor(10);
  layer_->show(WaitingLayer::kWaitingSeconds);
  // After this run 20 s have passed since the first show but only 10 since the second; the further
  // 5.1 s bring the second count to 15.1.
  frames_.runFor(10);
  EXPECT_TRUE(layer_->isShowing());
  frames_.runFor(5.1f);
  EXPECT_FALSE(layer_->isShowing());
}

TEST_F(WaitingLayerTest, ACentredSpinnerAppearsLateAndOneOverANodeAtOnce) {
  layer_->showWaiting();
  engine::Sprite* large = layer_->getLargeSpinner();
  EXPECT_TRUE(large->isVisible());
  EXPECT_FALSE(layer_->getSmallSpinner()->isVisible());
  EXPECT_EQ(layer_->getSpinnerPosition(), visibleCentre());
  // The sprite already counts as visible but stays transparent for the first half second, so
  // nothing shows at 0.4 s; 0.2 s more makes 0.6 s, when it is fully opaque.
  frames_.runFor(0.4f);
  EXPECT_EQ(large->getOpacity(), 0) << "a short wait shows nothing";
  float before = large->getRotation();
  frames_.runFor(0.2f);
  EXPECT_EQ(large->getOpacity(), 255);
  EXPECT_NE(large->getRotation(), before) << "it turns";
  layer_->hide();

  frames_.runFor(WaitingLayer::kHideDelay + 0.05f);
  NodeButton* node = button(Vec2(300, 200), -1);
  layer_->show(5);
  layer_->setLocation(node, false);
  engine::Sprite* small = layer_->getSmallSpinner();
  EXPECT_TRUE(small->isVisible());
  EXPECT_FALSE(large->isVisible());
  EXPECT_EQ(layer_->getSpinnerPosition(), Vec2(300, 200));
  EXPECT_EQ(small->convertToWorldSpaceAR(Vec2()), Vec2(300, 200));
  frames_.runFor(0.1f);
  EXPECT_EQ(small->getOpacity(), 255);

  // The same kind of placement again changes nothing.
  NodeButton* other = button(Vec2(900, 500), -1);
  // The spinner keeps its first position, yet the clear flag still takes the new value.
  layer_->setLocation(other, true);
  EXPECT_EQ(layer_->getSpinnerPosition(), Vec2(300, 200));
  EXPECT_TRUE(layer_->getClearQueueOnTimeout());

  layer_->hide();
  frames_.runFor(0.1f);
  EXPECT_EQ(small->getOpacity(), 0) << "it fades out while the layer leaves";
}

TEST_F(WaitingLayerTest, ACentredSpinnerHiddenWithinHalfASecondIsNeverSeen) {
  layer_->showWaiting();
  engine::Sprite* large = layer_->getLargeSpinner();
  frames_.runFor(0.3f);
  layer_->hide();
  // Through the rest of the half second and the hide delay, until the layer has left.
  for (int frame = 0; frame < 40 && layer_->getParent(); ++frame) {
    frames_.step();
    ASSERT_EQ(large->getOpacity(), 0) << "frame " << frame;
  }
  EXPECT_EQ(layer_->getParent(), nullptr);
}

TEST_F(WaitingLayerTest, ShowsOnlyOverItsOwnScreen) {
  // This layer is bound to a screen that is not the current one, so showing it is refused and it
  // gets no parent.
  engine::Ref<WaitingLayer> other(WaitingLayer::create(uitest::TestScreen::create("Other")));
  other->showWaiting();
  EXPECT_FALSE(other->isShowing());
  EXPECT_EQ(other->getParent(), nullptr);
}

TEST_F(WaitingLayerTest, APlacementAskedWhileHiddenDoesNotStickToTheNextShow) {
  NodeButton* first = button(Vec2(300, 200), -1);
  NodeButton* second = button(Vec2(900, 500), -2);
  layer_->setLocation(first, true);  // as after a refused show
  EXPECT_EQ(layer_->getPlacement(), WaitingLayer::kNone);
  EXPECT_FALSE(layer_->getSmallSpinner()->isVisible());
  EXPECT_TRUE(layer_->getClearQueueOnTimeout());

  layer_->show(5);
  // Had the first request been remembered, this one would count as the same kind of placement and
  // be ignored, leaving the spinner at (300, 200).
  layer_->setLocation(second, false);
  EXPECT_EQ(layer_->getPlacement(), WaitingLayer::kOverNode);
  EXPECT_EQ(layer_->getSpinnerPosition(), Vec2(900, 500));
  EXPECT_TRUE(layer_->getSmallSpinner()->isVisible());
}

}  // namespace
