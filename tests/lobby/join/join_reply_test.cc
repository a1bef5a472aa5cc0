// The join reply (command 13) as the shared handler hands it to the "JoinBoard" entry, on each
// screen it can arrive on; the password box's round trip, and the password kept out of the trace.
#include "lobby/join/join_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/config/language.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_ports.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "tests/lobby/stage_screen.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "ui/popup/base_popup.h"

namespace {

using Attrs = std::map<std::string, std::string>;

using lobbytest::attrLine;
using Stage = lobbytest::StageScreen;

// Feeds join replies to a recording screen and checks what follows: a table screen opened or laid
// out again, a password asked for, further commands sent, or nothing. Replies enter through
// routePacket and reach the registered join entry, while screen switches go through factory
// entries that log the arguments they get. The fake password box keeps its callback, so a test can
// answer in the player's place. Screen events and trace lines go to separate lists, so what was
// sent and what was traced are checked apart.
class FakeBox : public BasePopup, public PasswordBoxPort {
 public:
  void setCallback(Callback callback) override { this->callback = std::move(callback); }
  void setTitleText(const std::string& title) override { this->title = title; }
  void clearField() override { field.clear(); }
  Callback callback;
  std::string title;
  std::string field;
};

// The values are all text, numeric ones too, and an empty map gives a reply with no attributes.
// Callers hold the result in a Ref.
Packet* joinReply(const Attrs& attrs) {
  Packet* packet = createPacket(join::kJoinCommand);
  for (const auto& [key, value] : attrs) packet->add(key, value);
  return packet;
}

class JoinReply : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    ScreenFactory::getInstance().clear();
    PopupRegistry::getInstance().clear();
    trace::setSink([this](const std::string& line) { traced_.push_back(line); });
    for (const char* name : {screen_name::kBoard, screen_name::kRoom, screen_name::kHome}) {
      ScreenFactory::getInstance().add(name, [this, name](const Packet& args) {
        // Logs the arguments before the screen is built, so an "opened" line comes ahead of
        // anything that screen logs itself.
        log_.push_back(attrLine(std::string("opened ") + name, args));
        return Stage::create(name, &log_);
      });
    }
    PopupRegistry::getInstance().add(popup_name::kJoinBoard, join::onJoinBoard);
    PopupRegistry::getInstance().addBuilder(popup_name::kPasswordBox, [](GameScreen&) {
      // FakeBox has two bases; the cast gives the lambda a node as its return type, and box() gets
      // back to FakeBox with a dynamic_cast.
      return static_cast<engine::Node*>(engine::createAutoreleased<FakeBox>());
    });
  }
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    ScreenFactory::getInstance().clear();
    PopupRegistry::getInstance().clear();
    // The sink captured this fixture, so it is removed before traced_ is destroyed; a later trace
    // line would otherwise write into a dead list. The factory entries, which hold the same
    // pointer, are cleared above for the same reason.
    trace::setSink(nullptr);
    test::resetEngine();
  }

  Stage* present(const std::string& name) {
    Stage* screen = Stage::create(name, &log_);
    screen->callSite = true;
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames_.step(2);
    log_.clear();
    return screen;
  }
  FakeBox* box(GameScreen& screen) {
    return dynamic_cast<FakeBox*>(screen.findCachedPopup(popup_name::kPasswordBox));
  }
  // Looks through every line since SetUp. Clearing log_ does not touch traced_, so a password
  // traced at any earlier step of the test is found as well.
  bool tracedAnywhere(const std::string& text) const {
    return std::any_of(traced_.begin(), traced_.end(), [&text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
  std::vector<std::string> log_;
  std::vector<std::string> traced_;
};

TEST_F(JoinReply, EachCodeOnEachScreen) {
  // The table just left, as the table screen keeps it.
  env_.manager().setGameId(7);
  env_.manager().setRoomColumn(0);
  // The replies below carry no table data, so the refusal at the table can take these values only
  // from the manager: they return as gid=7 rcolumn=0 rid=5 rlevel=2 in the "opened RoomScreen"
  // line.
  env_.manager().setRoomId(5);
  env_.manager().setRoomLevel(2);
  struct Case {
    const char* code;  // null: no "code" at all
    const char* on;
    std::vector<std::string> log;
    bool asksPassword = false;
  };
  // A reply with no code counts as accepted, like "0". What a refusal does follows the screen in
  // these rows: at the table it leads back to the room list, on the start screen to home, and on
  // the home and room screens it leaves the log empty.
  const std::vector<Case> cases = {
      {"0", screen_name::kHome, {"opened BoardScreen", "BoardScreen handed 13"}},
      {"0", screen_name::kRoom, {"opened BoardScreen", "BoardScreen handed 13"}},
      {nullptr, screen_name::kRoom, {"opened BoardScreen", "BoardScreen handed 13"}},
      // No second table screen: the current one lays the table out again.
      {"0", screen_name::kBoard, {"BoardScreen laid out again"}},
      {"1", screen_name::kHome, {}, true},
      {"1", screen_name::kBoard, {}, true},
      // Refused at a table: back to the room list on the room of the table left.
      {"2",
       screen_name::kBoard,
       {"sent 10 did=0 gid=7", "opened RoomScreen gid=7 rcolumn=0 rid=5 rlevel=2"}},
      {"3", screen_name::kStart, {"opened HomeScreen"}},
      {"2", screen_name::kHome, {}},
      {"-4", screen_name::kRoom, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code ? c.code : "none") + " on " + c.on);
    // Held: a switch away lets the screen go.
    engine::Ref<Stage> screen(present(c.on));
    // Puts the screen in the state of a pending request; each row expects the reply to end the
    // wait, whatever its code.
    screen->showWaiting();
    engine::Ref<Packet> reply(joinReply(c.code ? Attrs{{"code", c.code}} : Attrs{}));
    EXPECT_TRUE(screen->routePacket(reply.get()));
    EXPECT_FALSE(screen->isWaiting());
    // Frames run before the log is read, so work that the reply leaves for later frames is counted
    // too.
    frames_.runFor(0.5f);
    EXPECT_EQ(log_, c.log);
    FakeBox* shown = box(*screen.get());
    // A box that was never built counts the same as one that is hidden.
    EXPECT_EQ(shown != nullptr && shown->isShowing(), c.asksPassword);
    // Leaves no current screen, so the next row does not start on one this row opened.
    env_.manager().setScreen(nullptr);
  }
}

TEST_F(JoinReply, APasswordJoinsTheRepliesOwnTableOnceAndIsKeptNowhere) {
  Stage* home = present(screen_name::kHome);
  // A join sent earlier, for another table, is not what the password goes with.
  join::joinTable(*home, 0, 1, 0, 2, 0);
  // Differs from the earlier join in every field the two share except the column: that one was for
  // game 0, room 1, level 0, table 2. The line expected below has the reply's room 3, level 2,
  // table 9 and seat 4.
  engine::Ref<Packet> reply(joinReply({{"code", "1"},
                                       {"gid", "11"},
                                       {"rid", "3"},
                                       {"rlevel", "2"},
                                       {"bid", "9"},
                                       {"rcolumn", "0"},
                                       {"seat", "4"}}));
  home->routePacket(reply.get());
  FakeBox* asked = box(*home);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->title, entry::getString(GameScreen::kTextPasswordOld));
  ASSERT_TRUE(asked->callback);
  log_.clear();
  // The callback gets the text as its argument; the field is filled as well, so that finding it
  // empty below shows clearField() was called.
  asked->field = "s3cret-pw";
  asked->callback("s3cret-pw", nullptr);
  // Ba Cay's table goes as game 6 in column 1.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"sent 13 bid=9 did=0 gid=6 password=s3cret-pw rcolumn=1 "
                                      "rid=3 rlevel=2 seat=4"}));
  EXPECT_TRUE(home->isWaiting());
  EXPECT_FALSE(asked->isShowing());
  EXPECT_EQ(asked->field, "") << "the box forgets what was typed";
  EXPECT_TRUE(tracedAnywhere("password=***")) << "the request is traced, its password masked";
  // Means something only together with the check above: with no request traced at all, this one
  // would pass too.
  EXPECT_FALSE(tracedAnywhere("s3cret-pw"));

  // A wrong password comes back as another code 1: asked again, with an empty field.
  home->routePacket(reply.get());
  // The same box object is shown again, so the pointer from the first round still serves.
  EXPECT_TRUE(asked->isShowing());
  log_.clear();
  asked->callback("   ", nullptr);
  asked->callback("", nullptr);
  // The first line has four blanks after "password=": the three typed and the one that separates
  // attributes. For the empty password the attribute is left out altogether, not sent empty.
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "sent 13 bid=9 did=0 gid=6 password=    rcolumn=1 rid=3 rlevel=2 seat=4",
                      "sent 13 bid=9 did=0 gid=6 rcolumn=1 rid=3 rlevel=2 seat=4"}))
      << "spaces go as typed; an empty password sends none";
}

TEST_F(JoinReply, TableTapAndPlayNowAskTheServerAndWait) {
  Stage* room = present(screen_name::kRoom);
  join::joinTable(*room, 11, 4, 0, 17, 0);
  EXPECT_TRUE(room->isWaiting());
  // Taken down between the two calls, so that the second waiting check speaks for playNow alone.
  room->hideWaiting();
  // The arguments go out unchanged as gid, rcolumn and rlevel, whereas joinTable above turned game
  // 11 into gid=6 rcolumn=1.
  join::playNow(*room, 6, 0, 3);
  EXPECT_TRUE(room->isWaiting());
  EXPECT_EQ(log_, (std::vector<std::string>{"sent 13 bid=17 did=0 gid=6 rcolumn=1 rid=4 rlevel=0",
                                            "sent 112 gid=6 rcolumn=0 rlevel=3"}));
}

}  // namespace
