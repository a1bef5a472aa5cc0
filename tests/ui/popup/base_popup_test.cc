#include "ui/popup/base_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tracker/smart_tracker.h"
#include "engine/base/director.h"
#include "engine/network/http_client.h"
#include "tests/support/local_http_server.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/ui_env.h"
#include "ui/screen/text_field_focus.h"

VEXMORA_REGISTER_UI(kPopup, BasePopup, [] { return BasePopup::create(); });

namespace {

using engine::Rect;
using engine::Vec2;
using uitest::TestScreen;

// A widget that takes touches in its box and logs "<name>+", "<name>-" and "<name>x".
class Probe : public engine::Node, public ITouchable {
 public:
  static Probe* create(std::vector<std::string>* log, std::string name, Rect box) {
    auto* probe = engine::createAutoreleased<Probe>();
    probe->log_ = log;
    probe->name_ = std::move(name);
    probe->setPosition(box.origin);
    probe->setContentSize(box.size);
    return probe;
  }
  bool onTouchBegan(engine::Touch* touch) override {
    if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()))) {
      return false;
    }
    log_->push_back(name_ + "+");
    return true;
  }
  void onTouchMoved(engine::Touch*) override {}
  void onTouchEnded(engine::Touch*) override { log_->push_back(name_ + "-"); }
  void onTouchCancelled(engine::Touch*) override { log_->push_back(name_ + "x"); }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// A dialog whose own area is a box in world space; logs its hooks.
class BoxPopup : public BasePopup {
 public:
  static BoxPopup* create(std::vector<std::string>* log, std::string name = "p") {
    auto* popup = engine::createAutoreleased<BoxPopup>();
    popup->log_ = log;
    popup->name_ = std::move(name);
    return popup;
  }
  bool contain(engine::Touch* touch) override { return area.containsPoint(touch->getLocation()); }
  void preShow() override { log_->push_back(name_ + " preShow"); }
  void preHide() override { log_->push_back(name_ + " preHide"); }
  void onShow() override { log_->push_back(name_ + " onShow"); }

  Rect area{400, 200, 480, 368};

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

class BasePopupTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    TextFieldFocus::setCloser([this] { ++fieldCloses_; });
    screen_ = startScreen();
    screen_->take();
    // The whole screen is a widget: any touch that gets past a popup reaches it.
    screen_->addTouchAndChild(Probe::create(&log_, "below", Rect(0, 0, 1280, 768)), 10);
    frames_.step();
  }
  void TearDown() override {
    leaveScreen(screen_);
    TextFieldFocus::setCloser(nullptr);
    UiTest::TearDown();
  }
  std::vector<std::string> take() { return std::exchange(log_, {}); }
  // Frames of the popup's hide delay, and one more.
  void passHideDelay(const BasePopup& popup) { frames_.runFor(popup.getHideDelay() + 0.02f); }

  TestScreen* screen_ = nullptr;
  std::vector<std::string> log_;
  int fieldCloses_ = 0;
  const Vec2 inside_{640, 384};
  const Vec2 outside_{100, 100};
};

TEST_F(BasePopupTest, PopupsStackByOrderAndAShownOneIsAttachedOnce) {
  std::vector<BoxPopup*> popups;
  for (int i = 0; i < 3; ++i) {
    popups.push_back(BoxPopup::create(&log_));
    popups.back()->show();
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(popups[i]->getLocalZOrder(), 1025 + i);
    EXPECT_EQ(popups[i]->getOrder(), 1025 + i);
    EXPECT_EQ(popups[i]->getParent(), screen_);
    EXPECT_TRUE(popups[i]->isShowing());
    EXPECT_TRUE(popups[i]->isShownAsPopup());
  }
  popups[1]->hide();
  BoxPopup* next = BoxPopup::create(&log_);
  next->show();
  EXPECT_EQ(next->getLocalZOrder(), 1028);

  take();
  next->show();
  EXPECT_TRUE(take().empty());  // no second preShow
  EXPECT_EQ(screen_->getPopups().size(), 3u);
  EXPECT_EQ(screen_->topPopup(), static_cast<IPopup*>(next));
  int attached = 0;
  for (engine::Node* child : screen_->getChildren()) attached += child == next;
  EXPECT_EQ(attached, 1);
}

TEST_F(BasePopupTest, ModalPopupSwallowsEveryTouchMeantForTheScreenBelow) {
  BoxPopup* popup = BoxPopup::create(&log_);
  popup->setCanDismiss(false);
  popup->show();
  frames_.step();
  take();
  input_.tapAt(inside_);
  input_.tapAt(outside_);
  input_.touchDownAt(outside_);
  input_.touchMoveTo(inside_);
  input_.touchUpAt(inside_);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(popup->isShowing());

  // The popup's own widgets take touches first.
  popup->addTouchAndChild(Probe::create(&log_, "button", Rect(600, 350, 80, 60)), 1);
  frames_.step();
  input_.tapAt(inside_);
  EXPECT_EQ(take(), (std::vector<std::string>{"button+", "button-"}));

  // Disabled routing still blocks everything below, and reaches no widget of its own.
  popup->enableTouch(false, 0);
  input_.tapAt(inside_);
  input_.tapAt(outside_);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(popup->isShowing());

  // Gone: the screen's widget hears again.
  popup->hide();
  take();
  input_.tapAt(outside_);
  EXPECT_EQ(take(), (std::vector<std::string>{"below+", "below-"}));
}

TEST_F(BasePopupTest, OutsideTapDismissesOnlyADismissiblePopup) {
  struct Case {
    const char* name;
    bool canDismiss;
    Vec2 down, up;
    bool closes;
  } cases[] = {
      {"tap outside", true, outside_, outside_, true},
      {"tap outside, not dismissible", false, outside_, outside_, false},
      {"down outside, up inside", true, outside_, inside_, false},
      {"down inside, up outside", true, inside_, outside_, false},
      {"tap inside", true, inside_, inside_, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<BoxPopup> popup = BoxPopup::create(&log_);
    popup->setCanDismiss(c.canDismiss);
    popup->show();
    frames_.step();
    take();
    input_.touchDownAt(c.down);
    input_.touchMoveTo(c.up);
    EXPECT_TRUE(popup->isShowing());  // never at touch-down
    input_.touchUpAt(c.up);
    EXPECT_EQ(popup->isShowing(), !c.closes);
    std::vector<std::string> expected;
    if (c.closes) expected.push_back("p preHide");
    EXPECT_EQ(take(), expected);  // and nothing below heard the touch
    popup->hide();
    passHideDelay(*popup);
  }
}

TEST_F(BasePopupTest, BackKeyClosesTheNewestPopupThenReachesTheScreen) {
  BoxPopup* older = BoxPopup::create(&log_, "older");
  BoxPopup* newer = BoxPopup::create(&log_, "newer");
  older->show();
  newer->show();
  newer->setCanBack(false);
  frames_.step();
  take();

  input_.backKey();  // the newest refuses, and the key goes no further
  EXPECT_TRUE(newer->isShowing());
  EXPECT_TRUE(older->isShowing());
  EXPECT_TRUE(screen_->take().empty());

  newer->setCanBack(true);
  input_.backKey();
  EXPECT_FALSE(newer->isShowing());
  EXPECT_TRUE(older->isShowing());
  input_.backKey();
  EXPECT_FALSE(older->isShowing());
  EXPECT_EQ(take(), (std::vector<std::string>{"newer preHide", "older preHide"}));
  EXPECT_TRUE(screen_->take().empty());

  input_.backKey();
  EXPECT_EQ(screen_->take(), (std::vector<std::string>{"back"}));
}

TEST_F(BasePopupTest, BackPressedClosesEvenAPopupThatRefusesTheBackKey) {
  BoxPopup* popup = BoxPopup::create(&log_);
  popup->setCanBack(false);
  popup->show();
  popup->goBack();
  EXPECT_TRUE(popup->isShowing());
  EXPECT_TRUE(popup->backPressed(false));
  EXPECT_FALSE(popup->isShowing());
}

TEST_F(BasePopupTest, ShowRunsOnShowNextFrameAndHideRemovesAfterTheDelay) {
  engine::Ref<BoxPopup> popup = BoxPopup::create(&log_);
  int closes = fieldCloses_;
  popup->show();
  EXPECT_EQ(take(), (std::vector<std::string>{"p preShow"}));
  EXPECT_EQ(fieldCloses_, closes + 1);  // showing closes the open text field
  frames_.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"p onShow"}));
  frames_.step(3);
  EXPECT_TRUE(take().empty());

  closes = fieldCloses_;
  popup->hide();
  EXPECT_EQ(take(), (std::vector<std::string>{"p preHide"}));
  EXPECT_EQ(fieldCloses_, closes + 1);
  // Out of the stack and of touch routing at once, still drawn during the delay.
  EXPECT_TRUE(screen_->getPopups().empty());
  EXPECT_FALSE(screen_->isRegistered(popup.get()));
  EXPECT_EQ(popup->getParent(), screen_);
  EXPECT_TRUE(popup->isShownAsPopup());
  input_.tapAt(inside_);
  EXPECT_EQ(take(), (std::vector<std::string>{"below+", "below-"}));

  // Still there until the delay has passed (the tap took one frame), gone right after.
  frames_.runFor(popup->getHideDelay() - 2 * frames_.dt());
  EXPECT_EQ(popup->getParent(), screen_);
  frames_.runFor(2 * frames_.dt());
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_FALSE(popup->isShownAsPopup());

  // Hidden before its next frame: onShow never runs.
  popup->show();
  popup->hide();
  passHideDelay(*popup);
  EXPECT_EQ(take(), (std::vector<std::string>{"p preShow", "p preHide"}));
  popup->hide();  // not showing: nothing
  EXPECT_TRUE(take().empty());
}

TEST_F(BasePopupTest, ShowingAgainDuringTheHideDelayCancelsTheRemoval) {
  engine::Ref<BoxPopup> popup = BoxPopup::create(&log_);
  popup->show();
  popup->hide();
  frames_.step();
  popup->show();
  passHideDelay(*popup);
  EXPECT_EQ(popup->getParent(), screen_);
  EXPECT_TRUE(popup->isShowing());
  EXPECT_EQ(screen_->getPopups().size(), 1u);
  EXPECT_TRUE(screen_->isRegistered(popup.get()));
  EXPECT_EQ(popup->getLocalZOrder(), 1025);
}

// Nobody but its parent holds the popup when it is shown (while it hides on the screen, or
// attached elsewhere); showing detaches it from that parent before it joins the screen.
TEST_F(BasePopupTest, PopupHeldOnlyByItsParentSurvivesBeingShown) {
  BoxPopup* popup = BoxPopup::create(&log_);
  popup->show();
  engine::AutoreleasePool::current().drain();
  popup->hide();
  engine::AutoreleasePool::current().drain();
  // The screen's child list and the pending removal only.
  ASSERT_EQ(popup->referenceCount(), 2);
  popup->show();
  EXPECT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->getParent(), screen_);
  input_.tapAt(outside_);  // dismissible: the outside tap closes it again
  EXPECT_FALSE(popup->isShowing());

  // Held only by another parent, with nothing pending: leaving that parent drops its last
  // reference in the middle of show.
  passHideDelay(*popup);
  auto* holder = engine::Node::create();
  screen_->addChild(holder);
  BoxPopup* loose = BoxPopup::create(&log_, "loose");
  holder->addChild(loose);
  engine::AutoreleasePool::current().drain();
  ASSERT_EQ(loose->referenceCount(), 1);
  loose->show();
  EXPECT_EQ(loose->getParent(), screen_);
  EXPECT_TRUE(loose->isShowing());
  popup = loose;

  // The removal at the end of the delay frees it from inside its own action.
  input_.tapAt(outside_);
  int live = engine::Object::liveCount();
  passHideDelay(*popup);
  engine::AutoreleasePool::current().drain();
  EXPECT_LT(engine::Object::liveCount(), live);
  EXPECT_TRUE(screen_->getPopups().empty());
}

TEST_F(BasePopupTest, StopHidesThePopupsSoAReusedOneShowsOnTheNextScreen) {
  engine::Ref<BoxPopup> kept = BoxPopup::create(&log_, "kept");
  BoxPopup* dropped = BoxPopup::create(&log_, "dropped");
  kept->show();
  dropped->show();
  frames_.step();
  take();
  leaveScreen(screen_);
  EXPECT_FALSE(kept->isShowing());
  EXPECT_FALSE(kept->isShownAsPopup());
  EXPECT_EQ(kept->getParent(), nullptr);  // gone from the old screen at once, not left drawn
  EXPECT_EQ(take(), (std::vector<std::string>{"dropped preHide", "kept preHide"}));

  screen_ = startScreen("Second");
  kept->show();
  frames_.step();
  EXPECT_TRUE(kept->isShowing());
  EXPECT_EQ(kept->getParent(), screen_);
  EXPECT_EQ(screen_->topPopup(), static_cast<IPopup*>(kept.get()));
  EXPECT_EQ(take(), (std::vector<std::string>{"kept preShow", "kept onShow"}));
  input_.tapAt(inside_);  // and it is modal there
  EXPECT_TRUE(take().empty());
}

TEST_F(BasePopupTest, WithoutAScreenThatShowsPopupsShowDoesNothing) {
  env_.manager().setScreen(nullptr);
  BoxPopup* popup = BoxPopup::create(&log_);
  popup->show();
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(popup->getParent(), nullptr);
  env_.manager().setScreen(screen_);

  // The current screen cannot be its own popup: it stays in its scene, out of its own stack.
  engine::Node* scene = screen_->getParent();
  screen_->show();
  EXPECT_FALSE(screen_->isShowing());
  EXPECT_FALSE(screen_->isShownAsPopup());
  EXPECT_EQ(screen_->getParent(), scene);
  EXPECT_TRUE(screen_->getPopups().empty());

  // Attached to something that is not a screen: hide only marks it hidden.
  auto* holder = engine::Node::create();
  screen_->addChild(holder);
  popup->show();
  holder->addChild(popup);
  popup->hide();
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(popup->getParent(), holder);
}

TEST_F(BasePopupTest, ShowingReportsThePopupClassToTheUsageTracker) {
  test::TempDir root;
  test::LocalHttpServer server(root.path());
  ASSERT_TRUE(server.running()) << server.error();
  SmartTracker& tracker = SmartTracker::getInstance();
  tracker.setLink(server.url("track"));
  tracker.setActived(true);
  BoxPopup* popup = BoxPopup::create(&log_);
  popup->show();
  popup->show();  // showing already: no second report
  std::string body;
  ASSERT_TRUE(test::stepUntil(frames_, [&] {
    for (const auto& request : server.requests()) {
      if (request.method == "POST") body = request.body;
    }
    return !body.empty() && !tracker.sending();
  }));
  EXPECT_TRUE(body.ends_with("]ShowPopup: (anonymous namespace)::BoxPopup")) << body;
  EXPECT_EQ(body.find('\n'), std::string::npos) << body;
  tracker.setActived(false);
  engine::HttpClient::destroyInstance();
}

TEST(PopupTypeName, NamesTheClass) {
  std::vector<std::string> log;
  engine::Ref<BoxPopup> popup = BoxPopup::create(&log);
  EXPECT_EQ(popupTypeName(*popup), "(anonymous namespace)::BoxPopup");
  engine::Ref<BasePopup> plain = BasePopup::create();
  EXPECT_EQ(popupTypeName(*plain), "BasePopup");
}

}  // namespace
