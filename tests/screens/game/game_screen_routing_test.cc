// Which part of a screen takes each packet and event: popups newest first, then the screen,
// then the shared handlers, the first taker ending the chain; and the frame types handled
// before the chain.
#include <string>
#include <vector>

#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "tests/screens/game/screen_env.h"
#include "tests/support/engine_reset.h"
#include "ui/dialog/message_popup.h"
#include "ui/widgets/toast.h"

namespace screentest {
namespace {

// Names the one part of the chain that will take id 7 in a case; kNobody lets it run through to
// the end.
enum class Taker { kNobody, kNewPopup, kOldPopup, kScreen, kGlobal };

// expected lists the log lines in order. A part logs what it is offered even when it refuses, so
// the list ends with the taker.
struct RouteCase {
  const char* name;
  Taker taker;
  std::vector<std::string> expected;
};

// "nobody" and "shared" log the same four lines, because the shared handlers come last either way.
// Only the returned bool tells the two apart.
const std::vector<RouteCase> kPacketCases = {
    {"nobody", Taker::kNobody, {"new packet 7", "old packet 7", "S packet 7", "global packet 7"}},
    {"newest popup", Taker::kNewPopup, {"new packet 7"}},
    {"older popup", Taker::kOldPopup, {"new packet 7", "old packet 7"}},
    {"screen", Taker::kScreen, {"new packet 7", "old packet 7", "S packet 7"}},
    {"shared", Taker::kGlobal, {"new packet 7", "old packet 7", "S packet 7", "global packet 7"}},
};

class RoutingTest : public ScreenTest {
 protected:
  // The screen "S" with two popups open, "old" shown before "new"; the taker takes id 7.
  void build(Taker taker) {
    screen_ = presentScreen("S");
    older_ = ProbePopup::create("old", &log_);
    newer_ = ProbePopup::create("new", &log_);
    older_->show();
    newer_->show();
    // Lets a frame pass with both popups open before the taker is chosen; the take() at the end
    // then empties the log, so a test sees nothing but its own routing.
    frames_.step();
    if (taker == Taker::kNewPopup) newer_->takes = {7};
    if (taker == Taker::kOldPopup) older_->takes = {7};
    if (taker == Taker::kScreen) screen_->takes = {7};
    if (taker == Taker::kGlobal) screen_->globalTakes = {7};
    take();
  }

  ProbeScreen* screen_ = nullptr;
  ProbePopup* older_ = nullptr;
  ProbePopup* newer_ = nullptr;
};

TEST_F(RoutingTest, PacketsGoThroughPopupsNewestFirstThenScreenThenShared) {
  for (const RouteCase& c : kPacketCases) {
    SCOPED_TRACE(c.name);
    build(c.taker);
    engine::Ref<Packet> packet(createPacket(7, 0));
    EXPECT_EQ(screen_->routePacket(packet.get()), c.taker != Taker::kNobody);
    EXPECT_EQ(take(), c.expected);
    // Each case starts from a fresh engine. build() then sets the screen and popup pointers again,
    // and they must not be used before that.
    test::resetEngine();
  }
}

TEST_F(RoutingTest, EventsTakeTheSamePath) {
  for (const RouteCase& c : kPacketCases) {
    SCOPED_TRACE(c.name);
    build(c.taker);
    std::vector<std::string> expected;
    for (std::string line : c.expected) {
      // Turns "S packet 7" into "S event 7". A line without the word "packet" would make replace()
      // throw, since find() would return npos.
      line.replace(line.find("packet"), 6, "event");
      expected.push_back(line);
    }
    engine::Ref<LocalEvent> event(new LocalEvent(7, "text"));
    // The new event carries its creator's reference and the Ref has added another. Dropping the
    // first leaves the Ref as sole owner.
    event->release();
    EXPECT_EQ(screen_->routeEvent(event.get()), c.taker != Taker::kNobody);
    EXPECT_EQ(take(), expected);
    test::resetEngine();
  }
}

TEST_F(RoutingTest, TheDispatcherReachesTheChainAndTheLatencyMonitorSeesEveryPacket) {
  build(Taker::kScreen);
  env_.manager().pushPacket(new Packet(7));
  // The taker accepts only 7, so event 9 is refused at each stop and travels on to the shared
  // handlers, while packet 7 stops at the screen.
  env_.manager().pushEvent(9, "x");
  frames_.step(3);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"new packet 7", "old packet 7", "S packet 7", "new event 9",
                                      "old event 9", "S event 9", "global event 9"}));
  // Counts the packet and not the event, although both went through the dispatcher.
  EXPECT_EQ(latency_.packets.load(), 1);
}

TEST_F(RoutingTest, FrameTypesOneToThreeNeverReachTheChain) {
  // With no taker set, a frame that did enter the chain would log four lines, so the empty log
  // below is conclusive.
  build(Taker::kNobody);
  engine::Ref<Packet> notice(createPacket(0, GameScreen::kNoticeFrame));
  notice->add("message", "server going down");
  engine::Ref<Packet> key(createPacket(0, GameScreen::kKeyFrame));
  // Carries an ordinary id, 56, yet the frame type decides: it is handled in front of the chain
  // all the same.
  engine::Ref<Packet> resource(createPacket(56, GameScreen::kResourceFrame));
  resource->add("reskey", "nobody-waits");
  for (Packet* packet : {notice.get(), key.get(), resource.get()}) {
    // The result is true although no part of the chain took the packet; the screen itself has
    // dealt with it.
    EXPECT_TRUE(screen_->routePacket(packet));
  }
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(latency_.packets.load(), 3);
  ASSERT_NE(screen_->getToast(), nullptr);
  EXPECT_EQ(screen_->getToast()->getLabel()->getString(), "server going down");
}

TEST_F(ScreenTest, ToastsAndMessagesOfThreeBytesOrFewerAreNotShown) {
  ProbeScreen* screen = presentScreen("S");
  // The limit counts bytes: "OK!" has three and is dropped, "four" has four and is shown. Neither
  // the toast nor the message popup is even built for a dropped text.
  screen->popToast("OK!", 3);
  screen->popMessage("abc", 3);
  EXPECT_EQ(screen->getToast(), nullptr);
  EXPECT_EQ(screen->getMessagePopup(), nullptr);
  screen->popToast("four", 3);
  ASSERT_NE(screen->getToast(), nullptr);
  EXPECT_EQ(screen->getToast()->getLabel()->getString(), "four");
  // 1.5 is above one second, so the popup closes by itself and is gone after 1.6 seconds.
  screen->popMessage("five!", 1.5f);
  MessagePopup* message = screen->getMessagePopup();
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->isShowing());
  EXPECT_EQ(screen->topPopup(), message) << "a popup of the screen's stack";
  EXPECT_EQ(message->getMessageLabel()->getString(), "five!");
  frames_.runFor(1.6f);
  EXPECT_FALSE(message->isShowing());
  // One second or less stays until closed; the same popup is used again.
  screen->popMessage("stays", 1);
  EXPECT_EQ(screen->getMessagePopup(), message);
  frames_.runFor(2);
  EXPECT_TRUE(message->isShowing());
  EXPECT_EQ(message->getMessageLabel()->getString(), "stays");
  // The message is on top of the stack, so the back key goes to it and not to the screen.
  screen->backPressed(false);
  EXPECT_FALSE(message->isShowing()) << "the back key closes it";
}

}  // namespace
}  // namespace screentest
