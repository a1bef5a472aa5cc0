// Pots, money moves, the stake label and results on a table screen on stage: command 16 among
// dealer, all and users, absent seats and a wrong money type; 59 and 6 on the pots; 17's
// result plate, cards and cues; the chips kept by the screen and gone with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "engine/scene/label.h"
#include "table/board/board_hooks.h"
#include "table/board/board_screen.h"
#include "table/board/sound_queue.h"
#include "table/pots/bet_pot.h"
#include "table/pots/pot_hooks.h"
#include "table/pots/table_pots.h"
#include "table/results/result_hooks.h"
#include "table/seats/seat_hooks.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_manager.h"
#include "tests/table/board/board_env.h"

namespace {

using boardtest::Fields;
using boardtest::packetOf;

// Runs a real BoardScreen with the pot and result hooks installed and looks at money from three
// sides: the players' amounts, the chip ledger and the chip sprites. Sounds, voices and trace
// lines are written to lists, so a test can count cues without playing them.
class TableMoneyTest : public ::testing::Test {
 public:
  void SetUp() override {
    test::resetEngine();
    BoardHooks::reset();
    installPotHooks();
    installResultHooks();
    // Set after the install calls, so that they cannot replace it. Each voice is noted as the user
    // name and the category, for example "me 4".
    BoardHooks::get().playVoice = [this](BoardScreen&, Player* player, int category) {
      voices.push_back(player->getUserName() + " " + std::to_string(category));
    };
    sound_queue::clear();
    sound_queue::setPlayer([this](const std::string& name) { played.push_back(name); });
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
        Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[\"stake %s\"]}"));
    env_.manager().applyLanguageFile(language.get());
    env_.manager().setUsername("me");
    boardtest::writeCardTables(env_.dir);
    // Taken last in SetUp, after the language and the card tables are loaded, so the count covers
    // what the environment itself keeps alive and TearDown measures just what the test left
    // behind.
    baseline_ = engine::Object::liveCount();
  }
  // The order matters for the count: the manager, its queue and screen_ have to give up the
  // screen, and the engine its own state, before the number of live objects can be back at the
  // baseline. A chip sprite still held somewhere fails the test here.
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    screen_ = nullptr;
    test::resetEngine();
    EXPECT_EQ(engine::Object::liveCount(), baseline_) << "the chips go with the screen";
    BoardHooks::reset();
    SeatHooks::reset();
    sound_queue::setPlayer(nullptr);
    sound_queue::clear();
    trace::setSink(nullptr);
  }

  // Game 4 (a betting game) with 9 seats, money type 1, and me, bob and ann seated (0, 4, 5).
  void build(Fields extra = {}) {
    // Extra fields win over these defaults. The money type 1 set here is the one a later command
    // 16 has to name to have an effect.
    Fields join = {{"gid", "4"}, {"bstyle", "9"}, {"bmaxplayer", "9"}, {"moneytype", "1"}};
    for (const auto& [key, value] : extra) join[key] = value;
    screen_ = GameScreen::make<BoardScreen>();
    env_.manager().setScreen(screen_.get());
    GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, packetOf(13, join).get());
    frames_.step(2);
    for (const auto& [user, seat] : {std::pair{"me", "0"}, {"bob", "4"}, {"ann", "5"}}) {
      send(14, {{"username", user}, {"seat", seat}, {"money", "1000"}});
      // An ASSERT in a helper ends the helper and not the test, so after a failure here build()
      // returns early and the test goes on.
      ASSERT_NE(at(user), nullptr);
      ASSERT_NE(at(user)->getPot(), nullptr);
    }
    // Joining and sitting down may leave cues of their own; the lists are emptied so that the
    // counts start with the test's first command. traced is kept, and a test that builds several
    // times can still find older lines.
    played.clear();
    voices.clear();
  }
  // Passes on the result of onPacket(), which is true even for a move that is ignored because of
  // its money type.
  bool send(int id, const Fields& fields) { return screen_->onPacket(packetOf(id, fields).get()); }
  Player* at(const std::string& user) const { return screen_->getPlayer(user); }
  TablePots* pots() const { return TablePots::of(screen_.get()); }
  void run(float seconds) { frames_.runFor(seconds); }
  // Every chip made is on a pot, in flight or free, and the visible ones are exactly those
  // stacked on a pot or flying.
  void expectChipsAccounted() {
    ChipLedger& ledger = pots()->ledger();
    EXPECT_EQ(static_cast<size_t>(ledger.made()),
              ledger.onPots() + ledger.inFlight() + ledger.free());
    // There is one sprite for each chip made, with the chip's id as its index, so a free chip
    // keeps its sprite hidden for reuse.
    EXPECT_EQ(pots()->getChips().size(), static_cast<size_t>(ledger.made()));
    for (int chip = 0; chip < ledger.made(); ++chip) {
      if (ledger.isFree(chip)) {
        EXPECT_FALSE(pots()->chip(chip)->isVisible()) << chip;
      }
    }
  }
  size_t count(const std::string& sound) const {
    return static_cast<size_t>(std::count(played.begin(), played.end(), sound));
  }

  test::ManagerEnv env_;
  test::FrameDriver frames_;
  engine::Ref<BoardScreen> screen_;
  std::vector<std::string> traced, played, voices;
  int baseline_ = 0;
};

TEST_F(TableMoneyTest, BetsCollectedIntoTheCentreAndPaidOut) {
  build();
  // A bet moves money from the player to the pot in front of them: bob goes from 1000 to 700 and
  // his pot shows 300.
  send(59, {{"username", "bob"}, {"money", "300"}});
  send(59, {{"username", "ann"}, {"money", "200"}});
  run(1);
  EXPECT_EQ(at("bob")->getPot()->getAmount(), 300);
  EXPECT_EQ(at("bob")->getMoney(), 700);
  EXPECT_EQ(pots()->ledger().chips(at("bob")->getPot()->getPotId()).size(), 5u);
  expectChipsAccounted();

  // The server gives the centre's total itself: 500 is bob's 300 plus ann's 200. The move also
  // holds back the next packets for half a second.
  send(16, {{"moneytype", "1"}, {"des", "dealer"}, {"src", "all"}, {"desmount", "500"}});
  EXPECT_FLOAT_EQ(env_.manager().getDispatchDelay(), 0.5f);
  // The sound is queued, so one frame has to pass before the recorded player hears it.
  frames_.step();
  EXPECT_EQ(count("collect_chip"), 1u);
  BetPot* centre = pots()->getCentre();
  EXPECT_EQ(centre->getAmount(), 500);
  EXPECT_TRUE(centre->isVisible());
  EXPECT_FALSE(at("bob")->getPot()->isVisible());
  EXPECT_EQ(at("bob")->getPot()->getAmount(), 0);
  run(1.5f);
  // Two pots of 5 chips arrive, none above its sixth, so nothing vanishes early: 6 of the 10 stay
  // on the centre and the other 4 fade out and land.
  EXPECT_EQ(pots()->ledger().chips(centre->getPotId()).size(), 6u);
  EXPECT_EQ(pots()->ledger().inFlight(), 0u);
  expectChipsAccounted();

  // The two sides carry their own amounts: the centre gives up 500 and bob receives 480, so his
  // 700 becomes 1180 and the other 20 go to nobody. With add at 1 the amount is booked and not
  // just shown.
  send(16, {{"moneytype", "1"},
            {"des", "bob"},
            {"src", "dealer"},
            {"srcmount", "-500"},
            {"desmount", "480"},
            {"add", "1"}});
  EXPECT_FALSE(centre->isVisible()) << "the centre paid out all it held";
  run(1);
  EXPECT_EQ(count("collect_chip"), 2u);
  EXPECT_EQ(at("bob")->getMoney(), 1180);
  EXPECT_EQ(pots()->ledger().onPots(), 0u);
  expectChipsAccounted();
  // Every chip is off the pots by now, so ann's new bet can be served from the free ones and the
  // number made must not rise.
  const int made = pots()->ledger().made();
  send(59, {{"username", "ann"}, {"money", "100"}});
  EXPECT_EQ(pots()->ledger().made(), made) << "free chips are reused";
}

TEST_F(TableMoneyTest, SevenFullPotsCollectedOnScreen) {
  build();
  const std::vector<std::pair<std::string, std::string>> more = {
      {"cat", "6"}, {"dan", "7"}, {"eve", "8"}, {"fay", "9"}};
  for (const auto& [user, seat] : more) {
    send(14, {{"username", user}, {"seat", seat}, {"money", "1000"}});
  }
  const std::vector<std::string> users = {"bob", "ann", "cat", "dan", "eve", "fay", "me"};
  // Two bets each give 10 chips a pot, so seven players bring 70 chips and 1400 in money.
  for (const std::string& user : users) {
    send(59, {{"username", user}, {"money", "100"}});
    send(59, {{"username", user}, {"money", "100"}});
  }
  run(1);
  ASSERT_EQ(pots()->ledger().made(), 70);
  send(16, {{"moneytype", "1"}, {"des", "dealer"}, {"src", "all"}, {"desmount", "1400"}});
  // Checked before any time passes: the extra chips are freed by the command itself, not at the
  // end of an animation.
  EXPECT_EQ(pots()->ledger().free(), 28u) << "the chips above each pot's sixth vanish at once";
  run(1.5f);
  BetPot* centre = pots()->getCentre();
  EXPECT_EQ(centre->getAmount(), 1400);
  const std::vector<int>& stacked = pots()->ledger().chips(centre->getPotId());
  ASSERT_EQ(stacked.size(), 6u);
  size_t visible = 0;
  for (engine::Sprite* chip : pots()->getChips()) visible += chip->isVisible() ? 1 : 0;
  EXPECT_EQ(visible, 6u) << "only the centre's stack is left on the table";
  // The kept chips must come to rest exactly on their slots, in the order the ledger lists them; a
  // flight that stopped short or swapped two slots would show here.
  for (size_t i = 0; i < stacked.size(); ++i) {
    EXPECT_EQ(pots()->chip(stacked[i])->getPosition(), centre->stackPosition(static_cast<int>(i)));
  }
  expectChipsAccounted();
}

TEST_F(TableMoneyTest, MoneyMovesByDesAndSrc) {
  struct Case {
    const char* name;
    Fields fields;
    long long me, bob, ann;  // money once every flight landed
    size_t sounds;
    float delay;
  };
  // Each side is booked for itself: ann pays 100 and has 900, bob gets 90 and has 1090. An absent
  // side is skipped and the other one still counts. Without add the chips fly and the sound plays,
  // but no money changes. A move to the dealer with no chips to collect has neither sound nor
  // delay.
  const std::vector<Case> cases = {
      {"seat to seat",
       {{"des", "bob"}, {"src", "ann"}, {"desmount", "90"}, {"srcmount", "-100"}, {"add", "1"}},
       1000,
       1090,
       900,
       1,
       0},
      {"from an absent seat",
       {{"des", "bob"}, {"src", "ghost"}, {"desmount", "90"}, {"add", "1"}},
       1000,
       1090,
       1000,
       1,
       0},
      {"to an absent seat",
       {{"des", "ghost"}, {"src", "ann"}, {"srcmount", "-100"}, {"add", "1"}},
       1000,
       1000,
       900,
       1,
       0},
      {"from all to a user",
       {{"des", "me"}, {"src", "all"}, {"desmount", "50"}, {"add", "1"}},
       1050,
       1000,
       1000,
       1,
       0},
      {"shown only (add 0)",
       {{"des", "bob"}, {"src", "ann"}, {"desmount", "90"}, {"srcmount", "-100"}},
       1000,
       1000,
       1000,
       1,
       0},
      {"dealer pays an absent seat",
       {{"des", "ghost"}, {"src", "dealer"}, {"srcmount", "-10"}},
       1000,
       1000,
       1000,
       1,
       0.5f},
      {"to the dealer from empty pots",
       {{"des", "dealer"}, {"src", "all"}, {"desmount", "10"}},
       1000,
       1000,
       1000,
       0,
       0},
      {"to the dealer from an absent seat",
       {{"des", "dealer"}, {"src", "ghost"}, {"desmount", "10"}},
       1000,
       1000,
       1000,
       0,
       0},
      {"another money type",
       {{"moneytype", "0"},
        {"des", "bob"},
        {"src", "ann"},
        {"desmount", "90"},
        {"srcmount", "-100"},
        {"add", "1"}},
       1000,
       1000,
       1000,
       0,
       0},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh screen, so money is back at 1000 and the counts at 0. The manager is
    // shared by all cases, which is why its dispatch delay has to be set back by hand.
    build();
    env_.manager().setDispatchDelay(0);
    // The table's own money type is the default, and the last case replaces it with 0 to make the
    // move foreign to this table.
    Fields fields = {{"moneytype", "1"}};
    for (const auto& [key, value] : c.fields) fields[key] = value;
    EXPECT_TRUE(send(16, fields)) << c.name;
    EXPECT_FLOAT_EQ(env_.manager().getDispatchDelay(), c.delay) << c.name;
    // Money is compared after the flights have landed, since the expected amounts are those at the
    // end of the move.
    run(1.5f);
    EXPECT_EQ(count("collect_chip"), c.sounds) << c.name;
    EXPECT_EQ(at("me")->getMoney(), c.me) << c.name;
    EXPECT_EQ(at("bob")->getMoney(), c.bob) << c.name;
    EXPECT_EQ(at("ann")->getMoney(), c.ann) << c.name;
    EXPECT_EQ(pots()->getCentre()->isVisible(), false) << c.name;
    expectChipsAccounted();
  }
  EXPECT_NE(std::find(traced.begin(), traced.end(),
                      "table money move of money type 0 on a table of 1 ignored"),
            traced.end());
}

TEST_F(TableMoneyTest, StakeNoticeOnlyAfterTheFirstStake) {
  build({{"bmoney", "5000"}});
  EXPECT_EQ(screen_->getMoneyLabel()->getString(), "5.000");
  // The notice is recognised by its z-order of 520 among the direct children of the screen, so
  // another child placed at that order would be counted as well.
  auto notices = [this] {
    size_t found = 0;
    for (engine::Node* child : screen_->getChildren()) {
      if (child->getLocalZOrder() == 520) ++found;
    }
    return found;
  };
  EXPECT_EQ(notices(), 0u) << "the first stake of the table";
  // The stake equals the one from the join, so nothing has changed for the player and no notice
  // appears.
  send(41, {{"bet", "5000"}});
  EXPECT_EQ(notices(), 0u) << "the same stake again";
  // The amount does not fit in 32 bits, so it has to be carried as a 64-bit number all the way.
  // The label shortens it to millions: 12000000000 becomes 12000 and is written 12.000M.
  send(41, {{"bet", "12000000000"}});
  EXPECT_EQ(notices(), 1u);
  EXPECT_EQ(screen_->getMoneyLabel()->getString(), "12.000M");
  run(1.5f);
  EXPECT_EQ(notices(), 0u) << "the notice removes itself";
}

TEST_F(TableMoneyTest, ResultsAndTheEndOfTheHand) {
  build();
  // The choice between two voices is random; the seed makes it repeatable, yet the check below
  // accepts either one and so does not depend on the generator.
  seedResultRandom(3);
  send(5, {});
  send(59, {{"username", "bob"}, {"money", "300"}});
  // Four results in a row cover the cases: the own win with experience, another player's loss with
  // cards left, a text of spaces, and a user without a seat.
  send(17, {{"username", "me"}, {"windes", "  Thang trang"}, {"best", "1"}, {"xp", "12"}});
  send(17, {{"username", "bob"}, {"windes", "Thua"}, {"best", "3"}, {"remain", "3s 4s"}});
  send(17, {{"username", "ann"}, {"windes", "   "}, {"best", "1"}});
  send(17, {{"username", "ghost"}, {"windes", "Thua"}, {"best", "3"}});
  frames_.step();
  EXPECT_EQ(count("win"), 1u) << "the own result's sound";
  EXPECT_EQ(count("lose"), 0u) << "never another player's sound";
  // Two voices for four results: ann's blank text and the absent ghost have none. The own result
  // with best 1 gives category 4, bob's with best 3 gives 6 or 7.
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0], "me 4");
  EXPECT_TRUE(voices[1] == "bob 6" || voices[1] == "bob 7") << voices[1];
  ASSERT_NE(at("me")->getEffect(), nullptr);
  ASSERT_NE(at("bob")->getEffect(), nullptr);
  EXPECT_EQ(at("ann")->getEffect(), nullptr) << "a text of spaces shows nothing";
  EXPECT_FLOAT_EQ(at("me")->getEffect()->getRotation(), -15);
  EXPECT_EQ(at("me")->getFlyingLabels().size(), 1u) << "the experience flies up";
  // Three seconds are enough for a passing effect to end, so a plate that is still there is one
  // that waits to be cleared.
  run(3);
  EXPECT_NE(at("bob")->getEffect(), nullptr) << "the plate stays until the effects are cleared";

  // The command names "me", but it ends the hand for the table: bob's state goes back to 0, his
  // pot is hidden and its chips return to the ledger.
  send(6, {{"username", "me"}});
  EXPECT_EQ(at("bob")->getState(), 0);
  EXPECT_FALSE(at("bob")->getPot()->isVisible());
  EXPECT_EQ(pots()->ledger().onPots(), 0u);
  expectChipsAccounted();
}

}  // namespace
