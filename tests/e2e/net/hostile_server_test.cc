// A server that floods the client or drops every session right after its login, against the
// real client, dispatch and login session (the harness is in flow_screen.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "tests/e2e/net/flow_screen.h"
#include "tests/support/dev_server.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/step_until.h"

namespace {

constexpr int kFloodCommand = 113;

// Trace lines that contain `text`, collected from whichever thread writes them.
class TraceCatch {
 public:
  explicit TraceCatch(std::string text) : text_(std::move(text)) {
    trace::setSink([this](const std::string& line) {
      if (line.find(text_) == std::string::npos) return;
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~TraceCatch() { trace::setSink(nullptr); }
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
  }

 private:
  std::string text_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST(HostileServer, AFloodEndsTheConnectionAtTheQueuesBoundAndItsLossShowsWithinSeconds) {
  // Small frames fill the queue over several reads; one frame of 25,000 commands passes the
  // bound by itself.
  for (int batch : {100, 25000}) {
    SCOPED_TRACE("batch of " + std::to_string(batch));
    // One connection: the reconnection after the loss finds nobody.
    test::DevServer server("flood", {"--flood-batch", std::to_string(batch), "--connections", "1"});
    ASSERT_TRUE(server.running()) << server.error();
    test::LiveManagerEnv env;
    TraceCatch full("receive queue full");
    test::Flow flow(env);
    GameManager& manager = flow.manager();
    std::vector<int> numbers;
    flow.screen().onPacket = [&](Packet* packet) {
      if (packet->getName() == kFloodCommand) numbers.push_back(packet->getInt("n", -1));
    };
    flow.loginAt(server);
    ASSERT_TRUE(flow.stepUntilSeen("reply 34 code=0"))
        << testing::PrintToString(flow.screen().lines);

    size_t most = 0;
    size_t mostBytes = 0;
    int frame = 0;
    int lossQueuedAt = -1;  // the frame before which the loss was first seen queued
    ASSERT_TRUE(flow.stepUntil([&] {
      most = std::max(most, manager.packetQueueSize());
      mostBytes = std::max(mostBytes, manager.receivedQueueBytes());
      if (lossQueuedAt < 0 && manager.eventQueueSize() > 0) lossQueuedAt = frame;
      ++frame;
      return flow.screen().seen("event 100003");
    })) << testing::PrintToString(flow.screen().lines);

    // What the queue holds stays under its bound all along.
    EXPECT_LE(most, SuperManager::kMaxQueuedPackets);
    EXPECT_LE(mostBytes, SuperManager::kMaxQueuedBytes);
    EXPECT_EQ(full.count(), 1u);
    EXPECT_EQ(flow.screen().count("event 100003"), 1u);
    // The loss waits only for the backlog it found, one packet a frame (about 4 s of frames),
    // after the second that the switch to the home screen holds dispatch for. (Not seen queued
    // at all: it came and went within one frame.)
    const int waited = lossQueuedAt < 0 ? 0 : frame - 1 - lossQueuedAt;
    const int homeHold = static_cast<int>(LoginSession::kHomeDispatchDelay * 60);
    EXPECT_LE(waited, static_cast<int>(SuperManager::kMaxQueuedPackets) + homeHold + 2);
    // Every frame taken arrived whole and in order, and nothing of them was lost.
    EXPECT_EQ(numbers.size() % static_cast<size_t>(batch), 0u);
    for (size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], static_cast<int>(i));
    if (batch == 100) {
      EXPECT_GE(numbers.size(), 200u);
    } else {
      EXPECT_TRUE(numbers.empty());
    }
  }
}

TEST(HostileServer, ASessionDroppedRightAfterEachLoginReconnectsOnlyAFewTimesIn20Seconds) {
  test::DevServer server("close", {"--close-at", "reply"});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  test::Flow flow(env);
  flow.loginAt(server);
  ASSERT_TRUE(flow.stepUntilSeen("screen HomeScreen"))
      << testing::PrintToString(flow.screen().lines);
  // 20 s of frames. Without a back-off a reconnection a few tenths of a second long would make
  // dozens of connections; with it, one at once and then 2, 4, 8 and 16 s (each within a
  // quarter) apart: five in all, fewer when the machine is slow.
  test::stepWaiting(flow.frames, 20 * 60);
  const size_t connections = server.logLines("ACCEPT").size();
  EXPECT_GE(connections, 2u) << server.log();
  EXPECT_LE(connections, 6u) << server.log();
  EXPECT_GE(flow.screen().count("reply 34 code=0"), 2u);
  // The reconnection keeps going under its waiting layer; it does not give up on its own.
  EXPECT_FALSE(flow.screen().seen("screen StartScreen"));
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

}  // namespace
