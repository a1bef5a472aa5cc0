// The button codes every game screen answers the same way (GameScreen::globalClick).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/manager/game_manager.h"
#include "engine/scene/render_texture.h"
#include "tests/screens/shared/shared_env.h"
#include "ui/touch/touchable.h"

namespace sharedtest {
namespace {

using test::ShellCall;

// A clicked thing that is nothing but its code.
class Clicked : public ITouchable {
 public:
  explicit Clicked(int code) { setCode(code); }
  bool onTouchBegan(engine::Touch*) override { return true; }
  void onTouchMoved(engine::Touch*) override {}
  void onTouchEnded(engine::Touch*) override {}
  void onTouchCancelled(engine::Touch*) override {}
};

ShellCall action(int code, const std::string& text) {
  return ShellCall{"onAction", {code}, {text, "", ""}, {}};
}
ShellCall webview(const std::string& title, const std::string& link) {
  return ShellCall{"onAction", {11}, {title, link, ""}, {}};
}

// The shell actions a click made: no queries, nor the screen switch's own (dismissAll, screen
// views).
std::vector<ShellCall> clickCalls(std::vector<ShellCall> calls) {
  std::erase_if(calls, [](const ShellCall& call) {
    return call.method != "onAction" || call.ints.empty() || call.ints[0] == 8 ||
           call.ints[0] == 25;
  });
  return calls;
}

struct ClickCase {
  int code;
  const char* name;
  // Runs on the clicked screen first.
  std::function<void(SharedScreen&, std::vector<std::string>&)> setup;
  std::vector<std::string> expected;  // lines the log must hold, by prefix
  std::vector<std::string> absent;    // lines it must not, by prefix
  std::vector<ShellCall> shell;       // the shell calls, exactly
  bool waiting = false;
  const char* current = "RoomScreen";  // the current screen afterwards
};

constexpr const char* kTerms = "https://terms.example/use";
constexpr const char* kHotline = "19001234";
constexpr const char* kNoMeaning = "toast text 263";

void noHotline(SharedScreen&, std::vector<std::string>&) {
  GameManager::getInstance()->setHotLine("");
}
void noTerms(SharedScreen&, std::vector<std::string>&) {
  GameManager::getInstance()->setTerm("");
}
void openConfirm(SharedScreen& screen, std::vector<std::string>& log) {
  screen.showConfirm("sure?", [&log](int code) {
    log.push_back("answer " + std::to_string(code));
    return true;
  });
}
void withBackScreen(SharedScreen& screen, std::vector<std::string>& log) {
  screen.setBackScreen(SharedScreen::create("HomeScreen", &log));
}

TEST_F(SharedTest, SharedClicksByCode) {
  GameManager* manager = GameManager::getInstance();
  const std::string shot = engine::capturePath(GameScreen::kScreenshotFile);
  const std::vector<ClickCase> cases = {
      // The charging list is JSON request type 1.
      {-806, "top-up", nullptr, {R"(sent 150 {"type":1,)", "waiting 15"}, {kNoMeaning}, {}, true},
      {-800, "hotline", nullptr, {}, {kNoMeaning}, {action(7, kHotline)}},
      {-800, "hotline without a number", noHotline, {}, {kNoMeaning}, {}},
      {-809, "terms", nullptr, {}, {kNoMeaning}, {webview("text 15", kTerms)}},
      {-809, "terms without an address", noTerms, {}, {kNoMeaning}, {}},
      // A confirmation answers its own buttons; the codes reaching the screen have no shared
      // meaning, and an open confirmation is not answered by them.
      {-803, "confirm", openConfirm, {kNoMeaning}, {"answer"}, {}},
      {-802, "cancel", openConfirm, {kNoMeaning}, {"answer"}, {}},
      {-808, "back", withBackScreen, {}, {kNoMeaning}, {}, false, "HomeScreen"},
      {-804, "settings", nullptr, {"popup CardPopup not built yet"}, {kNoMeaning}, {}},
      {-814, "screenshot", nullptr, {}, {kNoMeaning}, {action(24, shot)}},
      {-810, "notices", nullptr, {"popup NotifyCenter"}, {kNoMeaning}, {}},
      {-816, "send chips", nullptr, {"popup SendChipPopup"}, {kNoMeaning}, {}},
      {-805, "unused shared code", nullptr, {kNoMeaning}, {}, {}},
      {-815, "unused shared code", nullptr, {kNoMeaning}, {}, {}},
      {7, "a screen's own code", nullptr, {kNoMeaning}, {}, {}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.name);
    manager->setHotLine(kHotline);
    manager->setTerm(kTerms);
    SharedScreen* screen = present("RoomScreen");
    if (c.setup) c.setup(*screen, log_);
    shell_.take();
    Clicked clicked(c.code);
    screen->globalClick(&clicked);
    EXPECT_EQ(screen->isWaiting(), c.waiting);
    const std::vector<std::string> log = settle();
    auto found = [&log](const std::string& prefix) {
      return std::any_of(log.begin(), log.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    for (const std::string& line : c.expected) EXPECT_TRUE(found(line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(found(line)) << line;
    EXPECT_EQ(clickCalls(shell_.take()), c.shell);
    auto* current = env_.manager().getScreen<GameScreen*>();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getName(), c.current);
  }
}

}  // namespace
}  // namespace sharedtest
