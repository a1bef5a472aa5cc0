// The shared local events, clicks and notice shortcuts of a game screen.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/manager/game_manager.h"
#include "core/message/local_event.h"
#include "core/trace/trace.h"
#include "screens/shared/shared_events.h"
#include "screens/start/username_popup.h"
#include "tests/screens/shared/shared_env.h"

namespace sharedtest {
namespace {

// Matches a whole line, not a prefix, so the caller must know its full text.
bool has(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// Each row feeds one event to the home screen and looks for the line it leaves. A refused payload
// still returns true: the code was recognised, only its text was not accepted. The two -1032 rows
// show the difference, a JSON array being passed on and a bare object refused.
TEST_F(SharedTest, EventsByCode) {
  struct Case {
    int code;
    const char* text;
    std::string line;
  };
  const std::vector<Case> cases = {
      {-1018, R"({"uid":"u1","data":"d1"})", "sent 150"},
      {-1017, "not json", "purchase result refused"},
      {-1032, R"([{"id":1}])", R"(HomeScreen friends [{"id":1}])"},
      {-1032, R"({"id":1})", "friends list refused"},
      {-1026, "a,b", "HomeScreen contacts a,b"},
      {-813, "a long message", "message a long message"},
      {-812, "a long toast", "toast a long toast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SharedScreen* screen = present("HomeScreen");
    LocalEvent event(c.code, c.text);
    EXPECT_TRUE(screen->globalEvent(&event));
    const std::vector<std::string> log = settle();
    // By prefix, because a line such as "sent 150" goes on with the request's body.
    bool found = std::any_of(log.begin(), log.end(),
                             [&](const std::string& l) { return l.rfind(c.line, 0) == 0; });
    EXPECT_TRUE(found) << c.line;
  }
  SharedScreen* screen = present("HomeScreen");
  // The pair runs on one screen and in this order, since hiding proves something only once the
  // waiting layer is up.
  LocalEvent waiting(-1024, "");
  screen->globalEvent(&waiting);
  EXPECT_TRUE(screen->isWaiting());
  LocalEvent hide(-1012, "");
  screen->globalEvent(&hide);
  EXPECT_FALSE(screen->isWaiting());
  // A code with no shared meaning returns false, which tells the caller that the event was not
  // handled here.
  LocalEvent other(-5, "");
  EXPECT_FALSE(screen->globalEvent(&other));
}

TEST_F(SharedTest, PrivateShellEventsReachTheTraceByCodeAndLengthOnly) {
  struct Case {
    int code;
    std::string text;
    std::vector<std::string> secrets;
  };
  using namespace shared_events;
  const std::vector<Case> cases = {
      {kLoginToken, "TOKEN-7f3a", {"TOKEN-7f3a"}},
      {kPurchase,
       R"({"uid":"u1","data":"RECEIPT-9d1","signature":"SIG-41c","moneytype":1})",
       {"RECEIPT-9d1", "SIG-41c"}},
      {kPurchaseRestored,
       R"({"uid":"u1","data":"RECEIPT-0b2","signature":"SIG-77e"})",
       {"RECEIPT-0b2", "SIG-77e"}},
      {kContactList, "Mai Lan:0912345678\nBa Hoa:0987654321", {"0912345678", "Mai Lan"}},
      {kFriendList, R"([{"id":"fb-20931","name":"Trang Vu"}])", {"fb-20931", "Trang Vu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    present("HomeScreen");
    // Only the trace's lines: the test screen's own hooks are handed the values on purpose.
    std::vector<std::string> traced;
    // The sink holds a reference to traced, which ends with this pass of the loop, so the sink has
    // to be replaced before then. The frames are stepped first, so that what they trace is still
    // caught here.
    trace::setSink([&](const std::string& line) { traced.push_back(line); });
    env_.manager().recvNativeData(c.code, c.text.data(), static_cast<int>(c.text.size()));
    frames_.step(30);
    trace::setSink([this](const std::string& line) { log_.push_back(line); });
    take();
    // The length is that of the raw text in bytes: "TOKEN-7f3a" must be traced as "*** (10
    // bytes)".
    const std::string line =
        "event " + std::to_string(c.code) + " *** (" + std::to_string(c.text.size()) + " bytes)";
    // Also keeps the search for secrets below from passing merely because nothing was traced.
    EXPECT_TRUE(has(traced, line)) << line;
    for (const std::string& l : traced) {
      for (const std::string& secret : c.secrets) {
        EXPECT_EQ(l.find(secret), std::string::npos) << secret << " in " << l;
      }
    }
  }
  // Other events keep their text.
  present("HomeScreen");
  env_.manager().pushEvent(-812, "a long toast");
  EXPECT_TRUE(has(settle(), "event -812 a long toast"));
}

TEST_F(SharedTest, NoticeShortcutsActOnlyOnTheHomeScreen) {
  SharedScreen* room = present("RoomScreen");
  room->onNotifyClicked(0);
  EXPECT_FALSE(room->isWaiting());
  EXPECT_FALSE(has(settle(), "sent 150"));
  SharedScreen* home = present("HomeScreen");
  home->onNotifyClicked(9);
  EXPECT_FALSE(home->isWaiting());
  // Action 9 has no shortcut and left no waiting layer behind; 5 sends a request, so its layer
  // stays up.
  home->onNotifyClicked(5);
  EXPECT_TRUE(home->isWaiting());
}

TEST_F(SharedTest, NoticeActionsByCode) {
  struct Case {
    int action;
    std::vector<std::string> lines;  // by prefix; none: nothing is sent or opened
  };
  // Action 11 puts this name in its request, and its expected line depends on it.
  GameManager::getInstance()->setUsername("me_1");
  const std::vector<Case> cases = {
      {0, {R"(sent 150 {"type":90,)"}},
      {1, {"sent 153"}},
      {2, {R"(sent 150 {"type":30,)"}},
      {3, {R"(sent 150 {"type":20,)"}},
      {4, {R"(sent 150 {"type":100,)"}},
      {5, {R"(sent 150 {"type":110,)"}},
      {6, {R"(sent 150 {"type":1,)"}},
      {7, {"AchieveScreen made type=1"}},
      {8, {"EmailScreen made partner= type=0"}},
      {11, {"sent 58 username=me_1"}},
      {9, {}},
      {10, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    SharedScreen* home = present("HomeScreen");
    home->onNotifyClicked(c.action);
    // The waiting layer goes up first; it stays for a request, goes with the screen left for a
    // switch, and an action without a shortcut takes it down again.
    const bool requests = !c.lines.empty() && c.lines[0].rfind("sent ", 0) == 0;
    // The first expected line decides: action 0 expects "sent 150" and must still be waiting,
    // while 7 expects a screen and 9 expects nothing, so neither may be.
    EXPECT_EQ(home->isWaiting(), requests);
    // Taken before settle(), so that the front of the log is what the click itself did first; the
    // later lines are appended behind it.
    std::vector<std::string> log = take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().rfind("waiting 15", 0), 0u) << log.front();
    for (const std::string& line : settle()) log.push_back(line);
    for (const std::string& line : c.lines) {
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
        return l.rfind(line, 0) == 0;
      })) << line;
    }
    // Looks for any request or new screen at all, so actions 9, 10 and -1 fail if they do
    // something the table doesn't list.
    const bool acted = std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.rfind("sent ", 0) == 0 || l.find(" made") != std::string::npos;
    });
    EXPECT_EQ(acted, !c.lines.empty());
    // Leaves no screen current, so the switch made by action 7 or 8 does not carry over into the
    // next case.
    env_.manager().setScreen(nullptr);
  }
}

// Both purchase codes must treat the same text alike. A missing moneytype is sent as 0 and a
// missing signature as an empty string, but without data, or when the text is not a JSON object,
// nothing is sent. The event counts as handled in every case.
TEST_F(SharedTest, APurchaseResultGoesToTheServerWithItsDefaults) {
  struct Case {
    const char* text;
    const char* sent;  // the request's end; null: nothing is sent
  };
  const std::vector<Case> cases = {
      {R"({"uid":"u1","data":"r1","signature":"s1","moneytype":2})",
       R"("mtype":2,"receipt":"r1","signature":"s1"})"},
      {R"({"uid":"u1","data":"r1"})", R"("mtype":0,"receipt":"r1","signature":""})"},
      {R"({"uid":"u1"})", nullptr},
      {R"(["u1","r1"])", nullptr},
      {"", nullptr},
  };
  for (int code : {-1018, -1017}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(code) + " " + c.text);
      SharedScreen* screen = present("HomeScreen");
      LocalEvent event(code, c.text);
      EXPECT_TRUE(screen->globalEvent(&event));
      const std::vector<std::string> log = settle();
      std::vector<std::string> sent;
      // Only the requests are kept, so the size check below catches a receipt sent twice, whatever
      // else was logged.
      std::copy_if(log.begin(), log.end(), std::back_inserter(sent),
                   [](const std::string& l) { return l.rfind("sent ", 0) == 0; });
      if (!c.sent) {
        EXPECT_TRUE(sent.empty());
        continue;
      }
      ASSERT_EQ(sent.size(), 1u);
      const std::string& line = sent[0];
      // JSON type 3, the uid as the user name.
      EXPECT_EQ(line.rfind(R"(sent 150 {"type":3,)", 0), 0u) << line;
      EXPECT_NE(line.find(R"("username":"u1")"), std::string::npos) << line;
      // The expected text includes the closing brace, so mtype, receipt and signature must be the
      // last fields, in that order.
      EXPECT_NE(line.find(c.sent), std::string::npos) << line;
    }
  }
}

// The click is claimed on all three screens, though only the start screen gets a popup.
TEST_F(SharedTest, PasswordHelpOpensItsDialogOnTheStartScreenOnly) {
  for (const char* name : {"HomeScreen", "RoomScreen", "StartScreen"}) {
    SharedScreen* screen = present(name);
    EXPECT_TRUE(shared_events::handleClick(*screen, shared_events::kPasswordHelp, 0, 0)) << name;
    const bool start = std::string(name) == "StartScreen";
    // Fatal on a mismatch, because the check below goes through the popup pointer.
    ASSERT_EQ(screen->getUsernamePopup() != nullptr, start) << name;
    if (start) {
      EXPECT_TRUE(screen->getUsernamePopup()->isShowing());
    }
    // That toast is the answer to a button code without a shared meaning, so the screens that open
    // no dialog must stay quiet too.
    EXPECT_FALSE(has(settle(), "toast text 263")) << name;
  }
}

}  // namespace
}  // namespace sharedtest
