#include "ui/touch/touch_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"

namespace {

using engine::Touch;
using engine::Vec2;

// A square that takes touches inside its box when `accepts`, and writes every call into a
// shared log as "<name><phase>", with "x0" for a cancel carrying a null touch.
class Probe : public engine::Node, public ITouchable {
 public:
  static Probe* create(std::string name, std::string* log) {
    auto* probe = engine::createAutoreleased<Probe>();
    probe->name_ = std::move(name);
    probe->log_ = log;
    probe->setContentSize(engine::Size(100, 100));
    return probe;
  }

  bool onTouchBegan(Touch* touch) override {
    *log_ += name_ + "+ ";
    if (onBegan) onBegan();
    Vec2 at =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return accepts && getBoundingBox().containsPoint(at);
  }
  void onTouchMoved(Touch*) override { *log_ += name_ + "~ "; }
  void onTouchEnded(Touch*) override {
    *log_ += name_ + "- ";
    if (onEnded) onEnded();
  }
  void onTouchCancelled(Touch* touch) override { *log_ += name_ + (touch ? "x " : "x0 "); }

  bool accepts = true;
  std::function<void()> onBegan;
  std::function<void()> onEnded;

 private:
  std::string name_;
  std::string* log_ = nullptr;
};

// The screen's way of listening: one listener at a fixed priority.
class RootControl : public TouchControl {
 public:
  static RootControl* create() { return engine::createAutoreleased<RootControl>(); }

 protected:
  bool listensAtFixedPriority() const override { return true; }
};

class TouchControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    baseline_ = engine::Object::liveCount();
    scene_ = engine::Scene::create();
    root_ = RootControl::create();
    scene_->addChild(root_);
    engine::Director::getInstance().runWithScene(scene_);
    root_->enableTouch(true, -1);
    frames_.step();
  }
  void TearDown() override {
    root_ = nullptr;
    scene_ = nullptr;
    test::resetEngine();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }

  Probe* probe(const std::string& name, int order, TouchControl* into = nullptr) {
    Probe* p = Probe::create(name, &log_);
    p->setPosition(100, 100);
    (into ? into : root_)->addTouchAndChild(p, order);
    return p;
  }
  std::string take() { return std::exchange(log_, ""); }

  test::FrameDriver frames_;
  test::InputDriver input_{frames_};
  engine::Scene* scene_ = nullptr;
  RootControl* root_ = nullptr;
  std::string log_;
  int baseline_ = 0;
  const Vec2 inside_{150, 150};
};

TEST_F(TouchControlTest, EqualOrdersAreOfferedAsTheExchangeSortLeavesThem) {
  struct Case {
    std::vector<std::pair<std::string, int>> registered;  // name and order, in that sequence
    std::string offered;                                  // after a drawn frame
  };
  const std::vector<Case> cases = {
      {{{"a", 1}, {"b", 1}}, "b+ a+ "},
      {{{"a", 2}, {"b", 1}}, "a+ b+ "},
      {{{"a", 1}, {"b", 2}}, "b+ a+ "},
      // Not stable: "c" is swapped past "b", and for equal orders the first registered "a"
      // ends up last in the list, so it is asked first.
      {{{"a", 2}, {"b", 1}, {"c", 1}}, "a+ c+ b+ "},
      {{{"a", 1}, {"b", 2}, {"c", 1}}, "b+ c+ a+ "},
      {{{"a", 2}, {"b", 2}, {"c", 1}}, "a+ b+ c+ "},
      {{{"a", 3}, {"b", 3}, {"c", 3}}, "c+ b+ a+ "},
  };
  for (const Case& c : cases) {
    root_->clearAllTouch();
    root_->removeAllChildren();
    for (const auto& [name, order] : c.registered) probe(name, order)->accepts = false;
    frames_.step();  // the visit sorts
    take();
    input_.touchDownAt(inside_);
    input_.touchUpAt(inside_);
    EXPECT_EQ(take(), c.offered) << "case offered " << c.offered;
  }
}

TEST_F(TouchControlTest, HighestOrderTakesTheOverlapWhateverTheRegistration) {
  probe("high", 2);
  probe("low", 1);
  // Before a drawn frame the newest registration is asked first.
  input_.touchDownAt(inside_);
  input_.touchUpAt(inside_);
  EXPECT_EQ(take(), "low+ low- ");
  frames_.step();
  input_.tapAt(inside_);
  EXPECT_EQ(take(), "high+ high- ");
}

TEST_F(TouchControlTest, TheHolderAloneGetsMovesAndTheEnd) {
  probe("under", 1);
  probe("top", 2);
  frames_.step();
  input_.touchDownAt(inside_);
  input_.touchMoveTo(Vec2(500, 500));
  input_.touchMoveTo(Vec2(510, 500));
  input_.touchUpAt(Vec2(510, 500));
  EXPECT_EQ(take(), "top+ top~ top~ top- ");
  EXPECT_EQ(root_->getTouchRef(), nullptr);
  EXPECT_EQ(root_->getHeldTouchId(), -1);
}

TEST_F(TouchControlTest, AnUntakenTouchCallsTouchOutAndIsNotClaimed) {
  probe("p", 1);
  int outs = 0;
  root_->setTouchOut([&] { ++outs; });
  input_.touchDownAt(Vec2(900, 600));  // outside the probe
  EXPECT_EQ(outs, 1);
  EXPECT_EQ(root_->getHeldTouchId(), -1);
  input_.touchMoveTo(Vec2(150, 150));
  input_.touchUpAt(Vec2(150, 150));
  EXPECT_EQ(take(), "p+ ");
  EXPECT_EQ(outs, 1);
}

TEST_F(TouchControlTest, InvisibleOrDisabledControlsTakeNothing) {
  auto* inner = TouchControl::create();
  root_->addTouchAndChild(inner, 5);
  probe("p", 1, inner);
  input_.tapAt(inside_);
  EXPECT_EQ(take(), "p+ p- ");

  inner->setVisible(false);
  input_.tapAt(inside_);
  EXPECT_EQ(take(), "");

  // Disabled: the children are not even asked.
  inner->setVisible(true);
  inner->enableTouch(false, 0);
  input_.tapAt(inside_);
  EXPECT_EQ(take(), "");
}

TEST_F(TouchControlTest, RemovingTheHolderCancelsItWithANullTouch) {
  Probe* p = probe("p", 1);
  input_.touchDownAt(inside_);
  root_->removeTouch(p);
  EXPECT_EQ(take(), "p+ px0 ");
  input_.touchUpAt(inside_);
  EXPECT_EQ(take(), "");
  // Removing something that is not registered does nothing.
  root_->removeTouch(p);
  root_->removeTouch(engine::Node::create());
  EXPECT_EQ(take(), "");
}

TEST_F(TouchControlTest, ASecondFingerCancelsTheFirstHolder) {
  probe("under", 1);
  probe("top", 2);
  frames_.step();
  input_.touchDownAt(inside_, 0);
  input_.touchDownAt(inside_, 1);
  EXPECT_EQ(take(), "top+ topx top+ ");
  input_.touchMoveTo(Vec2(160, 160), 0);  // the first finger is ignored now
  input_.touchUpAt(Vec2(160, 160), 0);
  EXPECT_EQ(take(), "");
  input_.touchUpAt(inside_, 1);
  EXPECT_EQ(take(), "top- ");
}

TEST_F(TouchControlTest, NonTouchablesAreNotRegistered) {
  auto* plain = engine::Node::create();
  root_->addTouchAndChild(plain, 3);
  EXPECT_EQ(plain->getParent(), root_);
  EXPECT_TRUE(root_->getTouchChildren().empty());
}

TEST_F(TouchControlTest, ANodeThatLeavesTheControlLeavesItsRouting) {
  Probe* moved = probe("moved", 1);
  Probe* removed = probe("removed", 2);
  auto* other = TouchControl::create();
  root_->addTouchAndChild(other, 0);
  other->addChild(moved);  // moved elsewhere: no longer routed by root
  removed->removeFromParent();
  std::vector<ITouchable*> left = root_->getTouchChildren();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], static_cast<ITouchable*>(other));
  EXPECT_TRUE(other->getTouchChildren().empty());
}

// Handlers that change the tree in the middle of routing: run under the address sanitizer these
// show any use of a freed node.
TEST_F(TouchControlTest, AHandlerMayFreeTheNodeItRunsIn) {
  Probe* p = probe("p", 1);
  p->onEnded = [p] { p->removeFromParent(); };  // the last reference goes
  input_.tapAt(inside_);
  EXPECT_EQ(take(), "p+ p- px0 ");
  EXPECT_TRUE(root_->getTouchChildren().empty());
  EXPECT_TRUE(root_->getChildren().empty());
}

TEST_F(TouchControlTest, AHandlerMayRebuildTheListThatHoldsIt) {
  // A row (a control) holding a probe; the probe's end handler throws every row away and
  // builds a new one, as a list refresh does.
  auto* list = TouchControl::create();
  root_->addTouchAndChild(list, 1);
  std::function<void()> rebuild = [&] {
    list->removeAllChildren();
    auto* row = TouchControl::create();
    list->addTouchAndChild(row, 1);
    Probe* item = probe("item", 1, row);
    item->onEnded = rebuild;
  };
  rebuild();
  input_.tapAt(inside_);
  EXPECT_EQ(take(), "item+ item- itemx0 ");
  input_.tapAt(inside_);
  EXPECT_EQ(take(), "item+ item- itemx0 ");
  ASSERT_EQ(list->getChildrenCount(), 1u);
}

TEST_F(TouchControlTest, ATouchDownHandlerMayRemoveOtherChildren) {
  Probe* low = probe("low", 1);
  Probe* high = probe("high", 2);
  frames_.step();
  high->accepts = false;
  high->onBegan = [low] { low->removeFromParent(); };
  input_.touchDownAt(inside_);
  EXPECT_EQ(take(), "high+ ");  // "low" left before its turn
  EXPECT_EQ(root_->getTouchRef(), nullptr);
}

TEST_F(TouchControlTest, ADestroyedHolderIsForgotten) {
  auto* loose = TouchControl::create();
  loose->retain();
  Probe* p = Probe::create("p", &log_);
  p->retain();
  p->setPosition(100, 100);
  loose->addTouch(p, 1);  // registered, but not a child: the control does not own it
  root_->addTouchAndChild(loose, 1);
  loose->release();
  engine::AutoreleasePool::current().drain();
  input_.touchDownAt(inside_);
  EXPECT_EQ(loose->getTouchRef(), static_cast<ITouchable*>(p));
  p->release();  // gone while holding the finger
  EXPECT_EQ(loose->getTouchRef(), nullptr);
  input_.touchMoveTo(Vec2(155, 155));
  input_.touchUpAt(Vec2(155, 155));
  EXPECT_EQ(take(), "p+ ");
}

TEST_F(TouchControlTest, OneListenerThatSwallowsAndGoesWhenDisabled) {
  auto& dispatcher = engine::Director::getInstance().eventDispatcher();
  EXPECT_EQ(dispatcher.listenerCount(), 1u);
  root_->enableTouch(true, -1);  // a second call adds nothing
  EXPECT_EQ(dispatcher.listenerCount(), 1u);
  int below = 0;
  auto* after = engine::TouchesListener::create();
  after->onTouchesBegan = [&](const std::vector<Touch*>&, engine::Event*) { ++below; };
  dispatcher.addListenerWithFixedPriority(after, 5);
  input_.touchDown(10, 10);
  EXPECT_EQ(below, 0);
  root_->enableTouch(false, -1);
  EXPECT_FALSE(root_->hasTouchListener());
  EXPECT_EQ(dispatcher.listenerCount(), 1u);
  input_.touchDown(20, 20, 1);
  EXPECT_EQ(below, 1);
}

}  // namespace
