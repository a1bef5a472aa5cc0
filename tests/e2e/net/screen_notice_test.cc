// Game screens on the real client and login session against the local game server: a server
// notice (frame type 2) that reaches the home screen while its waiting layer shows is toasted
// for 3 s and hides the waiting layer, and the connection stays; the same notice on the start
// screen stops the network before the login reply is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/manager/game_manager.h"
#include "core/manager/ports.h"
#include "screens/game/game_screen.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"
#include "tests/e2e/net/live_program.h"
#include "tests/support/dev_server.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/step_until.h"
#include "ui/widgets/toast.h"

namespace {

constexpr const char* kUser = "player1";
constexpr const char* kPassword = "notice-pass";
constexpr const char* kNotice = "Server maintenance at noon";

// A game screen that sends for real (through the session) and builds nothing.
class LiveScreen : public GameScreen {
 public:
  static LiveScreen* create(const std::string& name) {
    auto* screen = GameScreen::make<LiveScreen>();
    screen->name_ = name;
    return screen;
  }
  std::string getName() const override { return name_; }

 private:
  std::string name_;
};

// The server's options: the account, and the notice sent after the key ("key") or with the
// lobby data ("lobby").
std::vector<std::string> noticeAt(const char* when) {
  return {"--user", kUser, "--password", kPassword, "--notice", kNotice, "--notice-at", when};
}

// The program's wiring as the host does it, with the start and home screens as live screens.
class NoticeRun : public test::LiveProgram {
 public:
  explicit NoticeRun(test::LiveManagerEnv& env)
      : LiveProgram(env, nullptr, &ScreenRegistry::getInstance()) {
    ScreenFactory& factory = ScreenFactory::getInstance();
    factory.add(screen_name::kStart,
                [](const Packet&) { return LiveScreen::create(screen_name::kStart); });
    factory.add(screen_name::kHome,
                [](const Packet&) { return LiveScreen::create(screen_name::kHome); });
    ScreenRegistry::getInstance().open(screen_name::kStart, ScreenTransition::None, 0);
    frames.runFor(0.1f);
  }

  void loginAt(const test::DevServer& server) {
    connectTo(server);
    session().loginWithPassword(kUser, kPassword);
  }
  GameScreen* current() const { return manager().getScreen<GameScreen*>(); }
  bool onScreen(const char* name) const {
    GameScreen* screen = current();
    return screen && screen->getName() == name && screen->isStarted();
  }
  bool toasted(GameScreen* screen) const {
    Toast* toast = screen->getToast();
    return toast && toast->isVisible() && toast->getLabel()->getString() == kNotice;
  }
  bool connected() const {
    MainConnection* connection = manager().getMainConnection();
    return connection && !connection->isIdle();
  }
};

TEST(ScreenNotice, OnTheHomeScreenItIsToastedForThreeSecondsAndHidesTheWaitingLayer) {
  test::DevServer server("login", noticeAt("lobby"));
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  NoticeRun run(env);
  run.loginAt(server);
  ASSERT_TRUE(run.stepUntil([&] { return run.onScreen(screen_name::kHome); })) << server.log();
  GameScreen* home = run.current();
  // The home screen asks for its lobby data and waits; the notice comes behind the answer.
  home->showWaiting(15);
  ASSERT_TRUE(home->isWaiting());
  home->sendPacket(home->newJsonPacket(130));
  ASSERT_TRUE(run.stepUntil([&] { return run.toasted(home); })) << server.log();
  EXPECT_FALSE(home->isWaiting());
  EXPECT_TRUE(run.connected()) << "only the start screen stops the network";
  run.frames.runFor(2.8f);
  EXPECT_TRUE(run.toasted(home));
  run.frames.runFor(0.5f);
  EXPECT_FALSE(run.toasted(home)) << "shown for 3 s";
  EXPECT_TRUE(run.connected());
  EXPECT_EQ(run.current(), home);
  EXPECT_EQ(server.logLines("ACCEPT").size(), 1u) << server.log();
}

TEST(ScreenNotice, OnTheStartScreenItStopsTheNetworkBeforeTheLoginReplyIsTaken) {
  test::DevServer server("login", noticeAt("key"));
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  NoticeRun run(env);
  GameScreen* start = run.current();
  ASSERT_NE(start, nullptr);
  run.loginAt(server);
  EXPECT_TRUE(start->isWaiting());
  ASSERT_TRUE(run.stepUntil([&] { return run.toasted(start); })) << server.log();
  EXPECT_FALSE(start->isWaiting());
  EXPECT_FALSE(run.connected());
  // Whatever the server still sends is never taken: no login, no switch, no reconnection.
  test::stepWaiting(run.frames, 100);
  EXPECT_EQ(run.current(), start);
  EXPECT_FALSE(env.manager().isLoggedIn());
  EXPECT_EQ(server.logLines("ACCEPT").size(), 1u) << server.log();
}

}  // namespace
