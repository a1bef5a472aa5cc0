#pragma once

// A live client program for the table scenario of the local game server: the real manager and
// session, the home, room-list and table screens registered, numbered language texts and the
// card tables of the bundle. Tests log in, open a room list and tap its first table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "engine/platform/file_utils.h"
#include "lobby/home/home_screen.h"
#include "lobby/join/join_table.h"
#include "lobby/rooms/board_page.h"
#include "lobby/rooms/room_screen.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"
#include "table/board/board_screen.h"
#include "tests/e2e/net/live_program.h"
#include "tests/support/dev_server.h"
#include "tests/support/input_driver.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/step_until.h"

namespace test {

inline constexpr const char* kUser = "player1";
inline constexpr const char* kPassword = "table-secret";
inline constexpr int kFrames = 3000;  // 10 ms of real time at most each

class TableDoor : public GameScreen {
 public:
  std::string getName() const override { return screen_name::kStart; }
};

template <typename T>
T* current(const test::LiveProgram& program) {
  return dynamic_cast<T*>(program.manager().getScreen());
}

class TableProgram : public test::LiveProgram {
 public:
  explicit TableProgram(test::LiveManagerEnv& env) : LiveProgram(env) {
    applyNumberedTexts();
    ScreenFactory& factory = ScreenFactory::getInstance();
    factory.add(screen_name::kStart, [](const Packet&) { return GameScreen::make<TableDoor>(); });
    factory.add(screen_name::kHome, [](const Packet&) { return HomeScreen::create(); });
    factory.add(screen_name::kRoom, [](const Packet& args) { return RoomScreen::create(args); });
    factory.add(screen_name::kBoard, [](const Packet&) { return BoardScreen::create(); });
    factory.exposeTo(screens());
    PopupRegistry::getInstance().add(popup_name::kJoinBoard, join::onJoinBoard);
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    // The card tables ("%d.io"), where the program's start-up finds them.
    engine::FileUtils::getInstance().addSearchPath(std::string(VEXMORA_BUNDLE_DIR) + "/data.bundle",
                                                   true);
    GameScreen::present(GameScreen::make<TableDoor>(), GameScreen::TransType::None, 0, nullptr);
    frames.step(2);
  }
  ~TableProgram() {
    trace::setSink(nullptr);
    manager().stopNetwork();
    frames.step(1);
  }

  bool until(const std::function<bool()>& done) { return test::stepUntil(frames, done, kFrames); }
  bool traced_(const std::string& text) const {
    return std::any_of(traced.begin(), traced.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // Connects, logs in, opens the room list of a game's column (-1: the list's first) and taps
  // its first table; a failure names the step that did not come, with the server's log.
  testing::AssertionResult openFirstTable(const test::DevServer& server, int game, int column) {
    connectTo(server);
    session().loginWithPassword(kUser, kPassword);
    if (!until([&] { return current<HomeScreen>(*this) != nullptr; }))
      return testing::AssertionFailure() << "no home screen\n" << server.log();
    current<HomeScreen>(*this)->gotoListBoard(game, column, -1, -1);
    if (!until([&] { return firstTable() != nullptr; }))
      return testing::AssertionFailure() << "no table in the room list\n" << server.log();
    frames.runFor(1);  // the page at rest
    if (!firstTable()) return testing::AssertionFailure() << "the table list went";
    input.tapNode(*firstTable());
    return testing::AssertionSuccess();
  }
  // The first table shown in the room list: the top row's leftmost item.
  const engine::Node* firstTable() const {
    RoomScreen* rooms = current<RoomScreen>(*this);
    BoardPage* page = rooms ? rooms->pageAt(0) : nullptr;
    if (!page) return nullptr;
    const engine::Node* first = nullptr;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
      for (const engine::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (std::string(child->kindName()) == "BoardItem") {
          engine::Vec2 at = test::InputDriver::centreOf(*child);
          engine::Vec2 best = first ? test::InputDriver::centreOf(*first) : engine::Vec2();
          if (!first || at.y > best.y + 1 || (at.y >= best.y - 1 && at.x < best.x)) first = child;
        }
        walk(*child);
      }
    };
    walk(*page);
    return first;
  }

  std::vector<std::string> traced;
  test::InputDriver input{frames};
};

}  // namespace test
