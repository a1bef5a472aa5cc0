/*
 * Exercises the manager's frame loop: packets and events are queued from several sources and
 * handed to the current screen one item per frame, packets first. Two kinds of delay, a connection
 * watchdog and the latency monitor share the same frame time, so the tests count frames exactly to
 * show which of them advance and which stand still. Fakes for the connection, latency monitor and
 * cache record the calls made to them, and a recording screen turns what it receives into strings.
 * Connection start, stop and failure also decide which queued items survive.
 */
#include "core/manager/super_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"

namespace {

using Calls = std::vector<std::string>;

// Frames of 1/8 s keep every sum of frame times exact.
constexpr float kDt = 0.125f;

// Connects one manager to the recording fakes and the screen. Tests queue work, step frames of
// 0.125 s and read the screen's calls; take returns them and empties the record, so each
// expectation covers only the frames since the last one.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    manager().setMainConnection(&connection);
    manager().setLatencyMonitor(&latency);
    manager().setCacheIndex(&cache);
    screen.attach(manager());
  }

  SuperManager& manager() { return env.manager(); }
  // The manager takes over the reference made by new, so the tests never release a packet they
  // have pushed. The delay is in milliseconds.
  void pushPacket(int name, int delayMs = 0) {
    auto* packet = new Packet(name);
    packet->setDelay(delayMs);
    manager().pushPacket(packet);
  }

  test::ManagerEnv env;
  test::FakeConnection connection;
  test::FakeLatency latency;
  test::FakeCache cache;
  test::RecordingScreen screen;
  test::FrameDriver frames{kDt};
};

TEST_F(Dispatch, EmptyQueuesOnlyAdvanceClockWatchdogAndLatency) {
  manager().startChecking();
  // Four frames are 0.5 s: the clock goes from 1000 to 1000.5 and the watchdog from 10 to 9.5.
  frames.step(4);
  EXPECT_DOUBLE_EQ(SuperManager::currentTime(), 1000.5);
  EXPECT_FLOAT_EQ(manager().getConnectWatchdog(), 9.5f);
  EXPECT_EQ(latency.updates, 4);
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(Dispatch, OneItemPerFramePacketsBeforeEvents) {
  manager().pushEvent(1, "first");
  pushPacket(10);
  manager().pushEvent(2, "second");
  pushPacket(11);
  // Both packets come out first although an event was queued before either; within each queue the
  // order of arrival holds.
  const Calls expected[] = {
      {"packet 10"}, {"packet 11"}, {"event 1 first"}, {"event 2 second"}, {},
  };
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(Dispatch, APacketDelayHoldsBothQueuesFromWhenItReachesTheHead) {
  pushPacket(1);
  pushPacket(2, 500);
  manager().pushEvent(7, "");
  const Calls expected[] = {
      {"packet 1"},  // packet 2 waits from the next frame on: 0.5 s = 4 frames
      {},           {}, {}, {"packet 2"}, {"event 7 "}, {},
  };
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(Dispatch, AServerDelayOfDaysHoldsTheQueuesForAMinuteAtMost) {
  pushPacket(1, INT_MAX);
  manager().pushEvent(2, "");
  // The delay is cut to 60 s. It runs out during frame 480, and the packet is delivered in that
  // same frame, so 479 frames must stay silent.
  frames.step(479);  // 60 s is 480 frames
  EXPECT_TRUE(screen.calls.empty());
  const Calls expected[] = {{"packet 1"}, {"event 2 "}};
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(Dispatch, ThePacketDelayCountsOnlyDispatchingFrames) {
  pushPacket(1, 250);
  manager().setDispatchDelay(0.25f);
  // The dispatch delay uses up frames 1 and 2. Only then does the packet's 250 ms start, with
  // 0.125 s in frame 3 and the rest in frame 4, which delivers it.
  const Calls expected[] = {{}, {}, {}, {"packet 1"}};
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(Dispatch, TheDispatchDelayFreezesTheWatchdogAndTheLatencyMonitor) {
  manager().pushEvent(1, "");
  manager().startChecking();
  manager().setDispatchDelay(1.0f);
  // Eight frames use up the whole second. Only the clock moves meanwhile, so time spent in a
  // dispatch delay cannot make a connection attempt expire.
  frames.step(8);
  EXPECT_FLOAT_EQ(manager().getConnectWatchdog(), 10.0f);
  EXPECT_EQ(latency.updates, 0);
  EXPECT_TRUE(screen.calls.empty());
  EXPECT_DOUBLE_EQ(SuperManager::currentTime(), 1001.0);

  frames.step();
  EXPECT_FLOAT_EQ(manager().getConnectWatchdog(), 9.875f);
  EXPECT_EQ(latency.updates, 1);
  EXPECT_EQ(screen.take(), Calls{"event 1 "});
}

TEST_F(Dispatch, TheDispatchDelayIsBoundedToAMinute) {
  struct Case {
    float set;
    float kept;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Values above 60 are cut to 60, while negative ones and NaN become 0. NaN needs its own row
  // because every ordered comparison with it is false, so a clamp can easily let it through.
  const Case cases[] = {
      {0.5f, 0.5f},
      {60.0f, 60.0f},
      {60.5f, 60.0f},
      {1e30f, 60.0f},
      {std::numeric_limits<float>::max(), 60.0f},
      {inf, 60.0f},
      {0.0f, 0.0f},
      {-1.0f, 0.0f},
      {-inf, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    manager().setDispatchDelay(c.set);
    EXPECT_EQ(manager().getDispatchDelay(), c.kept);
  }
}

TEST_F(Dispatch, AnInfiniteDispatchDelayHoldsDispatchForAMinuteOnly) {
  manager().pushEvent(1, "");
  manager().setDispatchDelay(std::numeric_limits<float>::infinity());
  frames.step(480);  // 60 s
  EXPECT_TRUE(screen.calls.empty());
  // A dispatch delay ends one frame later than a packet delay of equal length: the frame that uses
  // up its last part hands out nothing, so the event comes in frame 481.
  frames.step();
  EXPECT_EQ(screen.take(), Calls{"event 1 "});

  // NaN holds nothing.
  manager().pushEvent(2, "");
  manager().setDispatchDelay(std::numeric_limits<float>::quiet_NaN());
  frames.step();
  EXPECT_EQ(screen.take(), Calls{"event 2 "});
}

TEST_F(Dispatch, AnExpiredWatchdogDropsEverythingAndReportsInTheSameFrame) {
  manager().setServer("game.example", "8899");  // a known host is connected to directly
  manager().startNetwork();
  pushPacket(1, 60000);  // held at the head for the whole wait
  manager().pushEvent(2, "");
  // Starting the network already stopped the connection once, so the test counts from here.
  int stopsBefore = connection.stops;
  // The watchdog's 10 s are 80 frames; after 79 of them one frame of 0.125 s is left.
  frames.step(79);
  EXPECT_TRUE(screen.calls.empty());
  EXPECT_FLOAT_EQ(manager().getConnectWatchdog(), 0.125f);

  frames.step();
  // The expiry empties both queues and queues event 100002, which is handed out at once instead of
  // waiting a frame.
  EXPECT_EQ(screen.take(), Calls{"event 100002 "});
  EXPECT_EQ(connection.stops, stopsBefore + 1);
  EXPECT_EQ(manager().packetQueueSize(), 0u);
  EXPECT_EQ(manager().eventQueueSize(), 0u);

  // Another 12.5 s pass without a second report, so the expired watchdog has not armed itself
  // again.
  frames.step(100);
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(Dispatch, StartNetworkArmsTheWatchdogAndAnyNetEventDisarmsIt) {
  manager().setServer("game.example", "8899");
  manager().startNetwork();
  EXPECT_FLOAT_EQ(manager().getConnectWatchdog(), 10.0f);
  // Starting first stops whatever connection was there, even when none was running.
  EXPECT_EQ(connection.stops, 1);
  ASSERT_EQ(connection.starts,
            std::vector<std::string>{"game.example:8899 id=0 buffer=1048576 delay=200"});
  EXPECT_EQ(connection.handler, &manager());

  manager().NetEvent(0, NetworkHandler::NetEventCode::Connected);
  // A negative value means the watchdog is off; zero would not say so, since that is where a
  // countdown ends.
  EXPECT_LT(manager().getConnectWatchdog(), 0);
  frames.step();
  EXPECT_EQ(screen.take(), Calls{"event 100000 "});

  manager().startNetwork();
  manager().stopNetwork();
  EXPECT_LT(manager().getConnectWatchdog(), 0);
  EXPECT_EQ(connection.stops, 3);
}

TEST_F(Dispatch, StoppingOrRestartingTheConnectionDropsItsQueuedConnectionEvents) {
  manager().setServer("game.example", "8899");
  // The stopped connection's events go; the server list's and the shell's stay, in order.
  for (bool restart : {false, true}) {
    // Connection events are queued between the others, so removal has to pick them out one by one
    // and keep the rest in order. The last one arrives after the stop and must be delivered.
    SCOPED_TRACE(restart ? "startNetwork" : "stopNetwork");
    manager().NetEvent(0, NetworkHandler::NetEventCode::SocketError);
    manager().clearQueue(true);  // its 100002 belongs to the same connection
    manager().NetEvent(0, NetworkHandler::NetEventCode::Connected);
    manager().pushEvent(-999999, "h:1");
    manager().NetEvent(0, NetworkHandler::NetEventCode::ConnectFailed);
    manager().pushEvent(-1013, "token");
    if (restart) {
      manager().startNetwork();
    } else {
      manager().stopNetwork();
    }
    manager().NetEvent(0, NetworkHandler::NetEventCode::Connected);  // a later connection's
    frames.step(4);
    EXPECT_EQ(screen.take(), (Calls{"event -999999 h:1", "event -1013 token", "event 100000 "}));
  }
}

TEST_F(Dispatch, ResumeDropsABacklogOfMoreThanTenPackets) {
  struct Case {
    int packets;
    bool dropped;
  };
  for (Case c : {Case{10, false}, Case{11, true}}) {
    // The first case leaves nine packets queued, since one was handed out, and they would spoil
    // the count of the second.
    manager().clearQueue(false);
    screen.take();
    for (int i = 0; i < c.packets; ++i) pushPacket(i);
    manager().resume();
    EXPECT_EQ(screen.take(), Calls{"resume"}) << c.packets;
    EXPECT_EQ(manager().packetQueueSize(), c.dropped ? 0u : static_cast<size_t>(c.packets));
    frames.step();
    // A dropped backlog is replaced by event 100002, so the screen learns of the loss; with ten
    // packets the normal order simply goes on.
    EXPECT_EQ(screen.take(), Calls{c.dropped ? "event 100002 " : "packet 0"}) << c.packets;
  }
}

TEST_F(Dispatch, ClearQueueWithoutNotifyReleasesEverythingSilently) {
  int baseline = engine::Object::liveCount();
  pushPacket(1, 1000);
  pushPacket(2);
  manager().pushEvent(3, "");
  manager().recvNativeData(4, 1, 2);
  frames.step();  // packet 1 is now held
  // The four objects are the two packets and the two events; the held packet still counts.
  EXPECT_EQ(engine::Object::liveCount(), baseline + 4);

  manager().clearQueue(false);
  EXPECT_EQ(engine::Object::liveCount(), baseline);
  EXPECT_EQ(connection.stops, 1);
  // Twenty frames are 2.5 s, longer than the held packet's 1 s delay, so a packet that had
  // survived would show up here.
  frames.step(20);
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(Dispatch, NativeDataBecomesEvents) {
  const char* text = "hello";
  // The length limits how much text is copied, so 3 gives "hel". A null pointer or a length of
  // zero or less gives empty text, and the call with two integers carries them as numbers instead.
  manager().recvNativeData(-5, text, 0);
  manager().recvNativeData(-6, text, 3);
  manager().recvNativeData(-7, nullptr, 4);
  manager().recvNativeData(-8, text, -1);
  manager().recvNativeData(-9, 3, -4);
  const Calls expected[] = {
      {"event -5 "}, {"event -6 hel"}, {"event -7 "}, {"event -8 "}, {"event -9  3 -4"}};
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(Dispatch, AHandlerMayQueueDuringItsCall) {
  // Items queued by a handler wait for later frames instead of being delivered inside the call.
  // Packet 2 still overtakes event 20, which was queued before it.
  screen.onPacket = [&](Packet* packet) {
    if (packet->getName() == 1) {
      manager().pushEvent(20, "from packet");
      pushPacket(2);
    }
  };
  screen.onEvent = [&](LocalEvent* event) {
    if (event->code == 20) manager().pushEvent(21, "from event");
  };
  pushPacket(1);
  const Calls expected[] = {
      {"packet 1"}, {"packet 2"}, {"event 20 from packet"}, {"event 21 from event"}, {}};
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(Dispatch, AHandlerKeepsAPacketByRetainingIt) {
  Packet* kept = nullptr;
  screen.onPacket = [&](Packet* packet) {
    packet->retain();
    kept = packet;
  };
  pushPacket(5);
  frames.step();
  ASSERT_NE(kept, nullptr);
  // The manager gives up its own reference after the call, so only the handler's remains and the
  // handler must release it.
  EXPECT_EQ(kept->referenceCount(), 1);
  kept->release();
}

TEST_F(Dispatch, NothingIsHandedOutWithoutAScreen) {
  screen.detach();
  pushPacket(1);
  manager().pushEvent(2, "");
  // With no screen attached both items stay queued, and they come out in the usual order once a
  // screen is back.
  manager().update(kDt);
  manager().update(kDt);
  EXPECT_EQ(manager().packetQueueSize(), 1u);
  EXPECT_EQ(manager().eventQueueSize(), 1u);
  screen.attach(manager());
  frames.step(2);
  EXPECT_EQ(screen.take(), (Calls{"packet 1", "event 2 "}));
}

TEST_F(Dispatch, LifecycleCallsReachTheScreenAndTheCache) {
  manager().pause();
  EXPECT_EQ(screen.take(), Calls{"pause"});
  EXPECT_EQ(cache.saves, 1);

  manager().start();
  EXPECT_EQ(latency.listener, &manager());
  manager().onPingChanged(false);
  manager().onPingChanged(true);
  EXPECT_EQ(screen.take(), (Calls{"ping slow", "ping fine"}));

  manager().stop();
  // The second stop must do nothing: the cache has been saved twice in total, once by pause and
  // once by stop, and the connection was stopped once.
  manager().stop();
  EXPECT_EQ(cache.saves, 2);
  EXPECT_EQ(connection.stops, 1);
  EXPECT_TRUE(engine::Director::getInstance().ended());
}

TEST_F(Dispatch, GetScreenTestsTheType) {
  EXPECT_EQ(manager().getScreen<test::RecordingScreen*>(), &screen);
  struct OtherScreen : test::RecordingScreen {};
  // The attached screen is the base type, so asking for a derived type gives null instead of a
  // wrong cast.
  EXPECT_EQ(manager().getScreen<OtherScreen*>(), nullptr);
  manager().setScreen(nullptr);
  EXPECT_EQ(manager().getScreen<test::RecordingScreen*>(), nullptr);
}

TEST(SuperManager, OneManagerAtATimeIsTheInstance) {
  // This holds only if every earlier test has destroyed its manager. Without one, the clock reads
  // 0 instead of failing.
  EXPECT_EQ(SuperManager::getInstance(), nullptr);
  EXPECT_EQ(SuperManager::currentTime(), 0);
  {
    test::ManagerEnv env;
    EXPECT_EQ(SuperManager::getInstance(), &env.manager());
    EXPECT_EQ(GameManager::getInstance(), &env.manager());
    EXPECT_DOUBLE_EQ(SuperManager::currentTime(), 1000.0);
  }
  EXPECT_EQ(SuperManager::getInstance(), nullptr);
}

}  // namespace
