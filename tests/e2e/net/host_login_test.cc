// The host's main job: the program against the local game server's login scenario, with a
// saved login seeded from the command line, read from its trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/data/md5.h"
#include "engine/platform/file_utils.h"
#include "tests/e2e/net/host_login_run.h"
#include "tests/support/dev_server.h"
#include "tests/support/host_run.h"
#include "tests/support/temp_dir.h"

namespace {

// The server's account and the host's login share this value, and the last checks search the
// output for it, so it must be a text that no other line would contain.
constexpr const char* kPassword = "host-secret";

// One run gives three things to check: the host's trace, the server's own log and the files left
// in `home`. The login must show in all of them, the password in neither the trace nor the
// settings.
TEST(HostLogin, StartUpConnectionKeyExchangeLoginAndReplyShowInTheTrace) {
  test::DevServer server("login", {"--user", "player1", "--password", kPassword});
  ASSERT_TRUE(server.running()) << server.error();
  test::TempDir home;
  test::HostRun run = test::runHostLogin(server, home, "player1", kPassword);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string& out = run.out;
  // In this order.
  const char* steps[] = {"app Tolk 4.0.0 product 8 design 1280",
                         "screen StartScreen fade 0.3",
                         "net parked 34 login type=0 ",
                         "event 100000",
                         "net out 0 key type=3",
                         "net in -1 type=3",
                         "net out 34 login type=0 ",
                         "net in 34 login type=0 ",
                         "session logged in as player1",
                         "screen HomeScreen none",
                         "net out 113 userinfo type=0",
                         "net out 150 json type=5 {\"type\":130",
                         "host stopped"};
  // `at` is where the next search starts. Each step is searched with a newline before it, so it
  // matches only at the start of a line and may be just the beginning of that line.
  size_t at = 0;
  for (const char* step : steps) {
    size_t found = out.find(std::string("\n") + step, at);
    // This has to stop the test: npos + 1 wraps to 0, and the next step would be searched from the
    // top again, losing the order.
    ASSERT_NE(found, std::string::npos) << step << "\n" << out;
    // Moves past the matched newline only, so the newline that ends this line can still open the
    // next step's match.
    at = found + 1;
  }
  EXPECT_EQ(out.find("StartScreen not built yet"), std::string::npos) << out;
  // One line for each of the two switches.
  size_t switches = 0;
  // Searching again from `line` itself would find the same newline for ever, hence the + 1.
  for (size_t line = out.find("\nscreen "); line != std::string::npos;
       line = out.find("\nscreen ", line + 1))
    ++switches;
  EXPECT_EQ(switches, 2u) << out;
  // Shows that the trace did write the password field, masked, so the search for the secret below
  // has something to prove.
  EXPECT_NE(out.find("password=***"), std::string::npos) << out;
  EXPECT_EQ(server.logLines("IN xml login(34)").size(), 1u) << server.log();
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
  // Start-up made the resource packs' folder (the packs the login asked for wait for a resource
  // server, which this run has not).
  EXPECT_TRUE(std::filesystem::is_directory(home.file("mavrocket/temp"))) << out;
  // A settings file that can't be read becomes an empty text, which fails the user name check
  // below.
  std::string settings = engine::FileUtils::readFile(home.file("settings")).value_or("");
  EXPECT_NE(settings.find("player1"), std::string::npos) << settings;
  for (const std::string& secret : {std::string(kPassword), md5(kPassword)}) {
    EXPECT_EQ(out.find(secret), std::string::npos) << out;
    EXPECT_EQ(settings.find(secret), std::string::npos) << settings;
  }
}

// Calls runHost directly, because runHostLogin would pass a password file; here the command line
// names the user only.
TEST(HostLogin, ThePasswordMayComeFromTheEnvironment) {
  test::DevServer server("login", {"--user", "player1", "--password", kPassword});
  ASSERT_TRUE(server.running()) << server.error();
  test::TempDir home;
  // Set in this process for the host started below to inherit; the 1 replaces any value already
  // there.
  setenv("VEXMORA_PASSWORD", kPassword, 1);
  test::HostRun run =
      test::runHost(VEXMORA_HOST, {"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--server",
                                   "127.0.0.1:" + server.portText(), "--user", "player1",
                                   "--seconds", "6", "--trace"});
  // Removed before the checks, so later tests in this process don't see it.
  unsetenv("VEXMORA_PASSWORD");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(test::hasLine(run.out, "session logged in as player1")) << run.out;
  EXPECT_EQ(run.out.find(kPassword), std::string::npos) << run.out;
}

}  // namespace
