// The table screen on stage without a network: set-up from the join reply, the command rows
// with their tail and delays, the seats filling and emptying, the deal, Mau Binh's labels, the
// background rule and the single-instance pointer.
#include "table/board/board_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "table/board/board_hooks.h"
#include "table/board/sound_queue.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/center_card.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_manager.h"
#include "tests/table/board/board_env.h"
#include "tests/table/cards/cards_env.h"
#include "tests/table/cards/table_env.h"
#include "ui/buttons/base_button.h"

namespace {

using boardtest::Fields;
using boardtest::packetOf;
using boardtest::RecordingBoard;

// Plays the server's part against a recording table screen: packets go in, frames advance, and the
// results are read from the screen's getters, its recorded sends, the trace lines and the sounds
// played. A test normally calls build, which puts the screen on stage and lays it out from a join
// reply, then seat and send for what follows. The sound player, the trace sink and the hooks are
// shared beyond one test, so SetUp and TearDown put them back. Tests that build several screens
// must release each one and reset the engine before the next.
class BoardScreenTest : public ::testing::Test {
 public:
  void SetUp() override {
    test::resetEngine();
    BoardHooks::reset();
    sound_queue::clear();
    // This callback and the trace sink below hold a pointer to the fixture, so TearDown has to
    // replace both before the fixture is destroyed.
    sound_queue::setPlayer([this](const std::string& name) { played.push_back(name); });
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    boardtest::useNumberedLanguage(env_.manager(), {{233, "max %d"}, {26, "%d/%d"}});
    env_.manager().setUsername("me");
    boardtest::writeCardTables(env_.dir);
    // Counted last, so that objects kept alive by the language, the user name or the card tables
    // belong to the baseline and do not look like leaks of the screen.
    baseline_ = engine::Object::liveCount();
  }
  void TearDown() override {
    // The order matters: the manager lets go of the screen, the queue is emptied, and the
    // fixture's own reference goes last. The live count below can match the baseline only once
    // these holders are gone.
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    screen_ = nullptr;
    test::resetEngine();
    EXPECT_EQ(BoardScreen::getInstance(), nullptr);
    EXPECT_EQ(engine::Object::liveCount(), baseline_) << "nothing outlives the screen";
    BoardHooks::reset();
    sound_queue::setPlayer(nullptr);
    sound_queue::clear();
    // The sink stays in place until here, so lines traced while the screen is torn down still land
    // in a living list.
    trace::setSink(nullptr);
  }

  // On stage, laid out from a join reply of the game with this table style.
  RecordingBoard* build(int game, int style, Fields extra = {}) {
    // Defaults for a plain table. The maximum follows the style unless extra names another, since
    // extra is written over these fields afterwards.
    Fields join = {{"gid", std::to_string(game)},
                   {"bstyle", std::to_string(style)},
                   {"bmaxplayer", std::to_string(style)},
                   {"rid", "2"},
                   {"bid", "4"},
                   {"rlevel", "1"},
                   {"rcolumn", "0"}};
    for (const auto& [key, value] : extra) join[key] = value;
    screen_ = GameScreen::make<RecordingBoard>();
    env_.manager().setScreen(screen_.get());
    // The packet's reference is a temporary that lasts to the end of this statement, so the packet
    // is alive throughout the call.
    GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, packetOf(13, join).get());
    frames_.step(2);
    return screen_.get();
  }

  // Returns the screen's own answer: true when the table took the command, false when it is left
  // to the shared handler.
  bool send(int id, Fields fields) { return screen_->onPacket(packetOf(id, fields).get()); }
  // Seats a user through command 14. The default of 1000 is what the money rows below count from;
  // extra may replace any field, the seat included.
  void seat(const std::string& user, int seat, Fields extra = {}) {
    Fields fields = {{"username", user}, {"seat", std::to_string(seat)}, {"money", "1000"}};
    for (const auto& [key, value] : extra) fields[key] = value;
    send(14, fields);
  }
  // The whole line must match, not a part of it.
  bool traceHas(const std::string& line) const {
    return std::find(traced.begin(), traced.end(), line) != traced.end();
  }
  // Exactly once: a doubled sound fails just like a missing one. Clear played first, or sounds
  // from the set-up count too.
  bool playedOnce(const std::string& name) const {
    return std::count(played.begin(), played.end(), name) == 1;
  }
  // Ids come in the order of the screen's seat container, which the expected lists below give as
  // ascending. That differs from the layout order: a five-seat layout runs 0, 7, 4, 6, 5 but reads
  // 0, 4, 5, 6, 7 here.
  std::vector<int> seatIds() const {
    std::vector<int> ids;
    for (const auto& [id, seat] : screen_->getSeats()) ids.push_back(id);
    return ids;
  }

  test::ManagerEnv env_;
  test::FrameDriver frames_;
  // Members are destroyed in reverse order, so the two lists below would go before this reference.
  // TearDown therefore drops the screen itself while the callbacks can still write to them.
  engine::Ref<RecordingBoard> screen_;
  std::vector<std::string> traced;
  std::vector<std::string> played;
  int baseline_ = 0;
};

TEST_F(BoardScreenTest, JoinReplyCreatesTheLayoutsSeatsOnce) {
  struct Case {
    int game;
    int style;
    int asked;
    std::vector<int> seats;
    int max;
  };
  // The style fixes the seats, and the asked count may only lower the maximum: style 4 asked for 2
  // keeps four seats with a maximum of 2. A count of 9, 0 or -3 ends at the style's 4. For game 12
  // the maximum of 6 stands beside five seats, so the two numbers need not agree.
  const Case cases[] = {
      {0, 4, 4, {0, 1, 2, 3}, 4},
      {0, 4, 9, {0, 1, 2, 3}, 4},  // asking for more than the style keeps the style
      {0, 4, 2, {0, 1, 2, 3}, 2},
      {0, 2, 2, {0, 1}, 2},
      {0, 4, 0, {0, 1, 2, 3}, 4},  // no count given
      {0, 4, -3, {0, 1, 2, 3}, 4},
      {9, 5, 5, {0, 4, 5, 6, 7}, 5},
      {12, 9, 9, {0, 4, 5, 6, 7, 8, 9, 10, 11}, 9},
      {12, 6, 6, {0, 4, 5, 6, 7}, 6},
  };
  for (const Case& c : cases) {
    // Replaces the maximum that build would otherwise copy from the style.
    build(c.game, c.style, {{"bmaxplayer", std::to_string(c.asked)}});
    EXPECT_EQ(seatIds(), c.seats) << c.game << "/" << c.style;
    EXPECT_EQ(screen_->getMaxPlayers(), c.max) << c.game << "/" << c.style;
    EXPECT_EQ(screen_->getLayouts().size(), c.seats.size());
    for (const auto& [id, seat] : screen_->getSeats()) {
      EXPECT_FALSE(seat->isLive()) << "every seat starts empty";
    }
    // TearDown runs once per test, not per case, so the loop clears the stage itself. Otherwise
    // the next screen would be built while the old one is still held.
    env_.manager().setScreen(nullptr);
    screen_ = nullptr;
    test::resetEngine();
  }
}

TEST_F(BoardScreenTest, SetUpStoresThePlaceAndASecondJoinKeepsTheSeats) {
  RecordingBoard* screen = build(0, 4, {{"bplaying", "1"}});
  GameManager& m = env_.manager();
  EXPECT_EQ(m.getGameId(), 0);
  EXPECT_EQ(m.getRoomId(), 2);
  EXPECT_EQ(m.getBoardId(), 4);
  EXPECT_EQ(m.getTableStyle(), 4);
  // The reply's numbers count from zero and the label from one: room 2 and board 4 read as P3 and
  // B5.
  EXPECT_EQ(screen->getPlaceLabel()->getString(), "P3 - B5");
  // Text 294 of the numbered language is "text 294", and the label shows it in capitals.
  EXPECT_EQ(screen->getGameLabel()->getString(), "TEXT 294");
  EXPECT_TRUE(screen->isPlaying());
  // The boss icon is hidden because the reply says a hand is being played. The second reply below
  // carries no bplaying, and there the icon is back at 255.
  EXPECT_EQ(screen->getBossIcon()->getOpacity(), 0);
  EXPECT_EQ(BoardScreen::getInstance(), screen);
  // Kept to compare addresses after the second join: equal pointers prove that the seat object was
  // reused and not rebuilt.
  Player* first = screen->getSeat(1);
  seat("bob", 1);
  ASSERT_EQ(screen->seatedCount(), 1);

  // The same game again: the seats stay, their users go.
  send(13, {{"gid", "0"}, {"bstyle", "4"}, {"bmaxplayer", "4"}, {"bid", "7"}});
  EXPECT_EQ(screen->getSeat(1), first);
  EXPECT_EQ(screen->seatedCount(), 0);
  EXPECT_FALSE(screen->isPlaying());
  EXPECT_EQ(screen->getBossIcon()->getOpacity(), 255);
  // The new board number is stored although the seats were kept, so later requests name the right
  // table.
  EXPECT_EQ(m.getBoardId(), 7);

  // Another game cannot reuse them: back to the login screen.
  traced.clear();
  send(13, {{"gid", "3"}, {"bstyle", "4"}});
  EXPECT_TRUE(traceHas("table join reply for another table kind: back to login"));
  // The reply named game 3, yet the stored game is still 0: a reply the table turns away does not
  // overwrite the stored game.
  EXPECT_EQ(m.getGameId(), 0);
}

TEST_F(BoardScreenTest, ARefusedJoinGoesToTheSharedJoinHandling) {
  build(0, 4);
  traced.clear();
  // A reply with code 2 still counts as taken by the table. The trace line below shows that it was
  // passed on to the popup for joining.
  EXPECT_TRUE(send(13, {{"code", "2"}}));
  EXPECT_TRUE(traceHas("popup JoinBoard not built yet"));
}

// One row per command: whether the table takes it, whether the tail runs (the frame's sounds
// are played and a menu for me is shown), the dispatch delay and what it does.
TEST_F(BoardScreenTest, CommandRows) {
  struct Row {
    int id;
    Fields fields;
    bool handled;
    bool tail;
    float delay;
    std::function<void(BoardScreenTest&)> check;
  };
  // Builds a check for one user's state. The assertion comes first because getPlayer gives null
  // for a name without a seat, and it leaves the lambda before the pointer is used.
  auto state = [](const char* user, int expected) {
    return [user, expected](BoardScreenTest& t) {
      ASSERT_NE(t.screen_->getPlayer(user), nullptr);
      EXPECT_EQ(t.screen_->getPlayer(user)->getState(), expected) << user;
    };
  };
  // Relies on played being cleared just before the command, so that the count belongs to this row
  // alone.
  auto sounded = [](const char* name) {
    return [name](BoardScreenTest& t) { EXPECT_TRUE(t.playedOnce(name)) << name; };
  };
  auto traces = [](const char* line) {
    return [line](BoardScreenTest& t) { EXPECT_TRUE(t.traceHas(line)) << line; };
  };
  // Some rows come in pairs. A ready command for a name nobody has still sounds. A new maximum of
  // 3 is taken, while 40 is handled without error but leaves the 4 that the table was built with.
  // For 59 the field nosub decides whether the money is taken off.
  const std::vector<Row> rows = {
      {1, {{"username", "bob"}}, true, true, 0, state("bob", 1)},
      {1, {{"username", "nobody"}}, true, true, 0, sounded("player_ready")},
      {2, {{"username", "bob"}}, true, true, 0, state("bob", 0)},
      {4,
       {},
       true,
       true,
       0,
       [](BoardScreenTest& t) {
         EXPECT_TRUE(t.screen_->isPlaying());
         // Command 4 starts the hand for everyone seated, not just for the user it names: both
         // players go to state 2, and my own hand may now be rearranged.
         EXPECT_EQ(t.screen_->getPlayer("bob")->getState(), 2);
         EXPECT_EQ(t.screen_->getPlayer("me")->getState(), 2);
         EXPECT_TRUE(t.screen_->getOwnHand()->getSwap());
       }},
      {6, {}, true, true, 0, traces("table end of hand not built yet")},
      {7, {{"username", "bob"}}, true, true, 0.2f, nullptr},
      {16, {}, true, false, 0, traces("table money move not built yet")},
      {17, {}, true, true, 0, traces("table results not built yet")},
      {20,
       {{"username", "bob"}, {"signal", "1"}},
       true,
       true,
       0,
       [](BoardScreenTest& t) { EXPECT_EQ(t.screen_->getPlayer("bob")->getSignal(), 1); }},
      {21, {}, true, true, 0, nullptr},
      {25, {{"username", "bob"}, {"src", "me"}}, true, true, 0.2f, sounded("fly_card")},
      {26, {{"username", "bob"}}, true, true, 0.2f, sounded("fire_card")},
      {27, {{"username", "bob"}}, true, true, 0, traces("table table chat not built yet")},
      {28, {{"username", "bob"}, {"des", "me"}}, true, true, 0.2f, sounded("fly_card")},
      {31, {{"message", "hello there"}}, true, false, 0, nullptr},
      {32, {}, true, true, 0, nullptr},
      {41, {{"bet", "500"}}, true, true, 0, sounded("chip")},
      {42,
       {{"code", "0"}, {"max", "3"}},
       true,
       true,
       0,
       [](BoardScreenTest& t) { EXPECT_EQ(t.screen_->getMaxPlayers(), 3); }},
      {42,
       {{"code", "0"}, {"max", "40"}},
       true,
       true,
       0,
       [](BoardScreenTest& t) { EXPECT_EQ(t.screen_->getMaxPlayers(), 4) << "does not fit"; }},
      {52, {{"des", "bob"}}, true, false, 0, state("bob", 0)},
      {59,
       {{"username", "bob"}, {"money", "300"}},
       true,
       true,
       0,
       [](BoardScreenTest& t) {
         // The seat helper gave bob 1000, so a bet of 300 leaves 700. The next row sends the same
         // bet with nosub and expects the 1000 untouched.
         EXPECT_EQ(t.screen_->getPlayer("bob")->getMoney(), 700);
         EXPECT_TRUE(t.playedOnce("chip"));
       }},
      {59,
       {{"username", "bob"}, {"money", "300"}, {"nosub", "1"}},
       true,
       true,
       0,
       [](BoardScreenTest& t) { EXPECT_EQ(t.screen_->getPlayer("bob")->getMoney(), 1000); }},
      {67, {}, true, true, 0, nullptr},
      {93, {}, true, true, 0.2f, nullptr},
      {95, {}, true, true, 0.2f, nullptr},
      {96,
       {{"username", "bob"}},
       true,
       true,
       0.2f,
       [](BoardScreenTest& t) {
         EXPECT_EQ(t.screen_->getPlayer("bob")->getState(), 0);
         EXPECT_TRUE(t.playedOnce("player_fold"));
       }},
      {98, {}, true, true, 0.2f, sounded("player_check")},
      {100, {}, true, true, 0.2f, sounded("allin")},
      {102, {{"clearcards", "1"}}, true, true, 0, nullptr},
      {116, {}, true, true, 0, traces("table invite list not built yet")},
      {152, {}, true, false, 0, traces("table gift not built yet")},
      {153, {}, true, false, 0, nullptr},
      // Not the table's: the shared handler takes them.
      {58, {{"username", "bob"}}, false, false, 0, nullptr},
      {150, {}, false, false, 0, nullptr},
      {999, {}, false, false, 0, nullptr},
  };
  for (const Row& row : rows) {
    // A fresh table for each row, so that a state, a started hand or a changed maximum from one
    // command cannot help or spoil the next.
    build(0, 4);
    seat("me", 0);
    seat("bob", 1);
    // Seating the two players has already made sounds, trace lines and perhaps a delay. These are
    // wiped so that what is found below comes from the row's command.
    played.clear();
    traced.clear();
    env_.manager().setDispatchDelay(0);
    Fields fields = row.fields;
    // Rows that name no user speak for me, because the tail shows a menu only when it is mine. The
    // row itself is const, hence the copy.
    if (!fields.count("username")) fields["username"] = "me";
    fields["menu"] = "0:fire:Play";
    // Queued before the command goes out. If the tail runs, it flushes the queue within the call
    // and the marker is heard; if it does not, the marker is still waiting, since no frame has
    // passed.
    sound_queue::request("marker");
    SCOPED_TRACE("command " + std::to_string(row.id));
    EXPECT_EQ(send(row.id, fields), row.handled);
    EXPECT_EQ(std::count(played.begin(), played.end(), "marker"), row.tail ? 1 : 0) << "tail";
    // A delay of 0.2 s marks commands that hold back the next packet for a moment. The value was
    // set to 0 above, so a row with 0 proves that the command left it alone.
    EXPECT_FLOAT_EQ(env_.manager().getDispatchDelay(), row.delay);
    // Rows given nullptr hold an empty function, and calling that would throw.
    if (row.check) row.check(*this);
    env_.manager().setScreen(nullptr);
    screen_ = nullptr;
    test::resetEngine();
  }
}

TEST_F(BoardScreenTest, CommandsBeforeAnyJoinReplyChangeNothingAndDoNotCrash) {
  // Set up by hand instead of through build, because build always hands over a join reply. The
  // null packet leaves the screen on stage without seats or layout.
  screen_ = GameScreen::make<RecordingBoard>();
  env_.manager().setScreen(screen_.get());
  GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  // One set of fields rich enough for many commands at once: me as user, target and source, a card
  // list, a menu, a result, money and a maximum. Handlers therefore get past their checks for
  // empty fields and reach the seats that do not exist.
  const Fields fields = {{"username", "me"},
                         {"des", "me"},
                         {"src", "me"},
                         {"cardset", "000#0_31_1_1_0"},
                         {"menu", "0:fire:Play"},
                         {"result", "a:b-c:d-e:f"},
                         {"money", "5"},
                         {"mergcards", "31"},
                         {"max", "2"}};
  for (int id = 0; id < 160; ++id) {
    if (id != 13) send(id, fields);  // 13 is a join reply: it lays the table out
  }
  // A second of frames, so that anything a command has scheduled also runs against the empty
  // table.
  frames_.runFor(1);
  EXPECT_TRUE(screen_->getSeats().empty());
  EXPECT_EQ(screen_->seatedCount(), 0);
}

TEST_F(BoardScreenTest, AnExpectedCommandHidesTheClockEvenWhenTheTableIgnoresIt) {
  RecordingBoard* screen = build(0, 4);
  seat("me", 0);
  seat("bob", 1);
  Player* bob = screen->getPlayer("bob");
  screen->getClock()->start(bob, 1, 10, 20);
  // Both 58 and 7 would end bob's turn. 58 is chosen because the table does not handle it, which
  // shows that the check for expected commands comes before the choice of a handler.
  screen->setExpected(bob, {58, 7});
  EXPECT_TRUE(send(21, {{"username", "me"}}));
  EXPECT_EQ(screen->getClock()->getParent(), bob) << "not bob's move";
  // False because the shared handler is to take it, yet the clock has been taken off bob's seat on
  // the way.
  EXPECT_FALSE(send(58, {{"username", "bob"}}));
  EXPECT_EQ(screen->getClock()->getParent(), nullptr);
  // One match clears the whole list: 7 is gone too, although it never arrived.
  EXPECT_TRUE(screen->getExpected(bob).empty());
}

TEST_F(BoardScreenTest, SeatsFillAndEmpty) {
  RecordingBoard* screen = build(0, 4);
  frames_.runFor(2.5f);  // past the arrival: joins sound from now on
  played.clear();
  seat("me", 0);
  seat("bob", 1, {{"isboss", "1"}});
  // The sounds are counted after a frame has passed.
  frames_.step();
  // The queue plays a name once per flush, so a count of 2 also shows that the two joins were not
  // merged into one flush.
  EXPECT_EQ(std::count(played.begin(), played.end(), "player_join"), 2) << "one per join";
  EXPECT_TRUE(screen->isSeated());
  EXPECT_TRUE(screen->getPlayer("bob")->isBoss());
  EXPECT_EQ(screen->getBossIcon()->getParent(), screen->getPlayer("bob"));
  EXPECT_FLOAT_EQ(screen->getChatButton()->getPositionY(), 210);
  EXPECT_FALSE(screen->getSeat(2)->isLive());

  // Bob leaves: his seat fades out, then empties; the boss mark goes with him.
  played.clear();
  send(18, {{"username", "bob"}});
  EXPECT_TRUE(playedOnce("player_leave"));
  // The name is freed at once, while the seat object stays live until its fade ends. Code that
  // looks players up by name must not expect to find one who is leaving.
  EXPECT_EQ(screen->getPlayer("bob"), nullptr);
  EXPECT_EQ(screen->getBossIcon()->getParent(), nullptr);
  EXPECT_TRUE(screen->getSeat(1)->isLive()) << "still fading";
  frames_.runFor(0.6f);
  EXPECT_FALSE(screen->getSeat(1)->isLive());
  // The fade's end restores full opacity, or the next user of this seat would be invisible.
  EXPECT_EQ(screen->getSeat(1)->getOpacity(), 255);

  // A new user in a seat still fading keeps it.
  seat("ann", 1);
  send(18, {{"username", "ann"}});
  // Two frames put the fade well under way but far from its end, so cid sits down in the middle of
  // it.
  frames_.step(2);
  seat("cid", 1);
  frames_.runFor(0.6f);
  // Ann's fade had time to finish by now. If it were not stopped when cid sat down, its end would
  // empty the seat under him.
  EXPECT_TRUE(screen->getSeat(1)->isLive());
  EXPECT_EQ(screen->getPlayer("cid"), screen->getSeat(1));

  // I am kicked: back to standing.
  send(36, {{"des", "me"}});
  EXPECT_FALSE(screen->isSeated());
  EXPECT_FLOAT_EQ(screen->getChatButton()->getPositionY(), 45);
  EXPECT_FALSE(screen->getSeat(0)->isLive());
}

TEST_F(BoardScreenTest, NoJoinSoundsForThePlayersAlreadyThere) {
  // build lets just two frames pass, so these joins fall within the arrival time that
  // SeatsFillAndEmpty waits out with 2.5 s.
  build(0, 4);
  seat("bob", 1);
  seat("ann", 2);
  frames_.step();
  EXPECT_EQ(std::count(played.begin(), played.end(), "player_join"), 0);
  seat("me", 0);
  frames_.step();
  // My own sitting down sounds even during the arrival time, so the silence holds for the others
  // but not for me.
  EXPECT_TRUE(playedOnce("player_join"));
}

TEST_F(BoardScreenTest, XocDiaSeatsAJoiningPlayerInTheFirstFreeSeat) {
  RecordingBoard* screen = build(12, 6);
  // The seat number in the packet does not count in this game. The boss asks for 3 and gets 0; the
  // others ask for 0 and 99 and get 4 and 5. The search goes by seat number, not by layout order,
  // where 7 would come first.
  seat("dealer", 3, {{"isboss", "1"}});
  EXPECT_EQ(screen->getPlayer("dealer"), screen->getSeat(0));
  seat("me", 0);
  EXPECT_EQ(screen->getPlayer("me"), screen->getSeat(4)) << "seat 0 is the dealer's";
  seat("bob", 99);
  EXPECT_EQ(screen->getPlayer("bob"), screen->getSeat(5));

  // The dealer's hints show in the dealer's bubble for 3 s.
  send(21, {{"username", "dealer"}, {"hint", "Place your bets"}});
  engine::NineSliceSprite* speech = screen->getDealerSpeech();
  // Checked before use, since the speech bubble is a pointer.
  ASSERT_NE(speech, nullptr);
  EXPECT_TRUE(speech->isVisible());
  // A little more than the 3 s, so that the last frame surely lies past the end.
  frames_.runFor(3.3f);
  EXPECT_FALSE(speech->isVisible());

  // A new boss moves to the dealer's seat.
  send(19, {{"username", "bob"}});
  EXPECT_EQ(screen->getPlayer("bob"), screen->getSeat(0));
  frames_.step(2);
}

TEST_F(BoardScreenTest, LeavingForMeOpensTheRoomListOrTheArena) {
  RecordingBoard* screen = build(0, 4);
  seat("me", 0);
  traced.clear();
  send(18, {{"username", "me"}});
  // The room list asks for the game's rooms again.
  EXPECT_EQ(screen->sent, (std::vector<std::string>{"113", "10 did=0 gid=0"}));
  EXPECT_TRUE(traceHas("screen RoomScreen not built yet"));

  screen->sent.clear();
  // With isbattle the way out has two steps: the screen asks with 153 and remembers in its arena
  // flag why it asked. The arena opens when the answer comes, not now.
  send(18, {{"username", "me"}, {"isbattle", "1"}});
  EXPECT_EQ(screen->sent, (std::vector<std::string>{"153"}));
  EXPECT_TRUE(screen->getLeaveArena());
  traced.clear();
  EXPECT_TRUE(send(153, {}));
  EXPECT_TRUE(traceHas("screen ArenaScreen not built yet"));
  // The flag is used up by the answer, so a later 153 cannot open the arena a second time on
  // account of this leave.
  EXPECT_FALSE(screen->getLeaveArena());
}

TEST_F(BoardScreenTest, LeavingAsksFirstOnlyWhileIPlayAHand) {
  RecordingBoard* screen = build(0, 4);
  seat("me", 0);
  EXPECT_TRUE(screen->back());
  EXPECT_EQ(screen->sent, (std::vector<std::string>{"18"}));
  EXPECT_TRUE(screen->isWaiting());
  // Takes down the waiting state of the first leave, so that the last check below speaks for the
  // second one.
  screen->hideWaiting();

  screen->sent.clear();
  seat("bob", 1);
  // Command 4 puts the two seated players into a hand, and from here on leaving needs an answer
  // first.
  send(4, {});
  EXPECT_TRUE(screen->back());
  EXPECT_TRUE(screen->sent.empty()) << "asked first";
  // The handler is called straight away on the next line, so an empty one has to stop the test
  // here.
  ASSERT_TRUE(screen->lastConfirm());
  screen->lastConfirm()(GameScreen::kCancelCode);
  EXPECT_TRUE(screen->sent.empty());
  // After a cancel the question can be asked again, and the OK then sends the same bare 18 as the
  // leave without a question.
  screen->back();
  screen->lastConfirm()(GameScreen::kOkCode);
  EXPECT_EQ(screen->sent, (std::vector<std::string>{"18"}));
  EXPECT_TRUE(screen->isWaiting());
}

TEST_F(BoardScreenTest, PlusButtonAsksForTheSeatWhileStanding) {
  RecordingBoard* screen = build(0, 4);
  seat("bob", 1);
  screen->onPlusClicked(screen->getSeat(2)->getPlusButton());
  ASSERT_EQ(screen->sent.size(), 1u);
  // The request repeats the place that build's join reply gave: board 4, room 2, level 1, column 0
  // and game 0. To these it adds the seat of the button that was clicked. The recorder sorts the
  // attributes, so their order here says nothing about the sender.
  EXPECT_EQ(screen->sent[0], "13 bid=4 did=0 gid=0 rcolumn=0 rid=2 rlevel=1 seat=2");
  EXPECT_TRUE(screen->isWaiting());
}

TEST_F(BoardScreenTest, TheOwnDealHoldsDispatchForItsLength) {
  RecordingBoard* screen = build(0, 4);
  seat("me", 0);
  send(4, {});
  // Starting the hand may itself set a delay or make sounds; both are cleared so that the deal is
  // measured alone.
  env_.manager().setDispatchDelay(0);
  played.clear();
  const std::string thirteen =
      "000#0_31_1_1_0,41_1_1_0,51_1_1_0,61_1_1_0,71_1_1_0,81_1_1_0,91_1_1_0,101_1_1_0,"
      "111_1_1_0,121_1_1_0,131_1_1_0,141_1_1_0,151_1_1_0";
  send(24, {{"username", "me"}, {"cardset", thirteen}});
  EXPECT_EQ(screen->getOwnHand()->getCard(0).size(), 13u);
  // The delay keeps later packets back while the cards are still flying, so that nothing acts on a
  // half-dealt hand.
  EXPECT_NEAR(env_.manager().getDispatchDelay(), 1.57f, 0.01f);
  // The list is kept exactly as the server sent it, order included.
  EXPECT_EQ(screen->getOwnHand()->getSort(), thirteen);
  frames_.runFor(1.0f);
  // Thirteen cards make six ticks, so the sound does not follow the single card.
  EXPECT_EQ(std::count(played.begin(), played.end(), "deal_card"), 6) << "six ticks";

  // Without a seated player the cards go to the centre.
  send(24, {{"cardset", "000#0_31_1_1_0,41_1_1_0"}});
  frames_.runFor(1.0f);
  // The check adds up sets 0 and 4, so it asks that both cards reached the centre, not in which of
  // the two sets they lie.
  EXPECT_EQ(screen->getCenterCard()->getCard(0).size() + screen->getCenterCard()->getCard(4).size(),
            2u);
}

TEST_F(BoardScreenTest, ASentCardMovesOntoTheNamedSeatsSets) {
  RecordingBoard* screen = build(1, 4);
  seat("me", 0);
  seat("bob", 1);
  send(24, {{"username", "bob"}, {"cardset", "000#0_31_1_1_0,41_1_1_0"}});
  // Bob sends his 3 onto my laid-down set: the list is "cardset", the sent card "cards".
  send(28, {{"username", "bob"},
            {"des", "me"},
            {"cardset", "400#0_31_1_1_0,32_1_1_0"},
            {"cards", "31"}});
  CardGroup* mine = screen->getOwnHand();
  std::vector<int> laid;
  // Starts at a value that differs from the expected type, so the check below fails if card 31
  // never turns up.
  int sentType = -1;
  for (Card* card : mine->getCard(4)) {
    laid.push_back(card->getID());
    if (card->getID() == 31) sentType = card->getType();
  }
  // Sorted because the test asks which cards lie there, not in which order they were laid.
  std::sort(laid.begin(), laid.end());
  EXPECT_EQ(laid, (std::vector<int>{31, 32}));
  EXPECT_EQ(sentType, 2) << "marked as sent";
  // Bob was dealt 31 and 41. The sent 31 must have left his hand, or the card would be on the
  // table twice; the size is asserted before the first card is read.
  ASSERT_EQ(screen->getPlayer("bob")->getCard()->getCard(0).size(), 1u);
  EXPECT_EQ(screen->getPlayer("bob")->getCard()->getCard(0)[0]->getID(), 41);
}

TEST_F(BoardScreenTest, PokerCommunityCardsLightTheCardsThatMakeTheHand) {
  RecordingBoard* screen = build(9, 5);
  seat("me", 0);
  send(24, {{"username", "me"}, {"cardset", "000#0_31_1_1_0,51_1_1_0"}});
  // The list of cards that make the hand arrives with the community cards but reaches into both
  // places: 31 is mine, 41 and 61 lie in the centre. The cards it leaves out, 51 and 71, lose
  // their full colour.
  send(24, {{"cardset", "000#0_41_1_1_0,61_1_1_0,71_1_1_0"}, {"mergcards", "31,41,61"}});
  auto colourOf = [](const std::vector<Card*>& cards) {
    std::map<int, bool> lit;
    // White is a card's full colour, so any other tint counts as not lit.
    for (Card* card : cards) lit[card->getID()] = card->getColor() == engine::Color3(255, 255, 255);
    return lit;
  };
  EXPECT_EQ(colourOf(screen->getOwnHand()->getCard(0)),
            (std::map<int, bool>{{31, true}, {51, false}}));
  EXPECT_EQ(colourOf(screen->getCenterCard()->getCard(0)),
            (std::map<int, bool>{{41, true}, {61, true}, {71, false}}));
}

TEST_F(BoardScreenTest, MauBinhLabelsOnlyForMyThirteenCards) {
  RecordingBoard* screen = build(3, 4);
  seat("me", 0);
  seat("bob", 1);
  // The result is well formed and meant for me, but no cards have been dealt, so there is nothing
  // to place the labels on.
  send(55, {{"username", "me"}, {"result", "0:A-1:B-2:C"}});
  EXPECT_TRUE(screen->getResultLabels().empty()) << "no thirteen cards yet";
  std::string thirteen = "000#0_";
  for (int rank = 3; rank <= 15; ++rank) {
    // Card numbers are the rank times ten plus the suit: rank 3 gives 31 and rank 15 gives 151,
    // thirteen cards in all. The comma goes before each card but the first.
    thirteen += (rank > 3 ? "," : "") + std::to_string(rank * 10 + 1) + "_1_1_0";
  }
  send(24, {{"username", "me"}, {"cardset", thirteen}});
  // Now my cards are there but the result is bob's. The next one is mine but has two parts instead
  // of three. Each attempt breaks a single condition.
  send(55, {{"username", "bob"}, {"result", "0:A-1:B-2:C"}});
  EXPECT_TRUE(screen->getResultLabels().empty());
  send(55, {{"username", "me"}, {"result", "0:A-1:B"}});
  EXPECT_TRUE(screen->getResultLabels().empty());
  send(55, {{"username", "me"}, {"result", "0:A-1:B-2:C"}});
  ASSERT_EQ(screen->getResultLabels().size(), 3u);
  const std::vector<Card*>& own = screen->getOwnHand()->getCard(0);
  for (size_t i = 0; i < 3; ++i) {
    engine::Label* label = screen->getResultLabels()[i];
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), std::string(1, static_cast<char>('A' + i)));
    // The hand is split into rows of 3, 5 and 5, that is cards 0 to 2, 3 to 7 and 8 to 12. Each
    // label stands over the middle card of its row, so the indices are 1, 5 and 10.
    EXPECT_FLOAT_EQ(label->getPositionX(), own[i == 0 ? 1 : i == 1 ? 5 : 10]->getPositionX());
  }
  frames_.runFor(4.1f);
  // The labels are hidden, not removed, after about 4 s: the list still holds them.
  for (engine::Label* label : screen->getResultLabels()) EXPECT_FALSE(label->isVisible());
}

TEST_F(BoardScreenTest, TheLatencyIconBlinksWhileTheLinkIsSlow) {
  RecordingBoard* screen = build(0, 4);
  screen->onPingChanged(false);
  // One action and no more; a second one would mean that two blinks fight over the opacity.
  EXPECT_EQ(screen->getLatencyIcon()->getNumberOfRunningActions(), 1u);
  frames_.runFor(0.25f);
  EXPECT_LT(screen->getLatencyIcon()->getOpacity(), 255);
  screen->onPingChanged(true);
  EXPECT_EQ(screen->getLatencyIcon()->getNumberOfRunningActions(), 0u);
  // Stopping the blink in the middle would leave the icon half faded, so the opacity must be put
  // back as well.
  EXPECT_EQ(screen->getLatencyIcon()->getOpacity(), 255);
}

TEST_F(BoardScreenTest, AnExpiredClockTicksForMyOwnTurnOnly) {
  struct Case {
    int game;
    bool seated;
    bool onMySeat;
    bool ticks;
  };
  const Case cases[] = {
      {0, true, true, true},
      {0, true, false, false},  // on another player's seat
      {0, false, true, false},  // standing
      {12, true, true, false},  // Xoc Dia has no tick
  };
  for (const Case& c : cases) {
    RecordingBoard* screen = build(c.game, c.game == 12 ? 6 : 4);
    // Xoc Dia fills seats from 4 on for players who are not the dealer, so 4 and 5 are simply the
    // seats the table will give us.
    if (c.seated) seat("me", c.game == 12 ? 4 : 0);
    seat("bob", c.game == 12 ? 5 : 1);
    // In the standing case seat 0 is empty. The clock still sits where my seat would be, so
    // silence there can only come from my not being seated.
    Player* on = c.onMySeat ? screen->getSeat(c.game == 12 ? 4 : 0) : screen->getPlayer("bob");
    screen->getClock()->start(on, 1, 5, 10);
    played.clear();
    // Called directly instead of waiting for the clock to run down; the frame after it lets a
    // requested sound be played.
    screen->onTimeTick(true);
    frames_.step();
    EXPECT_EQ(std::count(played.begin(), played.end(), "alert_time"), c.ticks ? 1 : 0)
        << c.game << " " << c.seated << " " << c.onMySeat;
    env_.manager().setScreen(nullptr);
    screen_ = nullptr;
    test::resetEngine();
  }
}

TEST_F(BoardScreenTest, BackgroundForMoreThanTenSecondsDropsTheConnection) {
  struct Case {
    int away;
    bool dropped;
  };
  // The two cases lie one millisecond apart on either side of the limit: 10000 is kept, 10001 is
  // dropped.
  for (const Case& c : {Case{10000, false}, Case{10001, true}}) {
    RecordingBoard* screen = build(0, 4);
    // Emptied first, so that the size below counts only what the pause and the return have queued.
    env_.manager().clearQueue(false);
    screen->now = 5000;
    screen->onPause();
    screen->now = 5000 + c.away;
    screen->onResume();
    // The drop shows as one event in the manager's queue; with no network here, nothing else would
    // reveal it.
    EXPECT_EQ(env_.manager().eventQueueSize(), c.dropped ? 1u : 0u) << c.away;
    env_.manager().clearQueue(false);
    env_.manager().setScreen(nullptr);
    screen_ = nullptr;
    test::resetEngine();
  }
}

TEST_F(BoardScreenTest, TheInstanceIsClearedWhenItsScreenGoes) {
  engine::Ref<BoardScreen> first = engine::Ref<BoardScreen>(BoardScreen::create());
  EXPECT_EQ(BoardScreen::getInstance(), first.get());
  engine::Ref<BoardScreen> second = engine::Ref<BoardScreen>(BoardScreen::create());
  EXPECT_EQ(BoardScreen::getInstance(), second.get());
  first = nullptr;
  // The autorelease pool may still hold the screen after the last Ref has gone, so the pool has to
  // be drained before the destructor can be relied on to have run.
  engine::AutoreleasePool::current().drain();
  // The older screen's destructor may clear the pointer only if it still points to that screen.
  // Clearing it without a check would lose the newer one.
  EXPECT_EQ(BoardScreen::getInstance(), second.get()) << "an older screen leaves the newer";
  second = nullptr;
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(BoardScreen::getInstance(), nullptr);
}

}  // namespace
