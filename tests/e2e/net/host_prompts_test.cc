// The host against the local game server, read from its trace and its closing scene dump: the
// update prompt of a login that announces a new version, and a server notice on the home screen
// and on the start screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/net/host_login_run.h"
#include "tests/support/dev_server.h"
#include "tests/support/host_run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kPassword = "host-secret";
constexpr const char* kNotice = "Server maintenance at noon";

// The host with its dump against a login server started with the account and `options`.
class HostPrompts : public testing::Test {
 protected:
  void runWith(std::vector<std::string> options) {
    options.insert(options.begin(), {"--user", "player1", "--password", kPassword});
    server_.emplace("login", options);
    ASSERT_TRUE(server_->running()) << server_->error();
    run_ = test::runHostLogin(*server_, home_, "player1", kPassword, {"--dump"});
    EXPECT_EQ(run_.exitCode, 0) << run_.out;
  }
  const test::DevServer& devServer() const { return *server_; }
  const std::string& hostOutput() const { return run_.out; }

 private:
  std::optional<test::DevServer> server_;
  test::TempDir home_;
  test::HostRun run_{-1, ""};
};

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

TEST_F(HostPrompts, ANewVersionShowsTheUpdatePromptOnTheHomeScreen) {
  ASSERT_NO_FATAL_FAILURE(runWith({"--variant", "newversion"}));
  const std::string& out = hostOutput();
  const test::DevServer& server = devServer();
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

TEST_F(HostPrompts, ANoticeOnTheHomeScreenIsToastedAndTheConnectionStays) {
  ASSERT_NO_FATAL_FAILURE(runWith({"--notice", kNotice, "--notice-at", "lobby"}));
  const std::string& out = hostOutput();
  const test::DevServer& server = devServer();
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

TEST_F(HostPrompts, ANoticeOnTheStartScreenStopsTheNetwork) {
  ASSERT_NO_FATAL_FAILURE(runWith({"--notice", kNotice, "--notice-at", "key"}));
  const std::string& out = hostOutput();
  ASSERT_NE(findInOrder(out, {"screen StartScreen fade 0.3", std::string("toast ") + kNotice}),
            std::string::npos)
      << out;
  // The login reply that was on its way is never taken: the client stopped listening.
  EXPECT_EQ(out.find("session logged in as"), std::string::npos) << out;
  EXPECT_EQ(out.find("screen HomeScreen"), std::string::npos) << out;
}

}  // namespace
