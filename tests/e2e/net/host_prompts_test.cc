// The host against the local game server, read from its trace and its closing scene dump: the
// update prompt of a login that announces a new version, and a server notice on the home screen
// and on the start screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dev_server.h"
#include "tests/support/host_run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kPassword = "host-secret";
constexpr const char* kNotice = "Server maintenance at noon";

test::HostRun runAgainst(const test::DevServer& server, const test::TempDir& home) {
  // Long enough for the splash's second, the login and the home screen's switch on any build.
  return test::runHost(
      VEXMORA_HOST, {"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--server",
                     "127.0.0.1:" + server.portText(), "--user", "player1", "--password", kPassword,
                     "--seconds", "6", "--trace", "--dump"});
}

// Where each step is found, in this order; npos for the first one missing.
size_t findInOrder(const std::string& out, const std::vector<std::string>& steps) {
  size_t at = 0;
  for (const std::string& step : steps) {
    size_t found = out.find("\n" + step, at);
    if (found == std::string::npos) return std::string::npos;
    at = found + 1;
  }
  return at;
}

TEST(HostPrompts, ANewVersionShowsTheUpdatePromptOnTheHomeScreen) {
  test::DevServer server("login",
                         {"--user", "player1", "--password", kPassword, "--variant", "newversion"});
  ASSERT_TRUE(server.running()) << server.error();
  test::TempDir home;
  test::HostRun run = runAgainst(server, home);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string& out = run.out;
  const size_t prompt =
      findInOrder(out, {"session logged in as player1", "screen HomeScreen none",
                        "confirm A new version of the game is ready", "host ran"});
  ASSERT_NE(prompt, std::string::npos) << out;
  // Still open when the run ends: the dialog stands on the home screen.
  const size_t dump = out.find("\nScene", prompt);
  ASSERT_NE(dump, std::string::npos) << out;
  EXPECT_NE(out.find("\"A new version of the game is ready\"", dump), std::string::npos) << out;
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

TEST(HostPrompts, ANoticeOnTheHomeScreenIsToastedAndTheConnectionStays) {
  test::DevServer server("login", {"--user", "player1", "--password", kPassword, "--notice",
                                   kNotice, "--notice-at", "lobby"});
  ASSERT_TRUE(server.running()) << server.error();
  test::TempDir home;
  test::HostRun run = runAgainst(server, home);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string& out = run.out;
  const size_t toast = findInOrder(out, {"session logged in as player1", "screen HomeScreen none",
                                         std::string("toast ") + kNotice});
  ASSERT_NE(toast, std::string::npos) << out;
  // No connection event after it: the network was left running, and no reconnection followed.
  const size_t end = out.find("\nhost ran", toast);
  ASSERT_NE(end, std::string::npos) << out;
  EXPECT_EQ(out.substr(toast, end - toast).find("event 10000"), std::string::npos) << out;
  EXPECT_EQ(server.logLines("ACCEPT").size(), 1u) << server.log();
  EXPECT_EQ(server.logLines("END").size() + server.logLines("CLOSE").size() > 0, true)
      << "the connection ends with the host" << server.log();
}

TEST(HostPrompts, ANoticeOnTheStartScreenStopsTheNetwork) {
  test::DevServer server("login", {"--user", "player1", "--password", kPassword, "--notice",
                                   kNotice, "--notice-at", "key"});
  ASSERT_TRUE(server.running()) << server.error();
  test::TempDir home;
  test::HostRun run = runAgainst(server, home);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string& out = run.out;
  ASSERT_NE(findInOrder(out, {"screen StartScreen fade 0.3", std::string("toast ") + kNotice}),
            std::string::npos)
      << out;
  // The login reply that was on its way is never taken: the client stopped listening.
  EXPECT_EQ(out.find("session logged in as"), std::string::npos) << out;
  EXPECT_EQ(out.find("screen HomeScreen"), std::string::npos) << out;
}

}  // namespace
