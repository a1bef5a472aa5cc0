// The login session against the local game server over loopback: the real client and its
// receive thread, the manager's dispatch, the session's own send path, settings and secret
// store, and a headless screen that takes the start and home screens' places as the screen
// registry switches it. Last, servers that flood the client or drop every session right after
// its login.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/config/settings_keys.h"
#include "core/data/md5.h"
#include "core/manager/abstract_screen.h"
#include "core/manager/game_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/net/client.h"
#include "core/protocol/frame.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "screens/session/login_session.h"
#include "screens/session/waiting_countdown.h"
#include "shell/file_secret_store.h"
#include "tests/e2e/net/live_program.h"
#include "tests/support/dev_server.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/step_until.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kUser = "player1";
constexpr const char* kPassword = "secret-pass";

// The current screen: the start screen first, then whichever screen the registry opens. It
// writes down what the session shows: "screen <name>", "toast <text>", "message <id>",
// "waiting <s>", "update <text>|<link>|<force>", "phone <mode>", and the events it is handed.
class FlowScreen : public AbstractScreen, public SessionView {
 public:
  explicit FlowScreen(GameManager& manager) : manager_(manager), waiting_(manager) {
    for (const char* name : {screen_name::kStart, screen_name::kHome}) {
      registry.add(name, [this](const Packet&) -> AbstractScreen* { return this; });
    }
    registry.setPresenter([this](const std::string& name, AbstractScreen*, const ScreenRequest&) {
      lines.push_back("screen " + name);
      name_ = name;
    });
    manager_.setScreen(this);
    engine::Director::getInstance().scheduler().scheduleUpdate(this, 0, [this](float dt) {
      waiting_.update(dt);
      manager_.update(dt);
    });
  }
  ~FlowScreen() override {
    engine::Director::getInstance().scheduler().unscheduleUpdate(this);
    if (manager_.getScreen() == this) manager_.setScreen(nullptr);
  }

  void RecvPacket(Packet* packet) override {
    if (onPacket) onPacket(packet);
    if (packet->getType() == protocol::kFrameNotify) return;
    if (packet->getName() == 34) lines.push_back("reply 34 code=" + packet->getString("code"));
    session->onPacket(packet);
  }
  void RecvEvent(LocalEvent* event) override {
    lines.push_back("event " + std::to_string(event->code));
    session->onEvent(event->code, event->text);
  }
  void onPause() override {}
  void onResume() override {}
  void onPingChanged(bool) override {}

  std::string currentScreen() const override { return name_; }
  void showWaiting(float seconds) override {
    waiting_.show(seconds);
    lines.push_back("waiting " + std::to_string(static_cast<int>(seconds)));
  }
  void hideWaiting() override { waiting_.hide(); }
  void popToast(const std::string& text, float) override {
    if (text.size() > 3) lines.push_back("toast " + text);
  }
  void popMessage(int textId) override { lines.push_back("message " + std::to_string(textId)); }
  void openUpdate(const std::string& text, const std::string& link, bool force) override {
    lines.push_back("update " + text + "|" + link + "|" + (force ? "1" : "0"));
  }
  void showPhoneUpdate(int mode) override { lines.push_back("phone " + std::to_string(mode)); }

  bool seen(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t count(const std::string& line) const {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  bool waiting() const { return waiting_.isShowing(); }

  Lines lines;
  ScreenRegistry registry;
  LoginSession* session = nullptr;
  // Sees every packet first.
  std::function<void(Packet*)> onPacket;

 private:
  GameManager& manager_;
  WaitingCountdown waiting_;
  std::string name_ = screen_name::kStart;
};

// The screen comes before the program, which shows the session through it.
struct FlowScreenHolder {
  explicit FlowScreenHolder(test::LiveManagerEnv& env) : screen_(env.manager()) {}
  FlowScreen screen_;
};

// One program run: the manager on the real client, the secret store in its writable folder,
// the session and the screen.
class Flow : private FlowScreenHolder, public test::LiveProgram {
 public:
  explicit Flow(test::LiveManagerEnv& env)
      : FlowScreenHolder(env), LiveProgram(env, &screen_, &screen_.registry) {
    screen_.session = &session();
  }

  void loginAt(const test::DevServer& server, const std::string& password = kPassword) {
    connectTo(server);
    session().loginWithPassword(kUser, password);
  }
  bool stepUntilSeen(const std::string& line) {
    return stepUntil([&] { return screen_.seen(line); });
  }

  FlowScreen& screen() { return screen_; }
  std::string storedPassword() { return manager().getPassword(); }
};

std::string settingsFile(test::LiveManagerEnv& env) {
  return engine::FileUtils::readFile(env.settingsPath()).value_or("");
}

TEST(SessionFlow, AFirstLoginGoesHomeOnceTheKeyIsThereAndSavesTheLogin) {
  test::DevServer server("login", {"--user", kUser, "--password", kPassword});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  Lines traced;
  trace::setSink([&](const std::string& line) { traced.push_back(line); });
  {
    Flow flow(env);
    flow.loginAt(server);
    EXPECT_NE(flow.session().parkedPacket(), nullptr);
    ASSERT_TRUE(flow.stepUntilSeen("screen HomeScreen"))
        << testing::PrintToString(flow.screen().lines);
    EXPECT_EQ(flow.screen().lines,
              (Lines{"waiting 15", "event 100000", "reply 34 code=0", "screen HomeScreen"}));
    EXPECT_FALSE(flow.screen().waiting());
    EXPECT_TRUE(flow.manager().isLoggedIn());
    EXPECT_FALSE(flow.manager().isForeign());
    EXPECT_EQ(flow.manager().getUsername(), kUser);
    EXPECT_EQ(flow.manager().getGold(), 1500000);
    EXPECT_EQ(flow.manager().getSessionID().size(), 16u);
    EXPECT_EQ(flow.storedPassword(), kPassword);
    EXPECT_EQ(flow.manager().settings().getString(settings_key::kUsername, ""), kUser);
  }
  trace::setSink(nullptr);
  EXPECT_EQ(server.logLines("IN xml login(34)").size(), 1u) << server.log();
  EXPECT_EQ(server.logLines("KEYREQ ok").size(), 1u) << server.log();
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
  // Neither the password nor its MD5 is written anywhere in the clear.
  const std::string file = settingsFile(env);
  EXPECT_NE(file.find(kUser), std::string::npos);
  for (const std::string& secret : {std::string(kPassword), md5(kPassword)}) {
    EXPECT_EQ(file.find(secret), std::string::npos) << file;
    for (const std::string& line : traced) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

struct Variant {
  const char* name;
  std::vector<std::string> options;
  std::string last;  // the line the run ends with
  Lines lines;       // after "waiting 15", "event 100000" and the reply
  bool restricted;
};

TEST(SessionFlow, TheLoginReplyVariants) {
  const Variant variants[] = {
      {"refused",
       {"--variant", "refused"},
       "toast Wrong user name or password",
       {"toast Wrong user name or password"},
       false},
      {"restricted", {"--variant", "restricted"}, "screen HomeScreen", {"screen HomeScreen"}, true},
      // The prompt leads where the reply's "newversion" says.
      {"new version",
       {"--variant", "newversion"},
       "update A new version of the game is ready|http://127.0.0.1/update|0",
       {"screen HomeScreen", "update A new version of the game is ready|http://127.0.0.1/update|0"},
       false},
      {"next not 0", {"--variant", "next"}, "reply 34 code=0", {}, false},
  };
  test::LiveManagerEnv env;
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    std::vector<std::string> options = v.options;
    options.push_back("--lenient-key");  // the client keeps the key of the run before
    test::DevServer server("login", options);
    ASSERT_TRUE(server.running()) << server.error();
    Flow flow(env);
    flow.loginAt(server);
    ASSERT_TRUE(flow.stepUntilSeen(v.last)) << testing::PrintToString(flow.screen().lines);
    test::stepWaiting(flow.frames, 5);
    const std::string code = v.options[1] == "refused" ? "1" : "0";
    Lines expected = {"waiting 15", "event 100000", "reply 34 code=" + code};
    expected.insert(expected.end(), v.lines.begin(), v.lines.end());
    EXPECT_EQ(flow.screen().lines, expected);
    EXPECT_EQ(flow.manager().isForeign(), v.restricted);
    if (code == "0") {
      EXPECT_EQ(flow.manager().settings().getBool(settings_key::kSpecial, !v.restricted),
                v.restricted);
    } else {
      // The refusal stops the network: no reconnection follows.
      EXPECT_TRUE(Client::getInstance().isSleep());
      EXPECT_EQ(flow.storedPassword(), "");
    }
  }
}

TEST(SessionFlow, ADroppedConnectionIsRepairedWithTheSessionsOwnLogin) {
  test::DevServer server("login",
                         {"--user", kUser, "--password", kPassword, "--drop-after", "0.3"});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  Flow flow(env);
  flow.loginAt(server);
  ASSERT_TRUE(flow.stepUntilSeen("screen HomeScreen"))
      << testing::PrintToString(flow.screen().lines);
  // The saved login now names another account and login type: a reconnection must not use it.
  flow.manager().settings().setInt(settings_key::kLoginType, 2);
  flow.manager().settings().setString(settings_key::kUsername, "someone-else");
  flow.screen().lines.clear();

  ASSERT_TRUE(flow.stepUntil([&] { return flow.screen().count("reply 34 code=0") == 1; }))
      << testing::PrintToString(flow.screen().lines);
  EXPECT_EQ(flow.screen().lines,
            (Lines{"event 100003", "waiting 30", "event 100000", "waiting 15", "reply 34 code=0"}));
  // Still on the home screen, logged in again, the waiting layer gone.
  EXPECT_TRUE(flow.manager().isLoggedIn());
  EXPECT_FALSE(flow.screen().waiting());
  EXPECT_EQ(flow.screen().currentScreen(), screen_name::kHome);
  const Lines logins = server.logLines("IN xml login(34)");
  ASSERT_EQ(logins.size(), 2u) << server.log();
  EXPECT_NE(logins[1].find("\"logintype\": \"0\""), std::string::npos) << logins[1];
  EXPECT_NE(logins[1].find("\"username\": \"player1\""), std::string::npos) << logins[1];
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

TEST(SessionFlow, AReconnectionThatFindsNoServerEndsOnTheStartScreenWithItsMessage) {
  auto server =
      std::make_unique<test::DevServer>("login", std::vector<std::string>{"--drop-after", "0.3"});
  ASSERT_TRUE(server->running()) << server->error();
  test::LiveManagerEnv env;
  Flow flow(env);
  flow.loginAt(*server);
  ASSERT_TRUE(flow.stepUntilSeen("screen HomeScreen"))
      << testing::PrintToString(flow.screen().lines);
  flow.screen().lines.clear();
  ASSERT_TRUE(flow.stepUntilSeen("event 100003")) << testing::PrintToString(flow.screen().lines);
  // The server goes while the reconnection waits out its connect delay.
  server.reset();
  ASSERT_TRUE(flow.stepUntilSeen("message 266")) << testing::PrintToString(flow.screen().lines);
  EXPECT_EQ(flow.screen().lines, (Lines{"event 100003", "waiting 30", "event 100001",
                                        "screen StartScreen", "message 266"}));
  EXPECT_FALSE(flow.manager().isLoggedIn());
  EXPECT_FALSE(flow.screen().waiting());
  EXPECT_TRUE(Client::getInstance().isSleep());
}

TEST(SessionFlow, LogoutEndsOnTheStartScreenWithoutReconnecting) {
  test::DevServer server("login");
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  Flow flow(env);
  flow.loginAt(server);
  ASSERT_TRUE(flow.stepUntilSeen("screen HomeScreen"))
      << testing::PrintToString(flow.screen().lines);
  flow.screen().lines.clear();
  flow.session().sendLogout(LoginSession::kHomeLogoutWaitingSeconds);
  ASSERT_TRUE(flow.stepUntilSeen("screen StartScreen"))
      << testing::PrintToString(flow.screen().lines);
  test::stepWaiting(flow.frames, 30);
  const Lines& lines = flow.screen().lines;
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "waiting 3");
  EXPECT_TRUE(lines[1] == "event 100003" || lines[1] == "event 100002") << lines[1];
  EXPECT_EQ(lines[2], "screen StartScreen");
  EXPECT_FALSE(flow.session().isLoggingOut());
  EXPECT_TRUE(Client::getInstance().isSleep());
  EXPECT_EQ(server.logLines("ACCEPT").size(), 1u) << server.log();
  EXPECT_EQ(server.logLines("IN xml bye(86)").size(), 1u) << server.log();
}

TEST(SessionFlow, AWrongPasswordAfterAGoodOneLeavesTheGoodOneSaved) {
  test::DevServer server("login", {"--user", kUser, "--password", kPassword});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  {
    Flow flow(env);
    flow.loginAt(server);
    ASSERT_TRUE(flow.stepUntilSeen("screen HomeScreen"))
        << testing::PrintToString(flow.screen().lines);
    ASSERT_EQ(flow.storedPassword(), kPassword);

    flow.screen().lines.clear();
    flow.loginAt(server, "wrong-pass");
    ASSERT_TRUE(flow.stepUntilSeen("toast Wrong user name or password"))
        << testing::PrintToString(flow.screen().lines);
    EXPECT_EQ(flow.screen().lines,
              (Lines{"waiting 15", "event 100000", "reply 34 code=1", "screen StartScreen",
                     "toast Wrong user name or password"}));
    EXPECT_EQ(flow.storedPassword(), kPassword);
  }
  // And after a restart of the program, from the files.
  env.restart();
  FileSecretStore secrets(engine::FileUtils::getInstance().writablePath());
  env.manager().setSecretStore(&secrets);
  EXPECT_EQ(env.manager().getPassword(), kPassword);
  EXPECT_EQ(env.manager().settings().getString(settings_key::kUsername, ""), kUser);
  env.manager().setSecretStore(nullptr);
  EXPECT_EQ(settingsFile(env).find("wrong-pass"), std::string::npos);
}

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
    Flow flow(env);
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
  Flow flow(env);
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
