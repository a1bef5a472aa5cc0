// The shared local events, clicks and notice shortcuts of a game screen.
#include <algorithm>
#include <string>
#include <vector>

#include "core/message/local_event.h"
#include "screens/shared/shared_events.h"
#include "screens/start/username_popup.h"
#include "tests/screens/shared/shared_env.h"

namespace sharedtest {
namespace {

bool has(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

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
    bool found = std::any_of(log.begin(), log.end(),
                             [&](const std::string& l) { return l.rfind(c.line, 0) == 0; });
    EXPECT_TRUE(found) << c.line;
  }
  SharedScreen* screen = present("HomeScreen");
  LocalEvent waiting(-1024, "");
  screen->globalEvent(&waiting);
  EXPECT_TRUE(screen->isWaiting());
  LocalEvent hide(-1012, "");
  screen->globalEvent(&hide);
  EXPECT_FALSE(screen->isWaiting());
  LocalEvent other(-5, "");
  EXPECT_FALSE(screen->globalEvent(&other));
}

TEST_F(SharedTest, NoticeShortcutsActOnlyOnTheHomeScreen) {
  SharedScreen* room = present("RoomScreen");
  room->onNotifyClicked(0);
  EXPECT_FALSE(room->isWaiting());
  EXPECT_FALSE(has(settle(), "sent 150"));
  SharedScreen* home = present("HomeScreen");
  home->onNotifyClicked(9);
  EXPECT_FALSE(home->isWaiting());
  home->onNotifyClicked(5);
  EXPECT_TRUE(home->isWaiting());
}

TEST_F(SharedTest, PasswordHelpOpensItsDialogOnTheStartScreenOnly) {
  for (const char* name : {"HomeScreen", "RoomScreen", "StartScreen"}) {
    SharedScreen* screen = present(name);
    EXPECT_TRUE(shared_events::handleClick(*screen, shared_events::kPasswordHelp, 0, 0)) << name;
    const bool start = std::string(name) == "StartScreen";
    ASSERT_EQ(screen->getUsernamePopup() != nullptr, start) << name;
    if (start) {
      EXPECT_TRUE(screen->getUsernamePopup()->isShowing());
    }
    EXPECT_FALSE(has(settle(), "toast text 263")) << name;
  }
}

}  // namespace
}  // namespace sharedtest
