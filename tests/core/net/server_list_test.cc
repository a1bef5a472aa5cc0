/*
 * Covers the server address list from text to screen: cutting entries out of a reply, building the
 * query, handing entries out in turn, and a game manager that downloads the list from a local HTTP
 * server. The manager tests call nextIp or startNetwork, step frames, and read the outcome as a
 * recorded screen event: -999999 comes with an address, -999998 with none. A list that has been
 * downloaded is reused, while a reply without entries leaves the list empty, so the next call asks
 * the service again.
 */
#include "core/net/server_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/manager/game_manager.h"
#include "core/native/native_util.h"
#include "engine/base/director.h"
#include "engine/network/http_client.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/recording_screen.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_manager.h"

namespace {

using Entries = std::vector<std::string>;

TEST(IpList, EntriesAreTheTextsBetweenTheTags) {
  struct Case {
    const char* body;
    Entries entries;
  };
  // Tags match exactly, case and spaces included, and an entry runs from an opening tag to the
  // first closing tag after it. So a nested opening tag becomes part of the text, and "</ip >"
  // closes nothing: that entry runs on to the next real closing tag.
  const Case cases[] = {
      {"", {}},
      {"no tags at all", {}},
      {"<ip>10.0.0.1:8800</ip>", {"10.0.0.1:8800"}},
      {"servers:\n<ip>a.example:1</ip>, <ip>b.example:2</ip>\nend", {"a.example:1", "b.example:2"}},
      // An opening tag without a closing one ends the scan.
      {"<ip>a:1</ip><ip>b:2", {"a:1"}},
      {"<ip>a:1", {}},
      {"</ip><ip>a:1</ip>", {"a:1"}},
      {"<ip><ip>a:1</ip></ip>", {"<ip>a:1"}},
      {"<ip></ip>", {""}},
      {"<IP>a:1</IP>", {}},
      {"<ip>a:1</ip ><ip>b:2</ip>", {"a:1</ip ><ip>b:2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseIpList(c.body), c.entries) << c.body;
  }
}

TEST(IpList, EveryShorterPrefixOfAnEntryGivesNothing) {
  const std::string whole = "<ip>game.example:8800</ip>";
  // The longest prefix lacks just the final ">", so even an almost complete closing tag must not
  // yield an entry.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_TRUE(parseIpList(whole.substr(0, size)).empty()) << size;
  }
  EXPECT_EQ(parseIpList(whole), Entries{"game.example:8800"});
}

TEST(IpList, AHugeReplyKeepsABoundedList) {
  std::string body;
  // Goes five entries over the limit. Numbering starts at 0, so a last entry of kMaxEntries - 1
  // shows that the first ones are kept and the surplus is dropped.
  for (size_t i = 0; i < ServerList::kMaxEntries + 5; ++i)
    body += "<ip>h:" + std::to_string(i) + "</ip>";
  Entries entries = parseIpList(body);
  ASSERT_EQ(entries.size(), ServerList::kMaxEntries);
  EXPECT_EQ(entries.back(), "h:" + std::to_string(ServerList::kMaxEntries - 1));
}

TEST(IpList, TheQueryCarriesTheDistributorAndThePlatformNumber) {
  EXPECT_EQ(ipListUrl("http://list.example/ip", "1", "android"),
            "http://list.example/ip?buildid=1&versionnumber=1&platform=2");
  EXPECT_EQ(ipListUrl("http://list.example/ip", "77", "ios"),
            "http://list.example/ip?buildid=77&versionnumber=1&platform=1");
  // An id from the shell can neither add parameters nor end the query.
  const struct {
    // A std::string, because one id contains a NUL that would end a C string early. Its length of
    // 4 keeps n, NUL, l and CR and leaves out the final LF.
    std::string id;
    // Letters, digits and - . _ ~ stay as they are; the other bytes become % and two uppercase hex
    // digits, so a two-byte UTF-8 character turns into two such groups.
    const char* encoded;
  } ids[] = {
      {"store-2.b_~x", "store-2.b_~x"},
      {"a&platform=1", "a%26platform%3D1"},
      {"x#frag y", "x%23frag%20y"},
      {"\xC3\xA9/?", "%C3%A9%2F%3F"},
      {std::string("n\0l\r\n", 4), "n%00l%0D"},
      {"", ""},
  };
  for (const auto& item : ids) {
    EXPECT_EQ(ipListUrl("http://h/ip", item.id, "android"),
              std::string("http://h/ip?buildid=") + item.encoded + "&versionnumber=1&platform=2")
        << item.encoded;
  }
}

TEST(ServerListTurns, EntriesInTurnThenNoneThenTheFirstAgain) {
  ServerList list;
  EXPECT_FALSE(list.next());
  list.replace({"a:1", "b:2"});
  // -1 is the position before the first entry; next() moves forward first and then returns.
  EXPECT_EQ(list.index(), -1);
  EXPECT_EQ(list.next(), "a:1");
  EXPECT_EQ(list.next(), "b:2");
  EXPECT_EQ(list.index(), 1);
  // Passing the end gives one empty result and rewinds to -1, which is why the following call
  // returns a:1 again.
  EXPECT_FALSE(list.next());
  EXPECT_EQ(list.index(), -1);
  EXPECT_EQ(list.next(), "a:1");
  // One entry of the old list is already handed out here. Without a rewind in replace(), next()
  // would move to position 1, past the end of the new one-entry list.
  list.replace({"c:3"});
  EXPECT_EQ(list.next(), "c:3");
}

// GameManager::nextIp against a local IP-list service.
class NextIp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.error();
    manager().setMainConnection(&connection_);
    manager().setHttpClient(&http_);
    screen_.attach(manager());
  }
  // The scheduler belongs to the Director singleton and outlives the fixture, so tasks left in it
  // could otherwise run during a later test.
  void TearDown() override { engine::Director::getInstance().scheduler().clearMainThreadTasks(); }

  GameManager& manager() { return env_.manager(); }
  void serve(const std::string& name, const std::string& body) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // request can read it.
    std::ofstream(root_.file(name), std::ios::binary) << body;
  }
  std::string urlOf(const std::string& name) {
    return ipListUrl(server_.url(name), NativeUtil::getDtid(), manager().getPlatform());
  }
  // The next event handed to the screen.
  std::string nextEvent() {
    test::stepUntil(driver_, [&] { return !screen_.calls.empty(); });
    // A timeout gives "nothing", which fails the caller's comparison instead of calling front() on
    // an empty vector.
    if (screen_.calls.empty()) return "nothing";
    std::string call = screen_.calls.front();
    screen_.calls.erase(screen_.calls.begin());
    return call;
  }
  int downloads(const std::string& name) { return server_.count("GET", "/" + name); }

  test::ManagerEnv env_;
  // Must stay above server_, whose initializer reads root_.path(): members are built in
  // declaration order.
  test::TempDir root_;
  test::LocalHttpServer server_{root_.path()};
  engine::HttpClient http_;
  test::FakeConnection connection_;
  test::RecordingScreen screen_;
  test::FrameDriver driver_;
};

TEST_F(NextIp, ADownloadedListIsHandedOutInTurnAndKept) {
  serve("iplist", "<ip>one.example:1</ip>\n<ip>two.example:2</ip>\n<ip>three.example:3</ip>\n");
  manager().setIpListUrl(urlOf("iplist"));
  manager().startNetwork();
  EXPECT_EQ(nextEvent(), "event -999999 one.example:1");
  EXPECT_EQ(downloads("iplist"), 1);
  // With no server set, startNetwork() fetches the list and passes the address to the screen
  // without opening the connection.
  EXPECT_TRUE(connection_.starts.empty());

  // The first address came from startNetwork(), so two remain, then the empty turn, then the first
  // entry again, all from the one download.
  const char* expected[] = {"event -999999 two.example:2", "event -999999 three.example:3",
                            "event -999998 ", "event -999999 one.example:1"};
  for (const char* event : expected) {
    manager().nextIp();
    EXPECT_EQ(nextEvent(), event);
  }
  EXPECT_EQ(downloads("iplist"), 1);
  EXPECT_EQ(manager().serverList().entries().size(), 3u);
}

TEST_F(NextIp, TheEntryAloneIsTakenFromTheText) {
  serve("iplist", "<html><body>servers <ip>10.1.2.3:8800</ip> thanks</body></html>");
  manager().setIpListUrl(urlOf("iplist"));
  manager().nextIp();
  manager().nextIp();  // while the download runs: answered by the same reply
  EXPECT_EQ(nextEvent(), "event -999999 10.1.2.3:8800");
  // Further frames give a second event the chance to appear; two calls during one download must
  // produce a single answer.
  test::stepWaiting(driver_, 5);
  EXPECT_TRUE(screen_.calls.empty());
  EXPECT_EQ(downloads("iplist"), 1);
}

TEST_F(NextIp, AKnownHostIsConnectedToWithoutTheList) {
  manager().setIpListUrl(urlOf("iplist"));
  manager().setServer("game.example", "8800");
  manager().startNetwork();
  EXPECT_EQ(connection_.starts, Entries{"game.example:8800 id=0 buffer=1048576 delay=200"});
  test::stepWaiting(driver_, 5);
  EXPECT_TRUE(screen_.calls.empty());
  EXPECT_EQ(downloads("iplist"), 0);
}

TEST_F(NextIp, WithoutAUrlThereIsNoAddressAtOnce) {
  manager().nextIp();
  // Checked before any frame runs: the event is queued inside the call itself, and the frames just
  // deliver it.
  EXPECT_EQ(manager().eventQueueSize(), 1u);
  EXPECT_EQ(nextEvent(), "event -999998 ");
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(NextIp, AFailedOrEmptyReplyGivesNoAddressAndIsAskedAgainNextTime) {
  serve("short", "x");
  serve("none", "<p>no servers today</p>");
  serve("open", "<ip>a.example:1");
  // Each path is used in one round only, so its download count starts at zero. "missing" has no
  // file behind it, and "open" arrives intact but its entry is never closed.
  const std::vector<std::string> paths = {"status/500", "status/404", "missing",  "short",
                                          "none",       "open",       "truncated"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    manager().setIpListUrl(urlOf(path));
    manager().nextIp();
    EXPECT_EQ(nextEvent(), "event -999998 ");
    EXPECT_TRUE(manager().serverList().empty());
    // The failure before left nothing to hand out, so this call must download again, bringing the
    // count to 2.
    manager().nextIp();
    EXPECT_EQ(nextEvent(), "event -999998 ");
    EXPECT_EQ(downloads(path), 2);
  }
  // The service is gone altogether.
  manager().setIpListUrl(urlOf("none"));
  server_.stop();
  manager().nextIp();
  EXPECT_EQ(nextEvent(), "event -999998 ");
}

// Works without the fixture, whose manager lives as long as the test. Here the manager must go
// first, while the client, declared before env, stays alive to finish the request.
TEST(NextIpLifetime, AReplyAfterTheManagerHasGoneDoesNothing) {
  test::TempDir root;
  test::LocalHttpServer server(root.path());
  ASSERT_TRUE(server.running()) << server.error();
  std::ofstream(root.file("iplist"), std::ios::binary) << "<ip>a:1</ip>";
  engine::HttpClient http;
  auto env = std::make_unique<test::ManagerEnv>();
  env->manager().setHttpClient(&http);
  env->manager().setIpListUrl(server.url("iplist"));
  env->manager().nextIp();
  env.reset();
  test::FrameDriver driver;
  EXPECT_TRUE(test::stepUntil(driver, [&] { return http.pendingCount() == 0; }));
  // Shows that the request did reach the server, so the test can't pass merely because nothing was
  // sent.
  EXPECT_EQ(server.count("GET", "/iplist"), 1);
}

}  // namespace
