// The shared handling of command-150 replies on a game screen.
#include <algorithm>
#include <string>
#include <vector>

#include "core/config/language.h"
#include "core/manager/game_manager.h"
#include "screens/registry/screen_factory.h"
#include "tests/screens/shared/shared_env.h"

namespace sharedtest {
namespace {

using test::ShellCall;

// Compares whole lines, so a test must give the exact text, including a trailing space where the
// logged message is empty.
bool has(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// Expected form of action 11, whose three texts come in the order title, link, page. The tables
// below fill either the link or the page and leave the other empty.
ShellCall webview(const std::string& title, const std::string& link, const std::string& page) {
  return ShellCall{"onAction", {11}, {title, link, page}, {}};
}

// The shell calls without the switch's own (dismissAll, screen-view reports).
std::vector<ShellCall> actions(std::vector<ShellCall> calls) {
  // Works on the by-value copy, so the caller's list is untouched. The empty check must come first
  // because ints[0] may not be read on an empty vector; a call without ints is kept and so shows
  // up in an exact comparison.
  std::erase_if(calls, [](const ShellCall& call) {
    return !call.ints.empty() && (call.ints[0] == 8 || call.ints[0] == 25);
  });
  return calls;
}

// One row of the routing table. Log lines are checked as a subset, shell calls as the complete
// list. The members from opens on have defaults, so a row that ends after shell says the current
// screen stays.
struct RouteCase {
  const char* json;
  const char* screen;                 // the current screen's name
  std::vector<std::string> expected;  // lines the log must hold
  std::vector<ShellCall> shell;       // the shell calls, exactly
  // The screen current afterwards when the reply opens one, how it came and whether the
  // screen left is its way back; null: the screen stays.
  const char* opens = nullptr;
  // Compared only when opens is set, because the loop goes on to the next row before reaching it
  // otherwise.
  GameScreen::TransType trans = GameScreen::TransType::None;
  bool back = false;
};

constexpr auto kFade = GameScreen::TransType::Fade;
constexpr auto kSlide = GameScreen::TransType::Slide;

// SharedScreen::sendPacket starts its lines with "sent ". Searching backwards from position 0 can
// match only at the start of a line, so the same word inside a message does not count.
bool sentSomething(const std::vector<std::string>& log) {
  return std::any_of(log.begin(), log.end(),
                     [](const std::string& line) { return line.rfind("sent ", 0) == 0; });
}

// Routes one reply per row and checks four results: the log, the shell calls, the current screen
// and the way back. The rows also fix the title rules: a title is shown in capitals, an absent one
// is replaced by the application name, and one that is present but empty stays empty.
TEST_F(SharedTest, EachTypeOpensItsScreenOrPage) {
  // Given in mixed case so that the expected "VEXMORA" shows that the replacement title is
  // capitalised too.
  GameManager::getInstance()->setAppName("Vexmora");
  // The text after "made" shows what the new screen was given. Types 1 and 20 hand over only the
  // data object, while type 30 hands over the whole reply. For type 90, eventType 1 gives single=1
  // with the id, and eventType 2 gives single=0 with an empty id. An empty page, as in type 81
  // with "data":"", makes no shell call at all.
  const std::vector<RouteCase> cases = {
      {R"({"type":1,"data":{"rows":[1]}})",
       "HomeScreen",
       {"HomeScreen json 1", R"(JsonScreen made mode=0 {"rows":[1]})"},
       {},
       "JsonScreen",
       kSlide,
       true},
      {R"({"type":20,"data":{"m":1}})",
       "HomeScreen",
       {R"(JsonScreen made mode=1 {"m":1})"},
       {},
       "JsonScreen",
       kFade},
      {R"({"type":30,"data":{"r":2}})",
       "HomeScreen",
       {R"(JsonScreen made mode=2 {"type":30,"data":{"r":2}})"},
       {},
       "JsonScreen",
       kFade},
      {R"({"type":90,"eventType":1,"id":"w7","data":{"e":1}})",
       "HomeScreen",
       {R"(EventScreen made id=w7 single=1 {"e":1})"},
       {},
       "EventScreen",
       kFade},
      {R"({"type":90,"eventType":2,"data":{"e":1}})",
       "HomeScreen",
       {R"(EventScreen made id= single=0 {"e":1})"},
       {},
       "EventScreen",
       kFade},
      {R"({"type":100,"data":{"exp":5,"gold":7}})",
       "HomeScreen",
       {R"(FortuneScreen made {"exp":5,"gold":7})"},
       {},
       "FortuneScreen",
       kFade},
      {R"({"type":110,"data":{"s":1}})",
       "HomeScreen",
       {R"(SpinScreen made {"s":1})"},
       {},
       "SpinScreen",
       kFade},
      {R"({"type":140,"contentType":4,"title":"free","data":{"g":1}})",
       "HomeScreen",
       {R"(JsonScreen made mode=4 title=FREE {"g":1})"},
       {},
       "JsonScreen",
       kFade},
      {R"({"type":141,"contentType":4,"data":{"g":2}})",
       "HomeScreen",
       {R"(JsonScreen made mode=4 {"g":2})"},
       {},
       "JsonScreen",
       kFade},
      {R"({"type":23,"data":"a"})", "HomeScreen", {}, {webview("VEXMORA", "", "a")}},
      {R"({"type":32,"title":"","data":"b"})", "HomeScreen", {}, {webview("", "", "b")}},
      {R"({"type":81,"data":""})", "HomeScreen", {}, {}},
      {R"({"type":41,"data":{"content":"rules"}})",
       "HomeScreen",
       {},
       {webview("VEXMORA", "", "rules")}},
      {R"({"type":40,"contentType":3,"data":{"content":"rules"}})", "HomeScreen", {}, {}},
      {R"({"type":40,"data":{"title":"Guide","content":""}})", "HomeScreen", {}, {}},
      {R"({"type":140,"data":{"title":"chips","content":"free today"}})",
       "HomeScreen",
       {},
       {webview("CHIPS", "", "free today")}},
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
  // The rows share one running manager, so each round starts by putting up its own screen; an
  // earlier row may have left another one current.
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.json);
    SharedScreen* screen = present(c.screen);
    // Drops the shell calls made while the screen was being presented, which leaves only those
    // caused by the reply.
    shell_.take();
    // The temporary Ref returned by reply lives until the end of this full expression, so the
    // packet stays valid throughout the routing.
    EXPECT_TRUE(screen->routePacket(reply(c.json).get()));
    // A screen change needs frames to finish, so the current screen is read only after settle has
    // run them.
    const std::vector<std::string> log = settle();
    for (const std::string& line : c.expected) EXPECT_TRUE(has(log, line)) << line;
    // Compared as a full list: an extra, repeated or reordered call fails the row, and a row with
    // an empty list demands silence.
    EXPECT_EQ(actions(shell_.take()), c.shell);
    EXPECT_FALSE(sentSomething(log)) << "a reply is never answered with a request";
    // The cast gives null when the current screen is not a GameScreen. The assertion stops here in
    // that case, since the lines below read through the pointer.
    auto* now = dynamic_cast<GameScreen*>(env_.manager().getScreen());
    ASSERT_NE(now, nullptr);
    if (!c.opens) {
      // No opens in the row: the very same object must still be current, not just a screen of the
      // same name.
      EXPECT_EQ(now, screen);
      continue;
    }
    EXPECT_NE(now, screen);
    EXPECT_EQ(now->getName(), c.opens);
    EXPECT_EQ(now->getTransType(), c.trans);
    // A row without back demands a null back screen. The old screen is used only as a pointer
    // value to compare with; nothing is read through it.
    EXPECT_EQ(now->getBackScreen(), c.back ? screen : nullptr);
  }
}

// Which layer takes each type: the screen's prepareJson sees every reply first and can stop it
// (the waiting layer stays); the phone replies and a purchase with data are consumed before
// onJson; everything else reaches onJson, which can stop the shared switch.
TEST_F(SharedTest, EachTypePassesPrepareThenOnJsonThenTheSwitch) {
  GameManager::getInstance()->setAppName("Vexmora");
  // One reply and what it should cause when no hook takes it. The type is stated separately
  // because it is the number the hooks receive: the last row has no "type" in its JSON and arrives
  // as -1.
  struct Case {
    int type;
    const char* json;
    bool reachesOnJson;
    // An empty string and not null stands for no effect, because the check below reads the first
    // character.
    const char* effect;  // a log line the shared handling writes, or "" for none
    size_t shellCalls;
  };
  // Type 3 appears twice because its body decides the layer: with an order id it is consumed
  // before onJson, without data it goes on to onJson. Type 60 appears twice for its two effects, a
  // popup when confirm is 1 and the phone hook when a number comes.
  const std::vector<Case> cases = {
      {1, R"({"type":1,"data":{"rows":[1]}})", true, R"(JsonScreen made mode=0 {"rows":[1]})", 0},
      {3, R"({"type":3,"data":{"orderId":"A"}})", false, "", 1},
      {3, R"({"type":3})", true, "", 0},
      {4, R"({"type":4,"data":"p"})", true, "", 1},
      {20, R"({"type":20,"data":{"m":1}})", true, R"(JsonScreen made mode=1 {"m":1})", 0},
      {23, R"({"type":23,"data":"p"})", true, "", 1},
      {30, R"({"type":30})", true, R"(JsonScreen made mode=2 {"type":30})", 0},
      {32, R"({"type":32,"data":"p"})", true, "", 1},
      {40, R"({"type":40,"data":{"content":"c"}})", true, "", 1},
      {41, R"({"type":41,"data":{"content":"c"}})", true, "", 1},
      {60, R"({"type":60,"data":{"confirm":1}})", false, "popup PhoneUpdate not built yet", 0},
      {60, R"({"type":60,"data":{"phone":"0901"}})", false, "HomeScreen phone 0901", 0},
      {61, R"({"type":61,"data":{"phone":"0902"}})", false, "HomeScreen phone 0902", 0},
      {81, R"({"type":81,"data":"p"})", true, "", 1},
      {90, R"({"type":90,"data":{"e":1}})", true, R"(EventScreen made id= single=0 {"e":1})", 0},
      {100, R"({"type":100,"data":{"exp":1}})", true, R"(FortuneScreen made {"exp":1})", 0},
      {110, R"({"type":110,"data":{"s":1}})", true, R"(SpinScreen made {"s":1})", 0},
      {140, R"({"type":140,"data":{"content":"c"}})", true, "", 1},
      {141, R"({"type":141,"contentType":4,"data":{"g":1}})", true,
       R"(JsonScreen made mode=4 {"g":1})", 0},
      {7, R"({"type":7,"data":{"x":1}})", true, "", 0},
      {-4, R"({"type":-4,"data":{"x":1}})", true, "", 0},
      {-1, R"({"data":{"x":1}})", true, "", 0},
  };
  // Who stops the reply in a round. The trace prints the value as a number: 0 for nobody, 1 for
  // onJson, 2 for prepareJson.
  enum class Taker { kNobody, kOnJson, kPrepare };
  for (const Case& c : cases) {
    for (Taker taker : {Taker::kNobody, Taker::kOnJson, Taker::kPrepare}) {
      SCOPED_TRACE(std::string(c.json) + " taken by " + std::to_string(static_cast<int>(taker)));
      SharedScreen* screen = present("HomeScreen");
      // At most one hook is armed in a round. The other keeps its default of -100, which equals no
      // type in the table, so it lets the reply pass.
      if (taker == Taker::kOnJson) screen->jsonTakes = c.type;
      if (taker == Taker::kPrepare) screen->prepareTakes = c.type;
      // Put up before routing so that its removal can be observed; a screen without the layer
      // would satisfy the check in the rounds where it must go.
      screen->showWaiting();
      shell_.take();
      EXPECT_TRUE(screen->routePacket(reply(c.json).get()));
      // Checked before any frame runs, so the layer has to be gone by the time routePacket
      // returns. Only a reply stopped in prepareJson leaves it up.
      EXPECT_EQ(screen->isWaiting(), taker == Taker::kPrepare);
      const std::vector<std::string> log = settle();
      // The hook writes type, error code and message. These replies carry neither code nor
      // message, so the line for type 20 is "HomeScreen prepare 20 0 " with the space at its end.
      const std::string prepare = "HomeScreen prepare " + std::to_string(c.type) + " 0 ";
      const std::string onJson = "HomeScreen json " + std::to_string(c.type);
      // Position of the line in the log, or the size of the log when it is not there.
      const auto at = [&log](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
      };
      ASSERT_TRUE(has(log, prepare));
      // Example: type 20 reaches onJson unless prepareJson takes it. Type 61 never does, so arming
      // onJson for it changes nothing and its phone line must still appear.
      const bool jsonSeen = taker != Taker::kPrepare && c.reachesOnJson;
      EXPECT_EQ(has(log, onJson), jsonSeen);
      if (jsonSeen) {
        EXPECT_LT(at(prepare), at(onJson));
      }
      // onJson taking the reply only stops what comes after it.
      const bool acts = taker == Taker::kNobody || (taker == Taker::kOnJson && !c.reachesOnJson);
      // The effect is checked in both directions. For type 20 taken by onJson the JsonScreen line
      // must be absent; for type 61 in the same round the reply was consumed earlier, so its line
      // must be present.
      if (*c.effect) {
        EXPECT_EQ(has(log, c.effect), acts);
      }
      EXPECT_EQ(actions(shell_.take()).size(), acts ? c.shellCalls : 0u);
      // A stopped reply must not open a screen either, whatever its type would open otherwise.
      if (!acts) {
        EXPECT_EQ(env_.manager().getScreen(), screen);
      }
      EXPECT_FALSE(sentSomething(log));
    }
  }
}

// Covers both ways of opening a screen, the plain switch and the one over the table, when the
// factory has nothing to build.
TEST_F(SharedTest, AScreenNobodyRegisteredIsTracedAndNothingChanges) {
  // Puts a null builder in place of the one SetUp registered under this name. The other names keep
  // theirs.
  ScreenFactory::getInstance().add("JsonScreen", nullptr);
  ScreenFactory::getInstance().add("SpinScreen", nullptr);
  SharedScreen* home = present("HomeScreen");
  home->routePacket(reply(R"({"type":110,"data":{"s":1}})").get());
  std::vector<std::string> log = settle();
  EXPECT_TRUE(has(log, "screen SpinScreen not built yet"));
  EXPECT_EQ(env_.manager().getScreen(), home);

  // Type 1 on the table puts its screen up as a popup, so here the popup list must stay empty as
  // well.
  SharedScreen* table = present("BoardScreen");
  table->routePacket(reply(R"({"type":1,"data":{"rows":[1]}})").get());
  log = settle();
  EXPECT_TRUE(has(log, "screen JsonScreen not built yet"));
  EXPECT_EQ(env_.manager().getScreen(), table);
  EXPECT_TRUE(table->getPopups().empty());
}

// The message of a successful reply has to queue behind packets that arrived earlier, or the
// player would read them in the wrong order.
TEST_F(SharedTest, TheReplyMessageComesAfterThePacketsAlreadyWaiting) {
  SharedScreen* screen = present("HomeScreen");
  Packet* waiting = createPacket(151);
  waiting->add("message", "queued before");
  waiting->retain();  // the queue takes over this reference
  env_.manager().pushPacket(waiting);
  // Routed directly while the other packet is still in the queue, so showing the message at once
  // would put it first.
  screen->routePacket(reply(R"({"type":7,"msg":"welcome back"})").get());
  const std::vector<std::string> log = settle();
  const auto at = [&log](const std::string& line) {
    return std::find(log.begin(), log.end(), line) - log.begin();
  };
  // Both lines must exist before their order means anything: a line that is not found gets the log
  // size as its position, so an absent second line would pass the comparison.
  ASSERT_TRUE(has(log, "toast queued before"));
  ASSERT_TRUE(has(log, "message welcome back"));
  EXPECT_LT(at("toast queued before"), at("message welcome back"));
}

// Sends the same reply to two screens. On the table a switch would take the player away from the
// game, so the grid goes on top of it.
TEST_F(SharedTest, TopUpOverTheTableStaysOnTheTableElsewhereSlidesWithAWayBack) {
  SharedScreen* table = present("BoardScreen");
  table->routePacket(reply(R"({"type":1,"data":{"rows":[1]}})").get());
  std::vector<std::string> log = settle();
  EXPECT_TRUE(has(log, R"(JsonScreen made mode=0 {"rows":[1]})"));
  // The new grid is also handed the reply itself, which its own onJson hook records.
  EXPECT_TRUE(has(log, "JsonScreen json 1"));
  EXPECT_EQ(env_.manager().getScreen(), table);
  // The table is still current, so the grid must be in its popup list.
  ASSERT_FALSE(table->getPopups().empty());

  SharedScreen* home = present("HomeScreen");
  home->routePacket(reply(R"({"type":1,"data":{"rows":[1]}})").get());
  // Runs the slide to its end; the log it returns is not needed here.
  settle();
  auto* grid = dynamic_cast<GameScreen*>(env_.manager().getScreen());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getName(), "JsonScreen");
  EXPECT_EQ(grid->getBackScreen(), home);
  EXPECT_EQ(grid->getTransType(), GameScreen::TransType::Slide);
}

// The bodies are no data, an object without rows, an array and a string. Each must give the toast
// and leave the screen alone.
TEST_F(SharedTest, TopUpWithoutRowsToastsInsteadOfAnEmptyGrid) {
  for (const char* json : {R"({"type":1})", R"({"type":1,"data":{}})", R"({"type":1,"data":[1]})",
                           R"({"type":1,"data":"x"})"}) {
    SCOPED_TRACE(json);
    SharedScreen* screen = present("HomeScreen");
    screen->routePacket(reply(json).get());
    const std::vector<std::string> log = settle();
    // SetUp loads a language whose entries read "text <id>", so this looks for "toast text 129".
    EXPECT_TRUE(has(log, "toast " + entry::getString(129)));
    EXPECT_EQ(env_.manager().getScreen(), screen);
  }
}

// An error code other than 0 ends the handling after prepareJson: the waiting layer goes, a toast
// appears and onJson is not called.
TEST_F(SharedTest, AFailedReplyToastsItsMessageAndGoesNoFurther) {
  struct Case {
    const char* json;
    std::string toast;
  };
  // Codes 22, 2 and 70 have texts of their own, and 5 gets text 129. The last row repeats 5 with a
  // msg, which is shown in place of that text. The test language gives each id a different text,
  // so a mix-up of ids is noticed.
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
  // Reads the log directly because settle would run frames first, and the point is that the
  // message is not there yet when routePacket returns.
  EXPECT_FALSE(has(log_, "message welcome back"));
  const std::vector<std::string> log = settle();
  EXPECT_TRUE(has(log, "message welcome back"));
}

// The reply also carries an error, which shows that prepareJson is asked before the error toast is
// made.
TEST_F(SharedTest, APreparingScreenStopsEverythingAndKeepsTheWaitingLayer) {
  SharedScreen* screen = present("HomeScreen");
  screen->prepareTakes = 20;
  screen->showWaiting();
  screen->routePacket(reply(R"({"type":20,"ec":3,"data":{"m":1}})").get());
  EXPECT_TRUE(screen->isWaiting());
  const std::vector<std::string> log = settle();
  // The hook gets the text already looked up: code 3 comes without a msg, so it receives text 129.
  // The toast with that same text must not follow.
  EXPECT_TRUE(has(log, "HomeScreen prepare 20 3 " + entry::getString(129)));
  EXPECT_FALSE(has(log, "toast " + entry::getString(129)));
}

TEST_F(SharedTest, APurchaseIsConsumedOnlyWhenCredited) {
  SharedScreen* screen = present("HomeScreen");
  // Action 18 is expected only for a successful reply whose order id is a non-empty string. A
  // failure, an empty id, a number and an absent body all give no call.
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
    // Lets anything delayed happen within this row, so that it cannot be counted in the next one.
    settle();
    EXPECT_EQ(actions(shell_.take()), calls);
  }
}

TEST_F(SharedTest, PhoneRepliesReachTheScreenOnlyOnSuccess) {
  SharedScreen* screen = present("HomeScreen");
  // An empty second string means the row has no line of its own to find and relies on the two
  // negative checks at the end of the loop.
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
    // The number 0903 occurs only in the reply with an error code, so its appearance in any round
    // would mean a failed reply reached the hook.
    EXPECT_FALSE(has(log, "HomeScreen phone 0903"));
    // The row for type 61 without data is covered too: it has no effect, yet it is not passed on
    // to onJson.
    EXPECT_FALSE(has(log, "HomeScreen json 61"));
  }
}

// Every routed type with a broken or missing body: handled, no screen switch, no crash.
TEST_F(SharedTest, MalformedRepliesOfEveryTypeAreDroppedQuietly) {
  // Each fragment is placed right after the type and so begins with a comma, except the empty one.
  // With type 4 the first two give {"type":4} and {"type":4,"data":null}.
  const std::vector<std::string> bodies = {
      "", R"(,"data":null)", R"(,"data":[1,2])", R"(,"data":"text")", R"(,"data":7)",
      R"(,"data":{"content":[1],"orderId":{},"phone":3})",
      R"(,"data":{"confirm":"1","title":[1],"content":"c","exp":1e300,"gold":-1e300})",
      // Members of the reply itself of the wrong kind or out of any range.
      R"(,"ec":"5","msg":7,"contentType":"4","title":{},"eventType":[1],"id":9,"data":{})",
      R"(,"ec":1e300,"data":{"content":"c"})", R"(,"ec":-1e300,"msg":"")",
      R"(,"contentType":1e300,"eventType":-1e300,"data":{"content":"c"})",
      R"(,"contentType":4,"title":"","data":null)"};
  for (int type : {1, 3, 4, 20, 23, 30, 32, 40, 41, 60, 61, 81, 90, 100, 110, 140, 141}) {
    for (const std::string& body : bodies) {
      const std::string json = "{\"type\":" + std::to_string(type) + body + "}";
      SCOPED_TRACE(json);
      // Some bodies still open a screen (type 30 takes the whole reply): start afresh each time.
      SharedScreen* screen = present("HomeScreen");
      EXPECT_TRUE(screen->routePacket(reply(json).get()));
      settle();
      // Taking the calls here also empties the record, so each body is judged on its own.
      for (const ShellCall& call : actions(shell_.take())) {
        // Only the page-text types may show text data; links never come from these bodies.
        ASSERT_EQ(call.method, "onAction");
        // Text 1 is the link of a page call. The at() call throws on a shorter list instead of
        // reading past its end.
        EXPECT_EQ(call.texts.at(1), "");
      }
    }
  }
  SharedScreen* screen = present("HomeScreen");
  // These inputs break the reply as a whole: no JSON, JSON that is not an object, and types that
  // are strings, null, fractions or far too large. All of them must still be reported as handled.
  for (const char* text :
       {"", "not json", "[1,2]", "\"x\"", "{\"type\":\"1\"}", "{\"type\":1e300,\"data\":{\"a\":1}}",
        "{\"type\":-1e300,\"ec\":0.5}", "{\"type\":1.9,\"data\":{}}",
        "{\"type\":null,\"ec\":null,\"msg\":null}"}) {
    SCOPED_TRACE(text);
    engine::Ref<Packet> packet(createPacket(150));
    packet->fromJson(text, static_cast<int>(std::string(text).size()));
    EXPECT_TRUE(screen->routePacket(packet.get()));
    settle();
  }
  // A packet that never had a JSON text given to it, unlike the loop above, where fromJson was at
  // least called.
  engine::Ref<Packet> bare(createPacket(150));
  EXPECT_TRUE(screen->routePacket(bare.get()));
  settle();
}

}  // namespace
}  // namespace sharedtest
