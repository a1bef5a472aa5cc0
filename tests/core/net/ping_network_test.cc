#include "core/net/ping_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/manager/super_manager.h"
#include "core/net/ping_listener.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/loopback_peer.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"

namespace {

using namespace std::chrono_literals;
using Link = PingVerdict::Link;
using Calls = std::vector<std::string>;

// Frames of 1/8 s: every round trip below is a whole number of frames.
constexpr float kDt = 0.125f;
// The bound of every wait for the other side of the socket.
constexpr auto kWait = 5s;
const std::string kProbe = "p";

// The monitor's clock: stepped by the test with the frames, read by the main thread and the
// probe connection's receive thread. A reply is timed at the clock's value when it arrives, so
// the test sets the round trip by stepping frames before the peer answers.
class SteppedClock {
 public:
  PingNetwork::Clock reader() {
    return [this] { return now_.load(); };
  }
  void advance(double seconds) { now_.store(now_.load() + seconds); }

 private:
  std::atomic<double> now_{100};
};

// Waits a bounded time for work of another thread.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWait) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Runs work on a thread of its own as the monitor's main thread; a deadlock cannot be undone,
// so past the bound the program ends with a failure instead of hanging.
void runBounded(const std::function<void()>& work, std::chrono::seconds bound) {
  auto finished = std::async(std::launch::async, work);
  if (finished.wait_for(bound) != std::future_status::ready) {
    std::fprintf(stderr, "not finished after %lld s: the monitor deadlocked\n",
                 static_cast<long long>(bound.count()));
    std::_Exit(1);
  }
  finished.get();
}

// The monitor as the process sets it up: stepped by the manager's frames, the manager as its
// listener (forwarding to the current screen), the main connection connected, the far end a
// peer of the test's own on loopback.
class PingOverSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(listener.listening());
    main.connected = true;
    ping.setMainConnection(&main);
    ping.setupInfo("127.0.0.1", listener.portText());
    ping.setupTime(5, 15);
    ping.setData(kProbe.data(), static_cast<int>(kProbe.size()), false);
    manager().setLatencyMonitor(&ping);
    manager().start();
    screen.attach(manager());
  }
  void TearDown() override {
    ping.stop();
    screen.detach();
    manager().setLatencyMonitor(nullptr);
  }

  SuperManager& manager() { return env.manager(); }
  void frame() {
    clock.advance(kDt);
    frames.step();
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += kDt) frame();
  }
  // Frames until done() holds, at most `seconds` of clock time.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kDt) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // start(); an interval later the probe connection opens and the peer takes it.
  std::unique_ptr<test::PeerConnection> startConnected() {
    ping.start();
    EXPECT_TRUE(runUntil([&] { return ping.link() != Link::Idle; }, 6));
    auto peer = listener.accept(kWait);
    EXPECT_TRUE(peer);
    EXPECT_TRUE(waitFor([&] { return ping.link() == Link::Connected; }));
    return peer;
  }
  // The next probe reaches the peer.
  void expectProbe(test::PeerConnection& peer) {
    ASSERT_TRUE(runUntil([&] { return ping.isWaiting(); }, 6)) << "no probe";
    ASSERT_EQ(peer.read(kProbe.size(), kWait), kProbe);
  }
  // The peer answers the next probe `rtt` seconds of frames after it went out.
  void roundTrip(test::PeerConnection& peer, double rtt) {
    expectProbe(peer);
    run(rtt);
    ASSERT_TRUE(peer.send(kProbe));
    ASSERT_TRUE(waitFor([&] { return !ping.isWaiting(); })) << "reply not taken";
  }

  test::ManagerEnv env;
  test::RecordingScreen screen;
  test::FakeConnection main;
  test::FrameDriver frames{kDt};
  SteppedClock clock;
  test::LoopbackListener listener;
  PingNetwork ping{clock.reader()};
};

TEST_F(PingOverSocket, FastRepliesStayFine) {
  auto peer = startConnected();
  ASSERT_TRUE(peer);
  for (int i = 0; i < 6; ++i) roundTrip(*peer, 0.25);
  frame();
  EXPECT_TRUE(ping.isFine());
  EXPECT_DOUBLE_EQ(ping.average(), 1.0);
  EXPECT_EQ(screen.take(), Calls{});
}

TEST_F(PingOverSocket, DelayedRepliesTurnSlowAndAFastOneRecovers) {
  auto peer = startConnected();
  ASSERT_TRUE(peer);
  for (double rtt : {1.0, 1.0, 1.0, 1.0, 1.5}) roundTrip(*peer, rtt);
  frame();
  EXPECT_TRUE(ping.isFine());  // the first slow reply is forgiven
  EXPECT_EQ(screen.take(), Calls{});

  roundTrip(*peer, 1.5);
  EXPECT_FALSE(ping.isFine());
  frame();
  EXPECT_EQ(screen.take(), Calls{"ping slow"});

  roundTrip(*peer, 1.0);
  frame();
  EXPECT_TRUE(ping.isFine());
  EXPECT_EQ(screen.take(), Calls{"ping fine"});
}

TEST_F(PingOverSocket, UnansweredProbesTurnSlow) {
  auto peer = startConnected();
  ASSERT_TRUE(peer);
  for (int i = 0; i < 2; ++i) {
    expectProbe(*peer);
    ASSERT_TRUE(runUntil([&] { return !ping.isWaiting(); }, 6));
  }
  frame();
  EXPECT_EQ(screen.take(), Calls{"ping slow"});

  roundTrip(*peer, 1.0);
  frame();
  EXPECT_EQ(screen.take(), Calls{"ping fine"});
}

TEST_F(PingOverSocket, GamePacketsStandInForProbes) {
  auto peer = startConnected();
  ASSERT_TRUE(peer);
  for (int second = 0; second < 30; ++second) {
    run(1);
    ping.onPacket();
  }
  EXPECT_FALSE(ping.isWaiting());
  EXPECT_EQ(peer->read(1, 50ms), "");  // no probe went out
  expectProbe(*peer);
  EXPECT_EQ(screen.take(), Calls{});
}

TEST_F(PingOverSocket, AFailedProbeConnectionIsSlowAtOnceAndRetried) {
  // Lost: the peer goes away.
  auto peer = startConnected();
  ASSERT_TRUE(peer);
  roundTrip(*peer, 1.0);
  peer->close();
  ASSERT_TRUE(waitFor([&] { return ping.link() == Link::Idle; }));
  EXPECT_FALSE(ping.isFine());
  frame();
  EXPECT_EQ(screen.take(), Calls{"ping slow"});

  // Retried after an interval; a new connection is fine again.
  ASSERT_TRUE(runUntil([&] { return ping.link() != Link::Idle; }, 6));
  peer = listener.accept(kWait);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(waitFor([&] { return ping.link() == Link::Connected; }));
  frame();
  EXPECT_EQ(screen.take(), Calls{"ping fine"});

  // Refused: nothing listens there.
  test::RefusingPort refusing;
  ping.setupInfo("127.0.0.1", refusing.portText());
  ping.start();
  ASSERT_TRUE(runUntil([&] { return ping.link() != Link::Idle; }, 6));
  ASSERT_TRUE(waitFor([&] { return ping.link() == Link::Idle; }));
  EXPECT_FALSE(ping.isFine());
  frame();
  EXPECT_EQ(screen.take(), Calls{"ping slow"});
  EXPECT_TRUE(runUntil([&] { return ping.link() != Link::Idle; }, 6));
}

TEST_F(PingOverSocket, StopClosesTheProbeConnectionAndIgnoresItsReply) {
  auto peer = startConnected();
  ASSERT_TRUE(peer);
  expectProbe(*peer);
  ping.stop();
  EXPECT_FALSE(ping.isRunning());
  EXPECT_EQ(ping.link(), Link::Idle);
  EXPECT_TRUE(peer->waitClosed(kWait));
  EXPECT_TRUE(ping.client().isSleep());
  run(20);
  EXPECT_FALSE(listener.accept(50ms));  // stopped: no new connection either
  EXPECT_TRUE(ping.isFine());
  EXPECT_EQ(screen.take(), Calls{});
}

TEST_F(PingOverSocket, NoProbingWithoutTheMainConnection) {
  main.connected = false;
  ping.start();
  run(20);
  EXPECT_EQ(ping.link(), Link::Idle);
  EXPECT_FALSE(listener.accept(50ms));
}

// A listener that calls the monitor back, as a screen that stops the monitor on a slow link
// would: the call comes after the monitor's lock is let go.
class CallingBack : public PingListener {
 public:
  explicit CallingBack(PingNetwork& ping) : ping_(ping) {}
  void onPingChanged(bool fine) override {
    heard.push_back(fine == ping_.isFine() ? "agrees" : "disagrees");
    ping_.stop();
  }
  std::vector<std::string> heard;

 private:
  PingNetwork& ping_;
};

TEST(PingNetwork, TheListenerMayCallTheMonitorBack) {
  SteppedClock clock;
  test::FakeConnection main;
  main.connected = true;
  test::RefusingPort refusing;
  PingNetwork ping(clock.reader());
  CallingBack listener(ping);
  ping.setListener(&listener);
  ping.setMainConnection(&main);
  ping.setupInfo("127.0.0.1", refusing.portText());
  auto step = [&] {
    clock.advance(kDt);
    ping.update(kDt);
  };
  runBounded(
      [&] {
        ping.start();
        for (int i = 0; i < 48 && ping.link() == Link::Idle; ++i) step();
        ASSERT_NE(ping.link(), Link::Idle);
        ASSERT_TRUE(waitFor([&] { return ping.link() == Link::Idle; }));  // refused
        step();
      },
      30s);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"agrees"});
  EXPECT_FALSE(ping.isRunning());
}

// The far end floods the probe connection, so the receive thread hands bytes to the monitor
// (client's lock, then the monitor's) all the time, while the main thread starts, steps and
// stops the monitor, which calls the client. Every third connection is closed by the peer
// after a while, so failures are reported from the receive thread too. Another thread reports
// game packets in every other round, as the main connection's receive side may. Holding the
// monitor's lock while calling the client would order the two locks both ways (ThreadSanitizer
// reports it; a real run can hang, which the bound below turns into a failure). The peer floods
// only while the client keeps its end open: a stopped client that closed with its receive window
// full never resets the connection, so a plain send would wait for the system to drop the closed
// end (a minute and more) and hold back the connections of the later rounds.
TEST(PingNetworkStress, StartAndStopWhileRepliesFlood) {
  constexpr int kRounds = 24;
  test::LoopbackListener listener;
  ASSERT_TRUE(listener.listening());
  std::atomic<bool> done{false};
  std::atomic<int> connections{0};
  std::thread flood([&] {
    const std::string chunk(4096, 'x');
    while (!done) {
      auto peer = listener.accept(20ms);
      if (!peer) continue;
      bool cut = ++connections % 3 == 0;
      for (int sent = 0; !done && peer->sendWhileOpen(chunk, kWait); ++sent) {
        if (cut && sent == 256) break;
      }
    }
  });

  SteppedClock clock;
  test::FakeConnection main;
  main.connected = true;
  PingNetwork ping(clock.reader());
  ping.setMainConnection(&main);
  ping.setupInfo("127.0.0.1", listener.portText());

  // Game packets in every other round only: they hold the probes back.
  std::atomic<bool> packetsFlow{false};
  std::thread packets([&] {
    while (!done) {
      if (packetsFlow) ping.onPacket();
      std::this_thread::yield();
    }
  });

  runBounded(
      [&] {
        for (int round = 0; round < kRounds; ++round) {
          packetsFlow = round % 2 == 1;
          ping.start();
          // Each frame waits for the attempt under way to end, so the connect time-out (15
          // frames) is reached only by an attempt that hangs, however slow the machine.
          for (int f = 0; f < 200 && ping.link() != Link::Connected; ++f) {
            clock.advance(1);
            ping.update(1);
            if (ping.link() == Link::Connecting) {
              waitFor([&] { return ping.link() != Link::Connecting; });
            }
          }
          // Frames of 1 s: a probe every five, and the stop lands somewhere else each round.
          for (int f = 0; f < round % 8 * 3; ++f) {
            clock.advance(1);
            ping.update(1);
          }
          ping.stop();
        }
      },
      120s);
  // The last connections may still wait in the listener's backlog while the flood thread
  // finishes with an earlier peer.
  EXPECT_TRUE(waitFor([&] { return connections.load() >= kRounds; }, 10s));
  done = true;
  packets.join();
  flood.join();

  EXPECT_FALSE(ping.isRunning());
  EXPECT_TRUE(ping.client().isSleep());
  EXPECT_TRUE(waitFor([] { return Client::liveThreads() == 0; }));
}

}  // namespace
