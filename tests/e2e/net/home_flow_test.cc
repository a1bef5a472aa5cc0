// The home screen against the local game server: a login through the real client and session
// opens it, the server configuration's "home" list and restricted mode shape its grid, the
// lobby data (JSON 130) sets its badges, and the back key's logout confirmation carries the
// "auto" box only for a password login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "engine/base/object.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_screen.h"
#include "lobby/tickers/fade_image.h"
#include "lobby/tickers/fade_sequence.h"
#include "screens/game/game_screen.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"
#include "tests/e2e/net/live_program.h"
#include "tests/support/dev_server.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/step_until.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/text_button.h"
#include "ui/dialog/popup.h"

namespace {

constexpr const char* kUser = "player1";
constexpr const char* kPassword = "home-secret";
constexpr int kFrames = 1500;  // 10 ms of real time at most each

// Where the program starts before the login: a bare screen under the start screen's name.
class Door : public GameScreen {
 public:
  std::string getName() const override { return screen_name::kStart; }
};

// The program's wiring as the host makes it, with the home screen registered and the game
// icons in the sprite-frame cache (the sheets are not part of the test bundle).
class HomeFlow : public test::LiveProgram {
 public:
  explicit HomeFlow(test::LiveManagerEnv& env) : LiveProgram(env) {
    applyNumberedTexts();
    for (const games::GameRow& row : games::gameRows()) {
      const engine::Size size(150, 150);
      engine::SpriteFrameCache::getInstance().addSpriteFrame(
          engine::SpriteFrame::create(nullptr, engine::Rect(engine::Vec2(), size), false, {}, size),
          row.icon);
    }
    ScreenFactory& factory = ScreenFactory::getInstance();
    factory.add(screen_name::kStart, [](const Packet&) { return GameScreen::make<Door>(); });
    factory.add(screen_name::kHome, [](const Packet&) { return HomeScreen::create(); });
    factory.exposeTo(screens());
    GameScreen::present(GameScreen::make<Door>(), GameScreen::TransType::None, 0, nullptr);
    frames.step(2);
  }
  ~HomeFlow() {
    manager().stopNetwork();
    frames.step(1);
  }

  HomeScreen* home() const { return dynamic_cast<HomeScreen*>(manager().getScreen()); }
  // The home screen once it is current, built, and has had the lobby data (the login reply
  // already brings the account's badges; only the lobby data has "spin").
  HomeScreen* waitForLobbyData() {
    const bool ok = stepUntil([this] { return home() && home()->gridBadge(13) > 0; });
    return ok ? home() : nullptr;
  }
  std::vector<int> gridIds() const {
    std::vector<int> ids;
    for (const auto& entry : home()->gameEntries()) ids.push_back(entry.id);
    return ids;
  }
};

TEST(HomeFlow, APasswordLoginShowsTheServersGridItsBadgesAndAskedLogoutWithTheAutoBox) {
  test::DevServer server(
      "login", {"--user", kUser, "--password", kPassword, "--home", "7,0,8,1,2,0,13,0,14,0,91,0"});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  HomeFlow flow(env);
  flow.connectTo(server);
  flow.session().loginWithPassword(kUser, kPassword);
  HomeScreen* home = flow.waitForLobbyData();
  ASSERT_NE(home, nullptr) << server.log();

  EXPECT_FALSE(flow.manager().isForeign());
  EXPECT_EQ(flow.gridIds(), (std::vector<int>{7, 8, 2, 13, 14, 91}));
  ASSERT_EQ(home->gameButtons().size(), 6u);
  EXPECT_EQ(home->gameButtons()[1]->getColor(), engine::Color3::gray()) << "8 is disabled";
  EXPECT_EQ(home->topIconCode(5), HomeScreen::kHelpIconCode);
  // The server's badges: alert 1 + mail 2, friends 0, spin 3, loc 1.
  EXPECT_EQ(home->topBadge(1), 3);
  EXPECT_EQ(home->topBadge(3), 0);
  EXPECT_EQ(home->gridBadge(13), 3);
  EXPECT_EQ(home->gridBadge(14), 1);
  // Command 113 filled the name.
  ASSERT_TRUE(test::stepUntil(
      flow.frames, [&] { return home->nameLabel()->getString() == "Local Player"; }, kFrames))
      << home->nameLabel()->getString();

  // Back in the foreground with the connection open: the lobby and account data again.
  auto lobbyRequests = [&server] {
    size_t n = 0;
    for (const std::string& line : server.logLines("IN json")) {
      if (line.find("\"type\": 130") != std::string::npos) ++n;
    }
    return n;
  };
  const size_t lobbyBefore = lobbyRequests();
  const size_t infoBefore = server.logLines("IN xml userinfo(113)").size();
  EXPECT_GE(lobbyBefore, 1u) << server.log();
  home->onResume();
  ASSERT_TRUE(test::stepUntil(
      flow.frames,
      [&] {
        return lobbyRequests() > lobbyBefore &&
               server.logLines("IN xml userinfo(113)").size() > infoBefore;
      },
      kFrames))
      << server.log();

  EXPECT_TRUE(home->back());
  Popup* popup = home->logoutPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isShowing());
  ASSERT_NE(popup->getCheckBox(), nullptr) << "login type 0 asks about the automatic login";
  // OK logs out: command 35 goes out and the server answers it.
  popup->globalClick(popup->getButtons().at(1));
  EXPECT_TRUE(home->isWaiting());
  ASSERT_TRUE(test::stepUntil(
      flow.frames, [&] { return !server.logLines("IN xml logout(35)").empty(); }, kFrames))
      << server.log();

  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

TEST(HomeFlow, ARestrictedTokenLoginDropsTheMiniGamesShowsTheAgeIconAndAsksWithoutTheBox) {
  test::DevServer server("login", {"--variant", "restricted"});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  HomeFlow flow(env);
  flow.connectTo(server);
  flow.session().onEvent(LoginSession::kTokenEvent, "shell-token");
  HomeScreen* home = flow.waitForLobbyData();
  ASSERT_NE(home, nullptr) << server.log();

  EXPECT_TRUE(flow.manager().isForeign());
  EXPECT_NE(flow.manager().getLoginType(), HomeScreen::kPasswordLogin);
  EXPECT_EQ(flow.gridIds(), (std::vector<int>{7, 8, 2, 3, 11, 4, 1, 0, 12, 9, 5}));
  EXPECT_EQ(home->topIconCode(5), HomeScreen::kAgeIconCode);
  EXPECT_EQ(home->topBadge(1), 3);

  EXPECT_TRUE(home->back());
  Popup* popup = home->logoutPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getCheckBox(), nullptr);
  // Cancel keeps the session.
  popup->globalClick(popup->getButtons().at(0));
  EXPECT_FALSE(popup->isShowing());
  EXPECT_FALSE(home->isWaiting());
  test::stepWaiting(flow.frames, 10);
  EXPECT_TRUE(server.logLines("IN xml logout(35)").empty()) << server.log();
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

TEST(HomeFlow, LobbyDataWithoutBadgesReachesTheTickersAndLeavesTheBadgesAsTheLoginSetThem) {
  test::DevServer server("login", {"--badge", "none"});
  ASSERT_TRUE(server.running()) << server.error();
  test::LiveManagerEnv env;
  {
    HomeFlow flow(env);
    flow.connectTo(server);
    flow.session().loginWithPassword(kUser, kPassword);
    // The tour ticker's lines come from the lobby data only: title, predominate, countdown.
    auto tourLoaded = [&] {
      HomeScreen* home = flow.home();
      return home && home->tourTicker() && home->tourTicker()->lines().size() == 3;
    };
    ASSERT_TRUE(test::stepUntil(flow.frames, tourLoaded, kFrames)) << server.log();
    HomeScreen* home = flow.home();
    EXPECT_EQ(home->tourTicker()->getLabel()->getString(), "Arena cup");
    EXPECT_EQ(home->eventTicker()->getLabel()->getString(), "Weekly event");
    // The login reply's alert 1 and mail 2 stay; the grid's counts were never set.
    EXPECT_EQ(home->topBadge(1), 3);
    EXPECT_EQ(home->gridBadge(13), 0);
    EXPECT_EQ(home->gridBadge(14), 0);
    // The banner asked this server for the configured picture once the top bar was in.
    ASSERT_TRUE(test::stepUntil(
        flow.frames, [&] { return !server.logLines("\"reskey\": \"banner-1\"").empty(); }, kFrames))
        << server.log();
    EXPECT_EQ(home->banner()->entries().size(), 2u);
  }
  EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
}

}  // namespace
