// The client's core against the local game server over loopback: the main client and its
// receive thread, the manager's framing and dispatch, and a recording screen that does what
// the login flow does at the frame level (key request on connect, the kept login once the key
// is there).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/net/client.h"
#include "core/protocol/frame.h"
#include "core/protocol/send_packet.h"
#include "core/request/network_requester.h"
#include "engine/platform/file_utils.h"
#include "tests/support/chunking_relay.h"
#include "tests/support/dev_server.h"
#include "tests/support/frame_driver.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/recording_screen.h"
#include "tests/support/step_until.h"

namespace {

using protocol::SendResult;
using Lines = std::vector<std::string>;

constexpr const char* kUser = "player1";
constexpr const char* kPassword = "secret";
// Frames to step before giving up on something that must arrive (10 ms of real time each).
constexpr int kFrames = 1500;

// What a screen sees of a packet, without the values that change from run to run.
std::string describe(const Packet* packet) {
  std::string line =
      "packet " + std::to_string(packet->getName()) + " type " + std::to_string(packet->getType());
  switch (packet->getName()) {
    case 34:
      line += " code=" + packet->getString("code") + " user=" + packet->getString("username");
      break;
    case 113:
      line += " money=" + packet->getString("money");
      break;
    case 56: {
      std::string url = packet->getString("url");
      line += " reskey=" + packet->getString("reskey") +
              " version=" + packet->getString("version") + " mount=" + packet->getString("mount") +
              (!url.empty() && std::filesystem::exists(url) ? " stored" : " not stored");
      break;
    }
    case 150:
      line += " json type=" +
              std::to_string(packet->getJson() ? packet->getJson()->getInt("type", -1) : -1);
      break;
    default:
      if (packet->contain("message")) line += " message=" + packet->getString("message");
  }
  return line;
}

class WireFlow : public NetworkRequester {
 public:
  // Reads the environment's manager, the process's GameManager while it lives.
  explicit WireFlow(test::LiveManagerEnv&) {
    engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
    screen_.onEvent = [this](LocalEvent* event) {
      lines.push_back("event " + std::to_string(event->code));
      clocks.push_back(SuperManager::currentTime());
      if (event->code == static_cast<int>(NetEventCode::Connected)) {
        sendPacket(createPacket(0, protocol::kFrameKey));
      }
    };
    screen_.onPacket = [this](Packet* packet) {
      lines.push_back(describe(packet));
      clocks.push_back(SuperManager::currentTime());
      if (packet->getType() == protocol::kFrameKey && kept_) {
        Packet* kept = std::exchange(kept_, nullptr);
        sendPacket(kept);
        kept->release();
      }
    };
    screen_.attach(*manager_);
  }
  ~WireFlow() override {
    screen_.detach();
    if (kept_) kept_->release();
  }

  // As a game screen sends: through the frame writer, or opening the connection and keeping
  // the packet until the key is there.
  void sendPacket(Packet* packet) override {
    sent_ = protocol::sendPacket(packet, &Client::getInstance(), *manager_, [this](Packet* kept) {
      kept->retain();
      if (kept_) kept_->release();
      kept_ = kept;
    });
  }

  // Logs in to the server at port as the start screen does (MD5 of the password): the login
  // opens the connection.
  SendResult loginAt(int port, const std::string& user = kUser,
                     const std::string& password = kPassword) {
    manager_->setServer("127.0.0.1", std::to_string(port));
    login(user, password, false);
    return sent_;
  }

  bool stepUntil(const std::function<bool()>& done) {
    return test::stepUntil(frames, done, kFrames);
  }
  bool stepUntilSeen(const std::string& line) {
    return stepUntil([&] { return seen(line); });
  }
  bool seen(const std::string& prefix) const {
    for (const auto& line : lines) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // The game clock when the first line with this prefix was handed out; -1 when none was.
  double clockOf(const std::string& prefix) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(prefix, 0) == 0) return clocks[i];
    }
    return -1;
  }

  Lines lines;
  std::vector<double> clocks;  // the game clock of each line
  test::FrameDriver frames;

 private:
  test::RecordingScreen screen_;
  Packet* kept_ = nullptr;
  SendResult sent_ = SendResult::Refused;
};

const Lines kBasicLines = {
    "event 100000",
    "packet -1 type 3",
    "packet 34 type 0 code=0 user=player1",
    "packet 113 type 0 money=1500000",
    "packet -1 type 2 message=Welcome to the local game server",
};

// The whole of what the basic scenario sends, as the screen sees it.
Lines basicRun(test::LiveManagerEnv& env, int port) {
  WireFlow flow(env);
  EXPECT_EQ(flow.loginAt(port), SendResult::Opening);
  EXPECT_TRUE(flow.stepUntilSeen("packet 150")) << testing::PrintToString(flow.lines);
  return flow.lines;
}

TEST(WireFlow, LoginThenEveryKindOfFrameArrivesInOrder) {
  test::DevServer server("basic");
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  WireFlow flow(env);

  EXPECT_EQ(flow.loginAt(server.port()), SendResult::Opening);
  EXPECT_TRUE(Client::getInstance().isConnecting());
  // The batch reaches the queue while the screen still has the key packet's successors to see.
  double queuedAt = -1;
  ASSERT_TRUE(flow.stepUntil([&] {
    if (queuedAt < 0 && env.manager().packetQueueSize() > 0 && flow.seen("packet -1 type 3")) {
      queuedAt = SuperManager::currentTime();
    }
    return flow.seen("packet 150");
  })) << testing::PrintToString(flow.lines);

  Lines expected = kBasicLines;
  expected.push_back("packet 56 type 1 reskey=basic-resource version=1 mount=" +
                     flow.lines.at(5).substr(flow.lines.at(5).find("mount=") + 6));
  expected.push_back("packet 150 type 5 json type=130");
  EXPECT_EQ(flow.lines, expected);
  EXPECT_NE(flow.lines.at(5).find(" stored"), std::string::npos) << flow.lines.at(5);
  EXPECT_EQ(flow.lines.at(5).find("not stored"), std::string::npos) << flow.lines.at(5);

  // The login reply waited out its 300 ms at the head of the queue (one frame of it may have
  // passed before the queue was looked at); the account data followed in the next frame.
  ASSERT_GT(queuedAt, 0);
  EXPECT_GE(flow.clockOf("packet 34") - queuedAt, 0.3 - test::FrameDriver::kFrame - 1e-4);
  EXPECT_NEAR(flow.clockOf("packet 113") - flow.clockOf("packet 34"), test::FrameDriver::kFrame,
              1e-4);

  // The server read the key request under the all-zero key and the login under its new key.
  EXPECT_EQ(server.logLines("KEYREQ ok under zero key").size(), 1u) << server.log();
  // (It closes the connection on a login that does not decipher and parse.)
  EXPECT_EQ(server.logLines("IN xml login(34)").size(), 1u) << server.log();
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

TEST(WireFlow, TheServerChecksTheLoginItDeciphers) {
  test::DevServer server("login", {"--user", kUser, "--password", kPassword});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  const std::pair<const char*, const char*> cases[] = {{kPassword, "code=0"},
                                                       {"not the password", "code=1"}};
  for (const auto& [password, code] : cases) {
    SCOPED_TRACE(password);
    WireFlow flow(env);
    flow.loginAt(server.port(), kUser, password);
    ASSERT_TRUE(flow.stepUntilSeen("packet 34")) << testing::PrintToString(flow.lines);
    EXPECT_TRUE(flow.seen(std::string("packet 34 type 0 ") + code + " "))
        << testing::PrintToString(flow.lines);
    env.manager().stopNetwork();
  }
}

TEST(WireFlow, ALaterKeyRequestUsesTheKeyOfTheLastConnection) {
  test::DevServer server("basic");
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  {
    WireFlow first(env);
    first.loginAt(server.port());
    ASSERT_TRUE(first.stepUntilSeen("packet 150")) << testing::PrintToString(first.lines);
  }
  env.manager().stopNetwork();
  WireFlow second(env);
  second.loginAt(server.port());
  ASSERT_TRUE(second.stepUntilSeen("packet 150")) << testing::PrintToString(second.lines);
  EXPECT_EQ(server.logLines("KEYREQ ok under zero key").size(), 1u) << server.log();
  EXPECT_EQ(server.logLines("KEYREQ ok under issued#0 key").size(), 1u) << server.log();
}

TEST(WireFlow, SplitAndCoalescedFramesGiveTheSamePackets) {
  test::DevServer server("basic");
  ASSERT_TRUE(server.running()) << server.error();
  Lines direct;
  {
    test::LiveManagerEnv env;
    direct = basicRun(env, server.port());
  }
  ASSERT_EQ(direct.size(), 7u) << testing::PrintToString(direct);
  for (auto mode : {test::ChunkingRelay::Mode::kSplit, test::ChunkingRelay::Mode::kCoalesce}) {
    SCOPED_TRACE(mode == test::ChunkingRelay::Mode::kSplit ? "split" : "coalesced");
    test::ChunkingRelay relay(server.port(), mode);
    ASSERT_TRUE(relay.listening());
    test::LiveManagerEnv env;
    EXPECT_EQ(basicRun(env, relay.port()), direct);
  }
}

struct Fault {
  const char* scenario;
  std::vector<std::string> options;
  // Opened by a kept login that goes out with the key; else by startNetwork alone. A server
  // that closes right after its key frame (or ends the stream with a hopeless frame) would be
  // seen gone before the kept login goes out, and the login would open a new connection.
  bool login;
  Lines lines;
};

TEST(WireFlow, EachFaultGivesItsEventAndTheClientCarriesOn) {
  const Lines afterKey = {"event 100000", "packet -1 type 3", "event 100003"};
  const std::vector<Fault> faults = {
      {"refuse", {}, true, {"event 100001"}},
      {"close", {"--close-at", "key"}, false, afterKey},
      {"close", {"--close-at", "login"}, true, afterKey},
      {"oversize", {}, false, afterKey},
      {"oversize", {"--top-bit"}, false, afterKey},
      {"oversize", {"--no-fill"}, false, afterKey},
      // The close may be seen before the key request goes out; a send while disconnected drops
      // the queue, its 100003 with it, and reports 100002.
      {"close", {"--close-at", "accept"}, true, {"event 100000", "event 10000"}},
  };
  test::LiveManagerEnv env;
  // The client keeps the last session key, which each new server process does not know; they
  // answer its key request all the same.
  test::DevServer healthy("basic", {"--lenient-key"});
  ASSERT_TRUE(healthy.running()) << healthy.error();
  for (const Fault& fault : faults) {
    SCOPED_TRACE(std::string(fault.scenario) + " " + testing::PrintToString(fault.options));
    std::vector<std::string> options = fault.options;
    options.push_back("--lenient-key");
    test::DevServer server(fault.scenario, options);
    ASSERT_TRUE(server.running()) << server.error();
    {
      WireFlow flow(env);
      if (fault.login) {
        flow.loginAt(server.port());
      } else {
        env.manager().setServer("127.0.0.1", server.portText());
        env.manager().startNetwork();
      }
      ASSERT_TRUE(flow.stepUntil([&] { return flow.lines.size() >= fault.lines.size(); }))
          << testing::PrintToString(flow.lines);
      ASSERT_TRUE(Client::waitForThreads(test::LiveManagerEnv::kThreadWait));
      test::stepWaiting(flow.frames, 5);
      ASSERT_EQ(flow.lines.size(), fault.lines.size()) << testing::PrintToString(flow.lines);
      for (size_t i = 0; i < fault.lines.size(); ++i) {
        EXPECT_EQ(flow.lines[i].rfind(fault.lines[i], 0), 0u) << flow.lines[i];
      }
      EXPECT_TRUE(Client::getInstance().isSleep());
    }
    // The same process logs in again at once.
    WireFlow again(env);
    again.loginAt(healthy.port());
    ASSERT_TRUE(again.stepUntilSeen("packet 150")) << testing::PrintToString(again.lines);
    EXPECT_EQ(Lines(again.lines.begin(), again.lines.begin() + 5), kBasicLines);
    env.manager().stopNetwork();
  }
}

}  // namespace
