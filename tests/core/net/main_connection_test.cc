/*
 * Takes the game manager and the process's single client through real loopback connections and
 * checks the events the screen receives. The client works on threads of its own, so the tests step
 * frames until an expected event shows up instead of counting frames. In these tests 100000
 * follows a successful connect, 100001 a refused one, 100002 a stop from this side and 100003 a
 * close by the peer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/manager/game_manager.h"
#include "core/net/client.h"
#include "tests/support/frame_driver.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/loopback_peer.h"
#include "tests/support/recording_screen.h"
#include "tests/support/step_until.h"

namespace {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};

// Only looks, leaving the calls in place, so that a later take() can still compare the complete
// sequence.
bool hasCall(test::RecordingScreen& screen, const std::string& call) {
  for (const auto& seen : screen.calls) {
    if (seen == call) return true;
  }
  return false;
}

// The manager opens, loses and drops the main connection through the process's client.
TEST(MainConnection, TheManagerDrivesTheMainClient) {
  test::LoopbackListener listener;
  ASSERT_TRUE(listener.listening());
  test::LiveManagerEnv env;
  GameManager& manager = env.manager();
  test::RecordingScreen screen;
  screen.attach(manager);
  test::FrameDriver frames;

  manager.setServer("127.0.0.1", listener.portText());
  manager.startNetwork();
  EXPECT_TRUE(Client::getInstance().isConnecting());
  // Positive while the attempt is under way and negative once the connected event has been
  // dispatched.
  EXPECT_GT(manager.getConnectWatchdog(), 0);
  auto peer = listener.accept(kWait);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(test::stepUntil(frames, [&] { return hasCall(screen, "event 100000 "); }));
  EXPECT_LT(manager.getConnectWatchdog(), 0);
  EXPECT_TRUE(Client::getInstance().isConnected());
  EXPECT_EQ(Client::getInstance().getClientId(), 0);

  // Dropping the queue stops the client: the peer sees the close, and only 100002 follows.
  manager.clearQueue(true);
  EXPECT_TRUE(Client::getInstance().isSleep());
  EXPECT_TRUE(peer->waitClosed(kWait));
  // The first connection's threads must be gone before the second startNetwork(), so that nothing
  // from them mixes with the new events.
  ASSERT_TRUE(Client::waitForThreads(kWait));
  test::stepWaiting(frames, 3);
  EXPECT_EQ(screen.take(), (std::vector<std::string>{"event 100000 ", "event 100002 "}));

  // A new connection that the server closes reports 100003.
  manager.startNetwork();
  peer = listener.accept(kWait);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(test::stepUntil(frames, [&] { return hasCall(screen, "event 100000 "); }));
  peer->close();
  ASSERT_TRUE(test::stepUntil(frames, [&] { return hasCall(screen, "event 100003 "); }));
  // The earlier take() emptied the record, so this list holds the second connection's events
  // alone.
  EXPECT_EQ(screen.take(), (std::vector<std::string>{"event 100000 ", "event 100003 "}));
  EXPECT_TRUE(Client::getInstance().isSleep());
}

TEST(MainConnection, ARefusedConnectionReportsConnectFailed) {
  test::LiveManagerEnv env;
  GameManager& manager = env.manager();
  test::RecordingScreen screen;
  screen.attach(manager);
  test::FrameDriver frames;
  test::RefusingPort refusing;
  manager.setServer("127.0.0.1", refusing.portText());
  manager.startNetwork();
  // Stops at the first call of any kind. The exact comparison below then fails if something else
  // was reported before the refusal.
  ASSERT_TRUE(test::stepUntil(frames, [&] { return !screen.calls.empty(); }));
  EXPECT_EQ(screen.take(), std::vector<std::string>{"event 100001 "});
}

}  // namespace
