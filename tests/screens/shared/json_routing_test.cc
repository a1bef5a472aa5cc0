// The shared handling of command-150 replies on a game screen.
#include <algorithm>
#include <string>
#include <vector>

#include "core/config/language.h"
#include "core/manager/game_manager.h"
#include "tests/screens/shared/shared_env.h"

namespace sharedtest {
namespace {

using test::ShellCall;

bool has(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

ShellCall webview(const std::string& title, const std::string& link, const std::string& page) {
  return ShellCall{"onAction", {11}, {title, link, page}, {}};
}

// The shell calls without the switch's own (dismissAll, screen-view reports).
std::vector<ShellCall> actions(std::vector<ShellCall> calls) {
  std::erase_if(calls, [](const ShellCall& call) {
    return !call.ints.empty() && (call.ints[0] == 8 || call.ints[0] == 25);
  });
  return calls;
}

struct RouteCase {
  const char* json;
  const char* screen;                 // the current screen's name
  std::vector<std::string> expected;  // lines the log must hold
  std::vector<ShellCall> shell;       // the shell calls, exactly
};

TEST_F(SharedTest, EachTypeOpensItsScreenOrPage) {
  GameManager::getInstance()->setAppName("Vexmora");
  const std::vector<RouteCase> cases = {
      {R"({"type":1,"data":{"rows":[1]}})",
       "HomeScreen",
       {"HomeScreen json 1", R"(JsonScreen got 1 mode=0 {"rows":[1]})"},
       {}},
      {R"({"type":20,"data":{"m":1}})", "HomeScreen", {R"(JsonScreen got 20 mode=1 {"m":1})"}, {}},
      {R"({"type":30,"data":{"r":2}})",
       "HomeScreen",
       {R"(JsonScreen got 30 mode=2 {"type":30,"data":{"r":2}})"},
       {}},
      {R"({"type":90,"eventType":1,"id":"w7","data":{"e":1}})",
       "HomeScreen",
       {R"(EventScreen got 90 mode=- eventType=1 id=w7 {"e":1})"},
       {}},
      {R"({"type":100,"data":{"exp":5,"gold":7}})",
       "HomeScreen",
       {R"(FortuneScreen got 100 mode=- {"exp":5,"gold":7})"},
       {}},
      {R"({"type":110,"data":{"s":1}})",
       "HomeScreen",
       {R"(SpinScreen got 110 mode=- {"s":1})"},
       {}},
      {R"({"type":140,"contentType":4,"title":"free","data":{"g":1}})",
       "HomeScreen",
       {R"(JsonScreen got 140 mode=4 title=FREE {"g":1})"},
       {}},
      {R"({"type":4,"data":"<p>hi</p>"})", "HomeScreen", {}, {webview("VEXMORA", "", "<p>hi</p>")}},
      {R"({"type":81,"title":"News","data":"<b>x</b>"})",
       "HomeScreen",
       {},
       {webview("NEWS", "", "<b>x</b>")}},
      {R"({"type":40,"data":{"title":"Guide","content":"rules"}})",
       "HomeScreen",
       {},
       {webview("GUIDE", "", "rules")}},
      {R"({"type":41,"contentType":1,"data":{"content":"rules"}})", "HomeScreen", {}, {}},
      {R"({"type":140,"contentType":1,"data":{"content":"https://a.example/x"}})",
       "HomeScreen",
       {},
       {webview("VEXMORA", "https://a.example/x", "")}},
      {R"({"type":141,"contentType":3,"data":{"content":"text"}})",
       "HomeScreen",
       {},
       {webview("VEXMORA", "", "text")}},
      // A link that is not a web address never reaches the shell.
      {R"j({"type":140,"contentType":1,"data":{"content":"javascript:alert(1)"}})j",
       "HomeScreen",
       {"web link refused"},
       {}},
      {R"({"type":140,"contentType":1,"data":{"content":"file:///etc/passwd"}})",
       "HomeScreen",
       {"web link refused"},
       {}},
      {R"({"type":7,"data":{}})", "HomeScreen", {"HomeScreen json 7"}, {}},
      {R"({"type":-4,"data":{}})", "HomeScreen", {"HomeScreen json -4"}, {}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.json);
    SharedScreen* screen = present(c.screen);
    shell_.take();
    EXPECT_TRUE(screen->routePacket(reply(c.json).get()));
    const std::vector<std::string> log = settle();
    for (const std::string& line : c.expected) EXPECT_TRUE(has(log, line)) << line;
    EXPECT_EQ(actions(shell_.take()), c.shell);
  }
}

TEST_F(SharedTest, TopUpOverTheTableStaysOnTheTableElsewhereSlidesWithAWayBack) {
  SharedScreen* table = present("BoardScreen");
  table->routePacket(reply(R"({"type":1,"data":{"rows":[1]}})").get());
  std::vector<std::string> log = settle();
  EXPECT_TRUE(has(log, R"(JsonScreen got 1 mode=0 {"rows":[1]})"));
  EXPECT_TRUE(has(log, "JsonScreen json 1"));
  EXPECT_EQ(env_.manager().getScreen(), table);
  ASSERT_FALSE(table->getPopups().empty());

  SharedScreen* home = present("HomeScreen");
  home->routePacket(reply(R"({"type":1,"data":{"rows":[1]}})").get());
  settle();
  auto* grid = dynamic_cast<GameScreen*>(env_.manager().getScreen());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getName(), "JsonScreen");
  EXPECT_EQ(grid->getBackScreen(), home);
  EXPECT_EQ(grid->getTransType(), GameScreen::TransType::Slide);
}

TEST_F(SharedTest, TopUpWithoutRowsToastsInsteadOfAnEmptyGrid) {
  for (const char* json : {R"({"type":1})", R"({"type":1,"data":{}})", R"({"type":1,"data":[1]})",
                           R"({"type":1,"data":"x"})"}) {
    SCOPED_TRACE(json);
    SharedScreen* screen = present("HomeScreen");
    screen->routePacket(reply(json).get());
    const std::vector<std::string> log = settle();
    EXPECT_TRUE(has(log, "toast " + entry::getString(129)));
    EXPECT_EQ(env_.manager().getScreen(), screen);
  }
}

TEST_F(SharedTest, AFailedReplyToastsItsMessageAndGoesNoFurther) {
  struct Case {
    const char* json;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {R"({"type":20,"ec":22})", entry::getString(246)},
      {R"({"type":20,"ec":2})", entry::getString(94)},
      {R"({"type":20,"ec":70})", entry::getString(96)},
      {R"({"type":20,"ec":5})", entry::getString(129)},
      {R"({"type":20,"ec":5,"msg":"no luck today"})", "no luck today"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    SharedScreen* screen = present("HomeScreen");
    screen->showWaiting();
    screen->routePacket(reply(c.json).get());
    EXPECT_FALSE(screen->isWaiting());
    const std::vector<std::string> log = settle();
    EXPECT_TRUE(has(log, "toast " + c.toast)) << c.toast;
    EXPECT_FALSE(has(log, "HomeScreen json 20"));
    EXPECT_EQ(env_.manager().getScreen(), screen);
  }
}

TEST_F(SharedTest, ASuccessMessageShowsAsAMessageOnADispatchLater) {
  SharedScreen* screen = present("HomeScreen");
  screen->routePacket(reply(R"({"type":7,"msg":"welcome back"})").get());
  EXPECT_FALSE(has(log_, "message welcome back"));
  const std::vector<std::string> log = settle();
  EXPECT_TRUE(has(log, "message welcome back"));
}

TEST_F(SharedTest, APreparingScreenStopsEverythingAndKeepsTheWaitingLayer) {
  SharedScreen* screen = present("HomeScreen");
  screen->prepareTakes = 20;
  screen->showWaiting();
  screen->routePacket(reply(R"({"type":20,"ec":3,"data":{"m":1}})").get());
  EXPECT_TRUE(screen->isWaiting());
  const std::vector<std::string> log = settle();
  EXPECT_TRUE(has(log, "HomeScreen prepare 20 3 " + entry::getString(129)));
  EXPECT_FALSE(has(log, "toast " + entry::getString(129)));
}

TEST_F(SharedTest, APurchaseIsConsumedOnlyWhenCredited) {
  SharedScreen* screen = present("HomeScreen");
  const std::vector<std::pair<const char*, std::vector<ShellCall>>> cases = {
      {R"({"type":3,"data":{"orderId":"GPA.1"}})", {{"onAction", {18}, {"GPA.1", "", ""}, {}}}},
      {R"({"type":3,"ec":9,"data":{"orderId":"GPA.1"}})", {}},
      {R"({"type":3,"data":{"orderId":""}})", {}},
      {R"({"type":3,"data":{"orderId":5}})", {}},
      {R"({"type":3})", {}},
  };
  for (const auto& [json, calls] : cases) {
    SCOPED_TRACE(json);
    shell_.take();
    screen->routePacket(reply(json).get());
    settle();
    EXPECT_EQ(actions(shell_.take()), calls);
  }
}

TEST_F(SharedTest, PhoneRepliesReachTheScreenOnlyOnSuccess) {
  SharedScreen* screen = present("HomeScreen");
  const std::vector<std::pair<const char*, std::string>> cases = {
      {R"({"type":61,"data":{"phone":"0901"}})", "HomeScreen phone 0901"},
      {R"({"type":60,"data":{"phone":"0902","confirm":0}})", "HomeScreen phone 0902"},
      {R"({"type":60,"data":{"confirm":1}})", "popup PhoneUpdate not built yet"},
      {R"({"type":61,"ec":1,"data":{"phone":"0903"}})", ""},
      {R"({"type":61})", ""},
  };
  for (const auto& [json, line] : cases) {
    SCOPED_TRACE(json);
    screen->routePacket(reply(json).get());
    const std::vector<std::string> log = settle();
    if (!line.empty()) {
      EXPECT_TRUE(has(log, line));
    }
    EXPECT_FALSE(has(log, "HomeScreen phone 0903"));
    EXPECT_FALSE(has(log, "HomeScreen json 61"));
  }
}

// Every routed type with a broken or missing body: handled, no screen switch, no crash.
TEST_F(SharedTest, MalformedRepliesOfEveryTypeAreDroppedQuietly) {
  const std::vector<std::string> bodies = {"",
                                           R"(,"data":null)",
                                           R"(,"data":[1,2])",
                                           R"(,"data":"text")",
                                           R"(,"data":7)",
                                           R"(,"data":{"content":[1],"orderId":{},"phone":3})"};
  for (int type : {1, 3, 4, 20, 23, 30, 32, 40, 41, 60, 61, 81, 90, 100, 110, 140, 141}) {
    for (const std::string& body : bodies) {
      const std::string json = "{\"type\":" + std::to_string(type) + body + "}";
      SCOPED_TRACE(json);
      // Some bodies still open a screen (type 30 takes the whole reply): start afresh each time.
      SharedScreen* screen = present("HomeScreen");
      EXPECT_TRUE(screen->routePacket(reply(json).get()));
      settle();
      for (const ShellCall& call : actions(shell_.take())) {
        // Only the page-text types may show text data; links never come from these bodies.
        ASSERT_EQ(call.method, "onAction");
        EXPECT_EQ(call.texts.at(1), "");
      }
    }
  }
  SharedScreen* screen = present("HomeScreen");
  for (const char* text : {"", "not json", "[1,2]", "\"x\"", "{\"type\":\"1\"}"}) {
    SCOPED_TRACE(text);
    engine::Ref<Packet> packet(createPacket(150));
    packet->fromJson(text, static_cast<int>(std::string(text).size()));
    EXPECT_TRUE(screen->routePacket(packet.get()));
    settle();
  }
  engine::Ref<Packet> bare(createPacket(150));
  EXPECT_TRUE(screen->routePacket(bare.get()));
  settle();
}

}  // namespace
}  // namespace sharedtest
