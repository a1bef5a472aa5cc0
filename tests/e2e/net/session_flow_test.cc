// The login session against the local game server over loopback (the harness is in
// flow_screen.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/config/settings_keys.h"
#include "core/data/md5.h"
#include "core/manager/game_manager.h"
#include "core/net/client.h"
#include "core/trace/trace.h"
#include "engine/platform/file_utils.h"
#include "screens/session/login_session.h"
#include "shell/file_secret_store.h"
#include "tests/e2e/net/flow_screen.h"
#include "tests/support/dev_server.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/step_until.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kUser = test::kFlowUser;
constexpr const char* kPassword = test::kFlowPassword;
using test::Flow;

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

}  // namespace
