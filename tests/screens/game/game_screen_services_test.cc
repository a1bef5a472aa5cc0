// The waiting layer's time, the server notice and the login session's view of the current
// screen.
#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "core/net/net_event_code.h"
#include "core/text/pop_toast.h"
#include "engine/base/director.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/label.h"
#include "screens/game/screen_session_view.h"
#include "tests/screens/game/screen_env.h"
#include "ui/widgets/toast.h"

namespace screentest {
namespace {

// A waiting layer that runs out ends in a ConnectionLost event, which travels the usual chain: the
// screen first, then the shared handlers.
TEST_F(ScreenTest, WaitingRunsOutAndClearsTheQueueAndANoticeHidesIt) {
  ProbeScreen* screen = presentScreen("S");
  // Drops the lines logged while presenting, so the comparison below holds only what the timeout
  // caused.
  take();
  screen->showWaiting(1);
  frames_.runFor(0.5f);
  EXPECT_TRUE(screen->isWaiting());
  // 0.5 + 0.6 = 1.1 seconds, just past the one second asked for.
  frames_.runFor(0.6f);
  EXPECT_FALSE(screen->isWaiting());
  // The loss arrives as an event through the dispatcher, so it gets two more frames to reach the
  // screen.
  frames_.step(2);
  EXPECT_EQ(take(),
            (std::vector<std::string>{
                "S event " + std::to_string(static_cast<int>(NetEventCode::ConnectionLost)),
                "global event " + std::to_string(static_cast<int>(NetEventCode::ConnectionLost))}));

  screen->showWaiting();
  engine::Ref<Packet> notice(createPacket(0, GameScreen::kNoticeFrame));
  notice->add("message", "maintenance");
  // The notice hides the layer within this call; no frame is run in between.
  screen->routePacket(notice.get());
  EXPECT_FALSE(screen->isWaiting());
}

TEST_F(ScreenTest, ANoticeOnTheStartScreenStopsTheNetworkAndDropsWhatItQueued) {
  // No login session: the screen stops the connection itself.
  test::FakeConnection connection;
  // The manager keeps a plain pointer to this local, so it is set back to nullptr before the test
  // returns.
  env_.manager().setMainConnection(&connection);
  engine::Ref<Packet> notice(createPacket(0, GameScreen::kNoticeFrame));
  notice->add("message", "maintenance");
  // The home screen is the counter-case: the same notice must leave its queue, connection and
  // watchdog alone.
  for (const char* name : {"HomeScreen", "StartScreen"}) {
    SCOPED_TRACE(name);
    ProbeScreen* screen = presentScreen(name);
    // No frame runs before the notice is routed, so the packet is still queued when the notice
    // arrives.
    env_.manager().pushPacket(new Packet(34));
    env_.manager().startChecking();
    // The counter runs on over both passes, so it is compared with its value just before the
    // notice.
    const int stops = connection.stops.load();
    screen->routePacket(notice.get());
    const bool start = std::string(name) == "StartScreen";
    EXPECT_EQ(env_.manager().packetQueueSize(), start ? 0u : 1u);
    // The stop and the watchdog are checked in both directions: they must change on the start
    // screen and must not on the home screen. A negative watchdog handle means it is not armed.
    EXPECT_EQ(connection.stops.load() > stops, start);
    // A connect watchdog left armed would report a lost connection later.
    EXPECT_EQ(env_.manager().getConnectWatchdog() < 0, start);
    // The home pass leaves an armed watchdog and a queued packet. Both are removed so that the
    // next pass starts from nothing.
    env_.manager().stopChecking();
    env_.manager().clearQueue(false);
  }
  EXPECT_EQ(env_.manager().eventQueueSize(), 0u) << "no connection event for it";
  env_.manager().setMainConnection(nullptr);
}

TEST_F(ScreenTest, SessionViewReachesTheCurrentScreenEvenBeforeItIsOnStage) {
  ScreenSessionView view;
  // With no current screen the name is empty and a toast request is simply dropped.
  EXPECT_EQ(view.currentScreen(), "");
  view.popToast("nobody to show it", 3);  // no screen: nothing happens

  ProbeScreen* a = presentScreen("A");
  ProbeScreen* b = ProbeScreen::create("B", &log_);
  // The switch makes B current at once, though its scene comes later. The view must therefore
  // already address B and not A.
  a->startTransition(b, GameScreen::TransType::Fade, nullptr, false);
  EXPECT_EQ(view.currentScreen(), "B");
  view.popToast("welcome back", 3);
  view.showWaiting(5);
  EXPECT_EQ(b->getToast(), nullptr) << "kept until the switch";
  // The 0.06 second delay and the 0.25 second transition add up to 0.31, so by 0.5 the kept
  // requests have run.
  frames_.runFor(0.5f);
  ASSERT_NE(b->getToast(), nullptr);
  EXPECT_EQ(b->getToast()->getLabel()->getString(), "welcome back");
  EXPECT_TRUE(b->isWaiting());
  view.hideWaiting();
  EXPECT_FALSE(b->isWaiting());
}

// The free function looks up the screen when it is called, so the same call does nothing at first
// and works once a screen is presented.
TEST_F(ScreenTest, TheFreePopToastShowsThroughTheCurrentScreen) {
  ::popToast("nobody to show it", 3);  // no screen: nothing happens
  ProbeScreen* screen = presentScreen("S");
  ::popToast("abc", 3);  // three bytes: not shown, as the screen's own rule says
  EXPECT_EQ(screen->getToast(), nullptr);
  ::popToast("saved", 2);
  ASSERT_NE(screen->getToast(), nullptr);
  EXPECT_EQ(screen->getToast()->getLabel()->getString(), "saved");
}

TEST_F(ScreenTest, MoneyLabelsRiseFadeAndGo) {
  ProbeScreen* screen = presentScreen("S");
  // Taken before the anchor and the labels exist, so coming back to this number shows that none of
  // them is left alive.
  const int before = engine::Object::liveCount();
  screen->showMoneyAt(0, engine::Vec2(5, 5), nullptr);
  EXPECT_EQ(screen->moneyInFlight(), 0u) << "nothing for 0";

  engine::Node* anchor = engine::Node::create();
  anchor->setContentSize(engine::Size(40, 20));
  anchor->setPosition(engine::Vec2(100, 200));
  screen->addChild(anchor);
  // The label starts at the anchor's centre plus the offset: x = 100 + 40/2 + 0 = 120, y = 200 +
  // 20/2 + 10 = 220. Without an anchor the offset is itself the position.
  screen->showMoneyAt(500, engine::Vec2(0, 10), anchor);
  screen->showMoneyAt(-20, engine::Vec2(30, 40), nullptr);
  ASSERT_EQ(screen->moneyInFlight(), 2u);
  std::vector<engine::Node*> labels;
  for (engine::Node* child : screen->getChildren()) {
    // The anchor is a child of the screen too, so the labels are picked out by their z order. They
    // come in the order they were added.
    if (child->getLocalZOrder() == GameScreen::kMoneyZ) labels.push_back(child);
  }
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(120, 220)) << "the node's centre plus offset";
  EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(30, 40));
  frames_.runFor(1.0f);
  EXPECT_NEAR(labels[1]->getPosition().y, 40 + entry::scalef(GameScreen::kMoneyRise), 0.5f);
  // 1.4 seconds in total: the rise is complete after the first second, and by now the label has
  // faded and been removed.
  frames_.runFor(0.4f);
  EXPECT_EQ(screen->moneyInFlight(), 0u) << "gone after rising and fading";
  // The anchor was counted as well, so it has to go before the counts can match; the frame lets
  // released objects be freed.
  anchor->removeFromParent();
  frames_.step(1);
  EXPECT_EQ(engine::Object::liveCount(), before);

  screen->showMoneyAt(7, engine::Vec2(), nullptr);
  // Drops a label in mid-flight: the list is empty at once, the objects are gone one frame later.
  screen->clearMoney();
  EXPECT_EQ(screen->moneyInFlight(), 0u);
  frames_.step(1);
  EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(ScreenTest, BackButtonIsBuiltOnceAtTheTopLeft) {
  ProbeScreen* screen = presentScreen("S");
  const float height = engine::Director::getInstance().getVisibleSize().height;
  screen->addBackButton(20);
  engine::Node* button = screen->getBackButton();
  ASSERT_NE(button, nullptr);
  // The y axis points up, so a distance from the top is subtracted from the height. Anchor (0, 1)
  // puts the button's top left corner on that point.
  EXPECT_EQ(button->getPosition(), engine::Vec2(20, height - 20)) << "y -1 means y = x";
  EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(button->getLocalZOrder(), GameScreen::kBackButtonZ);
  EXPECT_EQ(dynamic_cast<ITouchable*>(button)->getCode(), GameScreen::kBackButtonCode);
  // The second call moves the existing button and does not build another: x becomes 15 and y
  // height - 30.
  screen->addBackButton(15, 30);
  EXPECT_EQ(screen->getBackButton(), button);
  EXPECT_EQ(button->getPosition(), engine::Vec2(15, height - 30));
}

TEST_F(ScreenTest, AScreenThatBuildsNothingShowsItsName) {
  ProbeScreen* screen = ProbeScreen::create("Empty", &log_);
  // Without init: no background either.
  screen->setLoaded(true);
  GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  std::vector<std::string> texts;
  int blackLayers = 0;
  for (engine::Node* child : screen->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    if (auto* layer = dynamic_cast<engine::ColorLayer*>(child)) {
      // The comparison adds 1 for an opaque black layer and 0 for another, so other colour layers
      // do not disturb the count.
      blackLayers += layer->getColor() == engine::Color3::black() && layer->getOpacity() == 255;
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Empty", "<Press Esc to Exit>"}));
  EXPECT_EQ(blackLayers, 1) << "over a black ground";
}

}  // namespace
}  // namespace screentest
