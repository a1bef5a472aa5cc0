/*
 * Drives a screen through its life in a running scene: it starts once the scene has entered,
 * routes touches and the back key to its popups and widgets, dispatches queued events from its
 * update, and gives its listeners back on stop or destruction. Most tests send input through the
 * simulated devices, step frames, and compare logs kept by the widgets, popups, screen and shell.
 * The widgets and the text field closer share one log, so the order between a touch and the
 * closing of the field is checked too. Frame steps matter, since starting and removing the touch
 * listener take effect in a later frame than the call.
 */
#include "ui/screen/base_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/manager/super_manager.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "tests/support/recording_shell.h"
#include "tests/ui/ui_env.h"
#include "ui/screen/text_field_focus.h"

namespace {

using engine::Director;
using engine::Vec2;
using test::ShellCall;
using uitest::TestPopup;
using uitest::TestScreen;

// A widget that takes touches in its box and logs "<name>+", "<name>-" and "<name>x"; with
// `opensField` its release clears the screen's close-on-release flag, as an opening text field
// does.
class Widget : public engine::Node, public ITouchable {
 public:
  // The widget keeps a raw pointer to the log, which must outlive it; the fixture's log_ does. Its
  // 100x100 box at (100, 100) holds inWidget_ and leaves out empty_.
  static Widget* create(std::vector<std::string>* log, std::string name = "w") {
    auto* widget = engine::createAutoreleased<Widget>();
    widget->log_ = log;
    widget->name_ = std::move(name);
    widget->setContentSize(engine::Size(100, 100));
    widget->setPosition(100, 100);
    return widget;
  }
  bool onTouchBegan(engine::Touch* touch) override {
    // The bounding box is in the parent's space while the touch comes in world coordinates, so the
    // point is converted first. The widget therefore needs a parent before it can be touched.
    if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()))) {
      return false;
    }
    // Logged after the hit test, so a missed touch leaves no trace. Returning true claims the
    // touch and brings its later end or cancel here.
    log_->push_back(name_ + "+");
    return true;
  }
  void onTouchMoved(engine::Touch*) override {}
  void onTouchEnded(engine::Touch*) override {
    log_->push_back(name_ + "-");
    // Clears the flag during the release, before the screen looks at it, so no "close field"
    // follows this widget's "-" entry.
    if (opensField) BaseScreen::willCloseKeyboard(false);
  }
  void onTouchCancelled(engine::Touch*) override { log_->push_back(name_ + "x"); }

  bool opensField = false;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

class BaseScreenTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Stands in for the closing of a real field and writes to the same log as the widgets.
    TextFieldFocus::setCloser([this] { log_.push_back("close field"); });
  }
  void TearDown() override {
    // The closer captures this fixture, so it is removed before the fixture goes away.
    TextFieldFocus::setCloser(nullptr);
    UiTest::TearDown();
  }
  // Hands over the entries and leaves the log empty, so a check sees what happened since the one
  // before it.
  std::vector<std::string> take() { return std::exchange(log_, {}); }
  size_t listeners() const { return Director::getInstance().eventDispatcher().listenerCount(); }

  std::vector<std::string> log_;
  const Vec2 inWidget_{150, 150};
  const Vec2 empty_{900, 600};
};

TEST_F(BaseScreenTest, StartsOnceItsSceneHasEnteredAndDispatchesFromItsUpdate) {
  TestScreen* screen = TestScreen::create();
  auto* scene = engine::Scene::create();
  scene->addChild(screen);
  screen->addTouchAndChild(Widget::create(&log_), 1);
  env_.manager().setScreen(screen);
  // Queued before the start: the event has to wait in the manager until the screen runs, and is
  // delivered after "start".
  env_.manager().pushEvent(7, "queued");
  Director::getInstance().replaceScene(engine::TransitionFade::create(0.25f, scene));
  // Two frames are well within the fade of 0.25 s; the 0.3 s below then take it past its end.
  frames_.step(2);
  // Still entering: no listener, no touches, no dispatch.
  EXPECT_FALSE(screen->isStarted());
  EXPECT_FALSE(screen->hasTouchListener());
  input_.tapAt(inWidget_);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(screen->take().empty());
  EXPECT_EQ(env_.manager().eventQueueSize(), 1u);

  frames_.runFor(0.3f);
  EXPECT_TRUE(screen->isStarted());
  EXPECT_TRUE(screen->hasTouchListener());
  EXPECT_TRUE(screen->isKeyboardEnabled());
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"start", "event 7 queued"}));
  EXPECT_GT(screen->updates, 0);
  EXPECT_EQ(shell_.take(),
            (std::vector<ShellCall>{{"onAction", {25}, {"TestScreen", "", ""}, {}}}));
  input_.tapAt(inWidget_);
  // The field is closed after the widget has had its release, which gives a widget the chance to
  // prevent it.
  EXPECT_EQ(take(), (std::vector<std::string>{"w+", "w-", "close field"}));

  // One item per frame.
  env_.manager().pushEvent(1, "a");
  env_.manager().pushEvent(2, "b");
  frames_.step();
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"event 1 a"}));
  frames_.step();
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"event 2 b"}));
  leaveScreen(screen);
}

TEST_F(BaseScreenTest, AfterAStopTouchesReachNoWidgetAndTheListenerGoesAFrameLater) {
  TestScreen* screen = startScreen();
  screen->addTouchAndChild(Widget::create(&log_), 1);
  // Counted while the screen is started, so the difference below is what the stop gives back.
  size_t started = listeners();
  shell_.take();
  screen->take();
  screen->onStop();
  EXPECT_EQ(shell_.take(), (std::vector<ShellCall>{{"onAction", {8}, {"", "", ""}, {}}}));
  EXPECT_FALSE(screen->isKeyboardEnabled());
  // The stop switches the keyboard off at once but leaves the touch listener for the next frame;
  // meanwhile touches must already be ignored.
  EXPECT_TRUE(screen->hasTouchListener());  // until the next frame
  input_.tapAt(inWidget_);                  // lets one frame pass between down and up
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(screen->hasTouchListener());
  EXPECT_EQ(listeners(), started - 2);  // the touch and the key listener

  // Stopped means no dispatch either.
  env_.manager().pushEvent(3, "late");
  // Three frames would deliver the event if updates still dispatched; the log holds the "stop"
  // alone.
  frames_.step(3);
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"stop"}));
  leaveScreen(screen);
}

// Destruction has to remove both listeners itself. In the stopped case the removal left for the
// next frame has not run yet, and in the other no stop has asked for it.
TEST_F(BaseScreenTest, AScreenFreedBeforeTheNextFrameTakesItsListenerAlong) {
  struct Case {
    const char* name;
    bool stopFirst;
  };
  for (const Case& c : {Case{"stopped", true}, Case{"never stopped", false}}) {
    SCOPED_TRACE(c.name);
    TestScreen* screen = startScreen();
    size_t before = listeners();
    int live = engine::Object::liveCount();
    if (c.stopFirst) screen->onStop();
    env_.manager().setScreen(nullptr);
    screen->getParent()->removeFromParent();  // nothing else holds the scene
    screen->removeFromParent();
    // The screen may still be in the pool after leaving its parent; the drain destroys it without
    // a frame passing.
    engine::AutoreleasePool::current().drain();
    EXPECT_LT(engine::Object::liveCount(), live);
    EXPECT_EQ(listeners(), before - 2);
    input_.tap(10, 10);  // nobody listens, nothing dangles
    input_.backKey();
  }
}

// The stop has left a removal for the next frame. The start must call it off, or that removal
// would take the listener from a running screen; two frames are stepped to let it show.
TEST_F(BaseScreenTest, AStartInTheFrameOfAStopKeepsTheListener) {
  TestScreen* screen = startScreen();
  screen->onStop();
  screen->onStart();
  frames_.step(2);
  EXPECT_TRUE(screen->hasTouchListener());
  screen->addTouchAndChild(Widget::create(&log_), 1);
  input_.tapAt(inWidget_);
  EXPECT_EQ(take(), (std::vector<std::string>{"w+", "w-", "close field"}));
  leaveScreen(screen);
}

TEST_F(BaseScreenTest, TheBackKeyReachesTheNewestPopupThenTheScreen) {
  TestScreen* screen = startScreen();
  screen->take();
  input_.backKey();
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"back"}));

  TestPopup* older = TestPopup::create();
  TestPopup* newer = TestPopup::create();
  older->show();
  newer->show();
  // A popup that refuses the key still uses it up: neither the older popup nor the screen hears of
  // it.
  newer->canBack = false;
  input_.backKey();  // the newest refuses: it stays, and nothing else is asked
  EXPECT_EQ(newer->log, (std::vector<std::string>{"goBack"}));
  EXPECT_TRUE(older->log.empty());
  newer->canBack = true;
  input_.backKey();
  input_.backKey();
  // The first of the two keys hid the newer popup and the second reached this one. The screen got
  // neither, since a popup was open both times.
  EXPECT_EQ(older->log, (std::vector<std::string>{"goBack", "hide"}));
  EXPECT_TRUE(screen->getPopups().empty());
  EXPECT_TRUE(screen->take().empty());
  input_.backKey();
  EXPECT_EQ(screen->take(), (std::vector<std::string>{"back"}));

  // With the screen's routing off the key does nothing.
  screen->enableTouch(false, BaseScreen::kTouchPriority);
  input_.backKey();
  EXPECT_TRUE(screen->take().empty());
  leaveScreen(screen);
}

TEST_F(BaseScreenTest, PopupsStackAboveEachOtherAndTakeTouchesFirst) {
  TestScreen* screen = startScreen();
  // Order 10 against 1 for the popup's widget below: what counts is that the popup itself lies
  // above the screen's content.
  screen->addTouchAndChild(Widget::create(&log_, "screen"), 10);
  std::vector<TestPopup*> popups;
  for (int i = 0; i < 3; ++i) {
    popups.push_back(TestPopup::create());
    popups.back()->show();
  }
  std::vector<int> orders;
  for (TestPopup* p : popups) orders.push_back(p->getLocalZOrder());
  EXPECT_EQ(orders, (std::vector<int>{1025, 1026, 1027}));
  for (TestPopup* p : popups) EXPECT_EQ(p->getOrder(), p->getLocalZOrder());

  popups[1]->hide();
  TestPopup* next = TestPopup::create();
  next->show();
  // Two popups are left, at 1025 and 1027. The next order continues above the highest; one taken
  // from the number of popups would give 1027 a second time.
  EXPECT_EQ(next->getLocalZOrder(), 1028);
  next->show();  // shown twice: attached once, in the stack once
  EXPECT_EQ(screen->getPopups().size(), 3u);
  EXPECT_EQ(screen->topPopup(), static_cast<IPopup*>(next));

  // The newest popup's widget takes the touch before the screen's own.
  next->addTouchAndChild(Widget::create(&log_, "popup"), 1);
  frames_.step();
  input_.tapAt(inWidget_);
  EXPECT_EQ(take(), (std::vector<std::string>{"popup+", "popup-", "close field"}));
  leaveScreen(screen);
}

TEST_F(BaseScreenTest, StopReleasesThePopupsHiddenSoAKeptOneShowsAgain) {
  TestScreen* first = startScreen("First");
  // The Ref keeps this popup alive after the screen lets go; the other is held by the screen and
  // the pool.
  engine::Ref<TestPopup> kept = TestPopup::create();
  TestPopup* dropped = TestPopup::create();
  kept->show();
  dropped->show();
  int live = engine::Object::liveCount();
  first->onStop();
  EXPECT_TRUE(first->getPopups().empty());
  // The stop must hide the popup and not merely detach it: one that still believed it was showing
  // could not be shown on the second screen.
  EXPECT_FALSE(kept->isShowing());
  EXPECT_EQ(kept->log, (std::vector<std::string>{"hide"}));
  engine::AutoreleasePool::current().drain();
  EXPECT_LT(engine::Object::liveCount(), live);  // the popup nobody kept is gone
  env_.manager().setScreen(nullptr);

  TestScreen* second = startScreen("Second");
  kept->show();
  EXPECT_EQ(kept->getParent(), second);
  EXPECT_EQ(second->getPopups().size(), 1u);
  leaveScreen(second);
  kept.reset();
}

TEST_F(BaseScreenTest, EmptySpaceClosesTheFieldAtTouchDownAndAnOpeningFieldStaysOpen) {
  TestScreen* screen = startScreen();
  Widget* field = Widget::create(&log_, "field");
  field->opensField = true;
  screen->addTouchAndChild(field, 1);

  input_.touchDownAt(empty_);
  // On empty space the field closes at touch down, and the release asks for it again.
  EXPECT_EQ(take(), (std::vector<std::string>{"close field"}));
  input_.touchUpAt(empty_);
  EXPECT_EQ(take(), (std::vector<std::string>{"close field"}));

  input_.tapAt(inWidget_);
  // No "close field" at either end: a touch down taken by a widget does not close, and this
  // widget's release clears the flag.
  EXPECT_EQ(take(), (std::vector<std::string>{"field+", "field-"}));
  leaveScreen(screen);
}

TEST_F(BaseScreenTest, NothingBelowAScreenHearsATouch) {
  TestScreen* screen = startScreen();
  int below = 0;
  auto* after = engine::TouchesListener::create();
  after->onTouchesBegan = [&](const std::vector<engine::Touch*>&, engine::Event*) { ++below; };
  // Priority 1 comes after the screen's own listener, so it hears a touch just when the screen
  // lets one through.
  Director::getInstance().eventDispatcher().addListenerWithFixedPriority(after, 1);
  input_.tapAt(empty_);
  EXPECT_EQ(below, 0);
  // The callback refers to the local counter, so the listener must be gone before the test
  // returns.
  Director::getInstance().eventDispatcher().removeEventListener(after);
  leaveScreen(screen);
}

TEST_F(BaseScreenTest, TheBackgroundCoversTheVisibleAreaAndIsNeverScaledDown) {
  struct Case {
    engine::Size image;
    float scale;
  };
  // The scale is the larger of 1280/width and 768/height, but at least 1. {2000, 1000} gives 0.64
  // and 0.768, so 1; {2560, 100} gives 0.5 and 7.68, so 7.68.
  const Case cases[] = {
      {{640, 384}, 2.0f},    // half the 1280x768 screen
      {{1280, 768}, 1.0f},   // exact
      {{2000, 1000}, 1.0f},  // larger: kept
      {{1280, 384}, 2.0f},   // the taller shortfall decides
      {{2560, 100}, 7.68f},  // wide and flat: covers the height
  };
  for (const Case& c : cases) {
    // The case's index makes the name unique, so no case gets a size registered by an earlier one.
    // This works because c is a reference into the array.
    std::string name = "bg" + std::to_string(&c - cases) + ".png";
    engine::ImageRegistry::getInstance().add(name, c.image);
    TestScreen* screen = TestScreen::create();
    screen->setBackground(name);
    ASSERT_NE(screen->getBackgroundSprite(), nullptr);
    EXPECT_FLOAT_EQ(screen->getBackgroundSprite()->getScale(), c.scale);
    EXPECT_EQ(screen->getBackgroundSprite()->getPosition(), Vec2(640, 384));
    EXPECT_EQ(screen->getBackgroundSprite()->getLocalZOrder(), BaseScreen::kBackgroundZ);
  }
  // Later calls change only the picture.
  engine::ImageRegistry::getInstance().add("small.png", {640, 384});
  engine::ImageRegistry::getInstance().add("other.png", {100, 100});
  TestScreen* screen = TestScreen::create();
  screen->setBackground("");
  EXPECT_EQ(screen->getBackgroundSprite(), nullptr);
  screen->setBackground("small.png");
  screen->setBackground("other.png");
  EXPECT_EQ(screen->getBackgroundSprite()->getImageName(), "other.png");
  // The scale is worked out once, for the first picture: 100x100 would need 12.8, yet the 2 of
  // small.png stays.
  EXPECT_FLOAT_EQ(screen->getBackgroundSprite()->getScale(), 2.0f);
  EXPECT_EQ(screen->getChildrenCount(), 1u);
}

TEST_F(BaseScreenTest, ADestroyedCurrentScreenIsNoLongerTheCoresScreen) {
  TestScreen* screen = startScreen();
  screen->onStop();
  screen->getParent()->removeFromParent();
  screen->removeFromParent();
  engine::AutoreleasePool::current().drain();
  // The core must not be left with a pointer to the freed screen: the event pushed next would be
  // dispatched to it in the following frame.
  EXPECT_EQ(env_.manager().getScreen(), nullptr);
  env_.manager().pushEvent(1, "nobody");
  frames_.step();
}

}  // namespace

TEST_F(BaseScreenTest, AScreenShownOverAnotherKeepsTheOthersListenerAndSkipsItsOwnStart) {
  TestScreen* below = startScreen("below");
  const size_t listening = listeners();
  // Held by a Ref, because the test still asks the screen about its state after hide() has taken
  // it off the other.
  engine::Ref<TestScreen> over = TestScreen::create("over");
  over->show();
  EXPECT_TRUE(over->isShownAsPopup());
  EXPECT_EQ(below->topPopup(), over.get());
  frames_.step(2);
  // Two frames are enough for a screen with its own scene to start. Shown as a popup it relies on
  // the screen below, so it adds no listener.
  EXPECT_FALSE(over->isStarted());
  EXPECT_EQ(listeners(), listening);
  // It takes the touches above the screen below, as a popup does.
  below->take();
  input_.tap(empty_.x, empty_.y);
  EXPECT_TRUE(below->take().empty());
  over->hide();
  frames_.step(5);
  EXPECT_FALSE(over->isShownAsPopup());
  EXPECT_TRUE(below->getPopups().empty());
  over.reset();
  leaveScreen(below);
}

TEST_F(BaseScreenTest, PauseClosesTheFieldExceptOnAScreenShownOverAnother) {
  TestScreen* below = startScreen("below");
  engine::Ref<TestScreen> over = TestScreen::create("over");
  over->show();
  frames_.step();
  const size_t listening = listeners();
  // Empties the log, so that a closing caused by the calls below would stand out.
  take();
  over->onPause();
  over->onStop();
  frames_.step(2);
  EXPECT_TRUE(take().empty()) << "a screen shown as a popup skips its pause and stop";
  EXPECT_TRUE(over->isShowing());
  EXPECT_EQ(below->topPopup(), over.get());
  EXPECT_EQ(listeners(), listening);

  // The screen below is a normal one even with another shown over it, so its pause does close the
  // field.
  below->onPause();
  EXPECT_EQ(take(), std::vector<std::string>{"close field"});
  over->hide();
  frames_.step(2);
  over.reset();
  leaveScreen(below);
}
