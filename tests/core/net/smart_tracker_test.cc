/*
 * Runs the tracker against a local HTTP server and checks when log lines are posted, held back or
 * dropped. A line sent while the tracker is idle starts a post; lines sent during that post gather
 * and leave together in the next one. Lines are accepted only after init() and with a link set,
 * and three failed posts in a row switch the tracker off. Tests step frames until sending() is
 * false before they judge the result of a post.
 */
#include "core/tracker/smart_tracker.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/config/settings_keys.h"
#include "engine/base/director.h"
#include "engine/network/http_client.h"
#include "engine/platform/settings_store.h"
#include "tests/support/frame_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_manager.h"

namespace {

class SmartTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.running()) << server_.error(); }
  void TearDown() override { engine::Director::getInstance().scheduler().clearMainThreadTasks(); }

  std::vector<std::string> postedBodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : server_.requests()) {
      if (request.method == "POST") bodies.push_back(request.body);
    }
    return bodies;
  }

  // Returns false if a post is still out when the stepping gives up, so callers assert it before
  // reading failures().
  bool settle(SmartTracker& tracker) {
    return test::stepUntil(driver_, [&] { return !tracker.sending(); });
  }

  test::ManagerEnv env_;
  test::TempDir root_;
  test::LocalHttpServer server_{root_.path()};
  engine::HttpClient client_;
  test::FrameDriver driver_;
};

TEST_F(SmartTrackerTest, LinesLoggedDuringAPostGoOutTogetherInTheNext) {
  SmartTracker tracker(&client_);
  tracker.init();
  tracker.setLink(server_.url("track"));
  tracker.sendAppStarted();
  EXPECT_TRUE(tracker.sending());
  tracker.send("GotoScreen: HomeScreen");
  tracker.send("ShowPopup: SettingPopup");
  tracker.send("Login with alice");
  // Three more lines, yet still one request: they wait in the buffer instead of opening posts of
  // their own.
  EXPECT_EQ(client_.pendingCount(), 1u);
  // The second body is visible as soon as the server has it, perhaps before the tracker has
  // handled the reply, hence the settle() that follows.
  ASSERT_TRUE(test::stepUntil(driver_, [&] { return postedBodies().size() == 2; }));
  ASSERT_TRUE(settle(tracker));

  auto bodies = postedBodies();
  ASSERT_EQ(bodies.size(), 2u);
  // Matches a prefix such as "[12:34:56][042]". The id consists of digits, so it needs no escaping
  // in the pattern.
  std::string line = R"(\[\d\d:\d\d:\d\d\]\[)" + tracker.id() + R"(\])";
  EXPECT_TRUE(
      std::regex_match(bodies[0], std::regex(line + "AppStarted: " + env_.manager().getPlatform())))
      << bodies[0];
  // regex_match must cover the whole body, so lines are joined by a newline with none after the
  // last.
  EXPECT_TRUE(std::regex_match(
      bodies[1], std::regex(line + "GotoScreen: HomeScreen\n" + line + "ShowPopup: SettingPopup\n" +
                            line + "Login with alice")))
      << bodies[1];
  EXPECT_EQ(tracker.failures(), 0);
  EXPECT_TRUE(tracker.buffer().empty());
}

TEST_F(SmartTrackerTest, ThreeFailedPostsInARowSilenceIt) {
  SmartTracker tracker(&client_);
  tracker.init();
  tracker.setLink(server_.url("status/500"));
  for (int i = 0; i < 2; ++i) {
    tracker.send("line");
    // Settling after each line keeps one line to one post; lines sent during a post would merge
    // and give fewer failures to count.
    ASSERT_TRUE(settle(tracker));
  }
  EXPECT_EQ(tracker.failures(), 2);

  // A success in between starts the count again.
  tracker.setLink(server_.url("track"));
  tracker.send("line");
  ASSERT_TRUE(settle(tracker));
  EXPECT_EQ(tracker.failures(), 0);

  // A reply that breaks off counts as a failure just like status 500.
  tracker.setLink(server_.url("truncated"));
  for (int i = 0; i < 3; ++i) {
    // Checked before each send: the tracker is still active after two failures, and the third
    // turns it off.
    EXPECT_TRUE(tracker.getActived());
    tracker.send("line");
    ASSERT_TRUE(settle(tracker));
  }
  EXPECT_FALSE(tracker.getActived());
  int before = static_cast<int>(server_.requests().size());
  tracker.send("not sent");
  EXPECT_FALSE(tracker.sending());
  EXPECT_EQ(client_.pendingCount(), 0u);
  test::stepWaiting(driver_, 5);
  EXPECT_EQ(static_cast<int>(server_.requests().size()), before);
  // Two posts with status 500, one success and three truncated replies make six; the line sent
  // after that adds none.
  EXPECT_EQ(before, 6);
}

TEST_F(SmartTrackerTest, WithoutLinkOrInitNothingIsLogged) {
  SmartTracker tracker(&client_);
  tracker.setLink(server_.url("track"));
  tracker.send("before init");
  // The line is dropped, not saved up for a later init().
  EXPECT_TRUE(tracker.buffer().empty());

  tracker.init();
  tracker.setLink("");
  tracker.send("no link");
  EXPECT_TRUE(tracker.buffer().empty());
  EXPECT_FALSE(tracker.sending());
  EXPECT_EQ(client_.pendingCount(), 0u);
  // Gives a stray post time to arrive, so the empty request list covers both lines.
  test::stepWaiting(driver_, 5);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(SmartTrackerTest, IdIsDrawnOnceAndSurvivesRestarts) {
  std::string id;
  {
    SmartTracker first(&client_);
    first.init();
    id = first.id();
  }
  EXPECT_TRUE(std::regex_match(id, std::regex(R"(\d\d\d)"))) << id;
  // The setting holds the same three-character text that id() returns.
  EXPECT_EQ(engine::SettingsStore::getInstance().getString(settings_key::kTracker, ""), id);

  env_.restart();
  SmartTracker second(&client_);
  second.init();
  EXPECT_EQ(second.id(), id);
}

TEST_F(SmartTrackerTest, ReplyAfterTheTrackerIsGoneIsDropped) {
  {
    SmartTracker tracker(&client_);
    tracker.init();
    tracker.setLink(server_.url("track"));
    tracker.send("line");
    // Waits for the reply's task to be queued without running a frame, so the tracker is destroyed
    // while that task is still waiting.
    ASSERT_TRUE(engine::Director::getInstance().scheduler().waitForMainThreadTasks(
        std::chrono::seconds(30)));
  }
  // The queued task runs in these frames, after the tracker has gone, and the client must still
  // count its request as finished.
  test::stepWaiting(driver_, 5);
  EXPECT_EQ(client_.pendingCount(), 0u);
}

}  // namespace
