// Every place that opens a screen or the notification centre by name, with the name it opens and
// the arguments the screen is made with: the home screen's icons and grid, the notice shortcuts,
// the profile, arena and join replies, the JSON reply switch and the way home.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/sprite_frame_cache.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_help_popup.h"
#include "lobby/home/home_screen.h"
#include "lobby/join/join_table.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "screens/shared/shared_events.h"
#include "tests/lobby/stage_screen.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "ui/dialog/popup.h"

namespace {

// "<name> key=value ..." in key order, then the JSON body when there is one.
std::string describe(const std::string& name, const Packet& args) {
  std::string line = lobbytest::attrLine(name, args);
  // getJson() gives null for a packet without a JSON body, and the line then ends with the
  // attributes. A packet with a body but no attributes gives the name and the JSON alone.
  if (Obj* json = args.getJson()) line += " " + json->toJson();
  return line;
}

using Stage = lobbytest::StageScreen;

// The real home screen, its requests kept off the network.
class QuietHome : public HomeScreen {
 public:
  void sendPacket(Packet*) override {}
};

// The packet comes back unheld, so a caller has to put it in a Ref before frames run, as both
// users below do.
Packet* makePacket(int id, const std::map<std::string, std::string>& attrs) {
  Packet* packet = createPacket(id);
  for (const auto& [key, value] : attrs) packet->add(key, value);
  return packet;
}

// The JSON replies share the packet number 150; which screen opens depends on the "type" inside
// the JSON. The size is passed along, so the text is not read as a zero-terminated string.
Packet* jsonReply(const std::string& json) {
  Packet* packet = createPacket(150);
  packet->fromJson(json.data(), static_cast<int>(json.size()));
  return packet;
}

constexpr const char* kOpened[] = {screen_name::kHome,  screen_name::kRoom,    screen_name::kArena,
                                   screen_name::kEmail, screen_name::kAchieve, screen_name::kBoard,
                                   "JsonScreen",        "EventScreen",         "FortuneScreen",
                                   "SpinScreen"};

class ScreensByName : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    ScreenFactory::getInstance().clear();
    PopupRegistry::getInstance().clear();
    auto& frames = engine::SpriteFrameCache::getInstance();
    // The home grid looks its game icons up by frame name, so each row of the game table gets a
    // plain frame without a texture.
    for (const games::GameRow& row : games::gameRows()) {
      const engine::Size size(150, 150);
      frames.addSpriteFrame(
          engine::SpriteFrame::create(nullptr, engine::Rect(engine::Vec2(), size), false, {}, size),
          row.icon);
    }
    // Table games 7 and 11 (Ba Cay) first in the grid.
    env_.manager().setServerConfig(R"({"home":[7,0,11,0,2,0]})");
    env_.manager().setUsername("me");
    for (const char* name : kOpened) {
      // The name is captured as a pointer, which holds because the entries of kOpened are
      // constants that outlive the registry. The log line is written before the screen is built,
      // so "handed" lines come after it.
      ScreenFactory::getInstance().add(name, [this, name](const Packet& args) {
        log_.push_back(describe(name, args));
        return Stage::create(name, &log_);
      });
    }
    PopupRegistry::getInstance().add(popup_name::kJoinBoard, join::onJoinBoard);
    // The table last joined, as the table screen keeps it.
    env_.manager().setRoomColumn(0);
    // These values come back in the case of a refused join, as "rcolumn=0 rid=5 rlevel=0".
    env_.manager().setRoomId(5);
    env_.manager().setRoomLevel(0);
    PopupRegistry::getInstance().add(popup_name::kNotifyCenter, [this](GameScreen&, Packet*) {
      log_.push_back("popup NotifyCenter");
      return true;
    });
  }
  // The registered factories capture this fixture and its log, so the screen goes first and then
  // both registries are emptied, before the log is destroyed.
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    ScreenFactory::getInstance().clear();
    PopupRegistry::getInstance().clear();
    test::resetEngine();
  }

  // The screen the call site runs on: the home screen, or a stand-in of that name.
  GameScreen* present(const std::string& name) {
    GameScreen* screen = nullptr;
    if (name == screen_name::kHome) {
      screen = GameScreen::make<QuietHome>();
    } else {
      Stage* stage = Stage::create(name, &log_);
      stage->callSite = true;
      screen = stage;
    }
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames_.step(2);
    // Forgets what setting up the call site may have logged, so that a case sees only what its own
    // action caused.
    log_.clear();
    return screen;
  }

  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
  std::vector<std::string> log_;
};

// Each case puts up a screen, does one thing on it and compares the whole log, so an extra screen,
// a missing packet or a changed order fails as much as a wrong argument.
TEST_F(ScreensByName, EveryCallSiteOpensItsNameWithItsArguments) {
  using Drive = std::function<void(GameScreen&)>;
  // The cast to a reference throws std::bad_cast if a case pairs a home action with another
  // screen, instead of going on with a null pointer.
  auto home = [](GameScreen& screen) -> HomeScreen& { return dynamic_cast<HomeScreen&>(screen); };
  // The packet is held by the case: the frames between the cases drain the autorelease pool.
  auto route = [](Packet* made) {
    // The table of cases is built in full before the first one runs. The lambda owns a Ref, and
    // copying the lambda into the table copies the Ref, so the packet lasts until its turn.
    return [packet = engine::Ref<Packet>(made)](GameScreen& screen) {
      screen.routePacket(packet.get());
    };
  };
  struct Case {
    const char* site;
    const char* on;  // the current screen
    Drive drive;
    // What was built and handed, in order: "<name> <arguments>" and "<name> handed <id>".
    std::vector<std::string> opened;
  };
  // onGameClicked takes a position in the grid, not a game id: the configured home list makes
  // position 0 game 7 and position 1 game 11. In the JSON cases the screen gets the "data" part,
  // except for type 30, which hands over the whole reply. Type 140 passes its title in capitals,
  // Free as FREE, and type 141 has none to pass.
  const std::vector<Case> cases = {
      {"home icon 1, news",
       screen_name::kHome,
       [&](GameScreen& s) { home(s).onTopIconClicked(1); },
       {"AchieveScreen type=1"}},
      {"home icon 4, TOP",
       screen_name::kHome,
       [&](GameScreen& s) { home(s).onTopIconClicked(4); },
       {"AchieveScreen type=0"}},
      {"home icon 3, mail",
       screen_name::kHome,
       [&](GameScreen& s) { home(s).onTopIconClicked(3); },
       {"EmailScreen partner= type=0"}},
      {"home grid, a table game",
       screen_name::kHome,
       [&](GameScreen& s) { home(s).onGameClicked(0); },
       {"RoomScreen gid=7 rcolumn=-1 rid=-1 rlevel=-1"}},
      {"home grid, Ba Cay in the rooms of Bai Cao",
       screen_name::kHome,
       [&](GameScreen& s) { home(s).onGameClicked(1); },
       {"RoomScreen gid=6 rcolumn=-1 rid=-1 rlevel=-1"}},
      {"notice action 7",
       screen_name::kHome,
       [](GameScreen& s) { s.onNotifyClicked(7); },
       {"AchieveScreen type=1"}},
      {"notice action 8",
       screen_name::kHome,
       [](GameScreen& s) { s.onNotifyClicked(8); },
       {"EmailScreen partner= type=0"}},
      {"reply 58, another player's profile",
       screen_name::kHome,
       route(makePacket(58, {{"code", "0"}, {"username", "bob"}})),
       {"EmailScreen partner=bob type=1", "EmailScreen handed 58"}},
      {"reply 153, the arena entry",
       screen_name::kHome,
       route(makePacket(153, {{"code", "0"}, {"message", "go"}})),
       {"ArenaScreen code=0 message=go"}},
      {"JSON 1, top-up",
       screen_name::kHome,
       route(jsonReply(R"({"type":1,"data":{"t":[1]}})")),
       {R"(JsonScreen mode=0 {"t":[1]})"}},
      {"JSON 1 over the table",
       screen_name::kBoard,
       route(jsonReply(R"({"type":1,"data":{"t":[1]}})")),
       {R"(JsonScreen mode=0 {"t":[1]})"}},
      {"JSON 20, football",
       screen_name::kHome,
       route(jsonReply(R"({"type":20,"data":{"m":1}})")),
       {R"(JsonScreen mode=1 {"m":1})"}},
      {"JSON 30, lottery",
       screen_name::kHome,
       route(jsonReply(R"({"type":30,"data":{"r":2}})")),
       {R"(JsonScreen mode=2 {"type":30,"data":{"r":2}})"}},
      {"JSON 90, weekly event",
       screen_name::kHome,
       route(jsonReply(R"({"type":90,"eventType":1,"id":"w7","data":{"e":1}})")),
       {R"(EventScreen id=w7 single=1 {"e":1})"}},
      {"JSON 100, lucky envelopes",
       screen_name::kHome,
       route(jsonReply(R"({"type":100,"data":{"exp":5,"gold":7}})")),
       {R"(FortuneScreen {"exp":5,"gold":7})"}},
      {"JSON 110, card-slot spin",
       screen_name::kHome,
       route(jsonReply(R"({"type":110,"data":{"s":1}})")),
       {R"(SpinScreen {"s":1})"}},
      {"JSON 140, free chips",
       screen_name::kHome,
       route(jsonReply(R"({"type":140,"contentType":4,"title":"Free","data":{"g":1}})")),
       {R"(JsonScreen mode=4 title=FREE {"g":1})"}},
      {"JSON 141, free chips",
       screen_name::kHome,
       route(jsonReply(R"({"type":141,"contentType":4,"data":{"g":2}})")),
       {R"(JsonScreen mode=4 {"g":2})"}},
      {"reply 13, a table joined",
       screen_name::kRoom,
       route(makePacket(13, {{"code", "0"}, {"bid", "4"}})),
       {"BoardScreen", "BoardScreen handed 13"}},
      {"reply 13 refused at the table: the room list of the table left",
       screen_name::kBoard,
       [](GameScreen& s) {
         // The way back is put together from the manager's state: game 3 from here, and room 5,
         // column 0 and level 0 from SetUp. The room list is asked for before the screen is built,
         // so its "sent" line comes first. The game id stays 3 for the cases after this one.
         GameManager::getInstance()->setGameId(3);
         engine::Ref<Packet> refused(makePacket(13, {{"code", "2"}}));
         s.routePacket(refused.get());
       },
       {"sent 10 did=0 gid=3", "RoomScreen gid=3 rcolumn=0 rid=5 rlevel=0"}},
      {"back to the home screen",
       screen_name::kRoom,
       [](GameScreen& s) { s.back(); },
       {"HomeScreen"}},
      {"click -810",
       screen_name::kRoom,
       [](GameScreen& s) { shared_events::handleClick(s, shared_events::kNotices, 0, 0); },
       {"popup NotifyCenter"}},
      {"home icon 2",
       screen_name::kHome,
       [&](GameScreen& s) { home(s).onTopIconClicked(2); },
       {"popup NotifyCenter"}},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so a failure needs the site's name to tell which case it
    // was.
    SCOPED_TRACE(c.site);
    GameScreen* screen = present(c.on);
    c.drive(*screen);
    // Screens are not switched within the call. Half a second lets the switch finish and lets a
    // packet that was kept for the new screen reach it.
    frames_.runFor(0.5f);
    EXPECT_EQ(log_, c.opened);
    // Takes the opened screen down before the next case puts up its own.
    env_.manager().setScreen(nullptr);
  }
}

}  // namespace
