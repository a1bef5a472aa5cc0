// Turns on the table screen against a recorder of sent actions: the turn command, the clock,
// menus and their buttons, the codes' sends and confirmations, own plays and plays seen by
// everyone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/config/config_type.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "table/board/board_hooks.h"
#include "table/board/board_screen.h"
#include "table/board/sound_queue.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/center_card.h"
#include "table/clock/bottom_menu.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_manager.h"
#include "tests/table/board/board_env.h"
#include "tests/table/cards/card_notation.h"
#include "tests/table/cards/cards_env.h"
#include "tests/table/cards/table_env.h"
#include "ui/dialog/popup.h"

namespace {

using boardtest::Fields;

// The shared command-name table is read once per process: from the fixture bundle, before any
// test, so menus name the real commands ("FIRECARD" is 7, "unpick" 8).
class NamesFromTheBundle : public ::testing::Environment {
 public:
  void SetUp() override {
    // The root must be set before the parser is first asked for, because that first call reads the
    // table for the rest of the run.
    engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
    CommandParser::getInstance();
  }
};
// Registered while globals are initialised, which is before the tests start. GoogleTest takes
// ownership of the object, so nothing here deletes it; the pointer exists just to make the call
// happen.
[[maybe_unused]] ::testing::Environment* const kNames =
    ::testing::AddGlobalTestEnvironment(new NamesFromTheBundle);

using boardtest::packetOf;
using boardtest::RecordingBoard;

using Lines = std::vector<std::string>;

// Plays turns on a table with bob. Commands go in through send and myTurn, clicks are made by
// calling the screen's handlers, and the results come back as short texts: the sends from take(),
// the menu from buttons() and the cards from hand(). TearDown checks that no engine object
// outlives the test.
class BoardTurns : public ::testing::Test {
 public:
  void SetUp() override {
    // A failure here skips the test body, which would otherwise fail in confusing ways, since the
    // menus are written with command names and the sends with their numbers.
    ASSERT_EQ(CommandParser::getInstance()->getName("FIRECARD"), 7);
    test::resetEngine();
    BoardHooks::reset();
    sound_queue::clear();
    sound_queue::setPlayer([](const std::string&) {});
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    boardtest::useNumberedLanguage(env_.manager(), {{256, "Sure to %s?"}});
    env_.manager().setUsername("me");
    boardtest::writeCardTables(env_.dir);
    // Taken after the language and the card tables are in place, so their objects are not counted
    // against the screen.
    baseline_ = engine::Object::liveCount();
  }
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    screen_ = nullptr;
    test::resetEngine();
    EXPECT_EQ(engine::Object::liveCount(), baseline_) << "nothing outlives the screen";
    BoardHooks::reset();
    sound_queue::setPlayer(nullptr);
    sound_queue::clear();
    trace::setSink(nullptr);
  }

  // A table of game with me at seat 0 and bob at seat 1, me holding `cards`.
  RecordingBoard* build(int game, const std::string& cards = "3s 3c 4s 5d 9h") {
    Fields join = {{"gid", std::to_string(game)}, {"bstyle", "4"}, {"bmaxplayer", "4"}};
    screen_ = GameScreen::make<RecordingBoard>();
    env_.manager().setScreen(screen_.get());
    GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, packetOf(13, join).get());
    frames_.step(2);
    send(14, {{"username", "me"}, {"seat", "0"}, {"money", "1000"}});
    send(14, {{"username", "bob"}, {"seat", "1"}, {"money", "1000"}, {"isboss", "1"}});
    // Tests that need no cards of mine pass an empty string and get no deal.
    if (!cards.empty()) {
      send(24, {{"username", "me"}, {"cardset", cardtest::wire("0 0:" + cards)}});
      // Long enough for the deal to finish, so that cards are clicked and played at rest.
      frames_.runFor(2);
    }
    env_.manager().setDispatchDelay(0);
    // Throws away what the set-up has sent, so the first take() in a test shows that test's sends
    // alone.
    screen_->take();
    return screen_.get();
  }

  bool send(int id, Fields fields) { return screen_->onPacket(packetOf(id, fields).get()); }
  // A turn for me with this menu (rqid "r7").
  void myTurn(const std::string& menu, Fields extra = {}) {
    // The two times are milliseconds, remaining and total: 15000/20000 puts 15 of 20 seconds on
    // the clock. doneby names the commands that end the turn, here 7 and 8. extra can overwrite
    // any of these or add to them.
    Fields fields = {{"username", "me"},
                     {"rqid", "r7"},
                     {"privatetime", "15000/20000"},
                     {"doneby", "FIRECARD|unpick"},
                     {"menu", menu}};
    for (const auto& [key, value] : extra) fields[key] = value;
    send(15, fields);
  }
  // The buttons, slot 0 first: "code:TEXT" with "+" when ticked, "." when hidden.
  std::string buttons() const {
    std::string out;
    for (BottomMenu* b : screen_->getMenuButtons()) {
      if (!out.empty()) out += " ";
      // A hidden button shows as a dot whatever code or text it still carries, so ". . ." means an
      // empty menu.
      out += b->isVisible()
                 ? std::to_string(b->getCode()) + ":" + b->getText() + (b->isChecked() ? "+" : "")
                 : ".";
    }
    return out;
  }
  BottomMenu* button(int slot) const {
    return screen_->getMenuButtons()[static_cast<size_t>(slot)];
  }
  std::string hand() const { return cardtest::TableEnv::show(screen_->getOwnHand()->getCard(0)); }
  // Cards come back in the order of the names, not of the hand. A name that is not in the hand is
  // left out silently, so a misspelt card gives a shorter list.
  std::vector<Card*> ownCards(const std::string& names) const {
    std::vector<Card*> out;
    for (int key : cardtest::keysOf(names)) {
      for (Card* card : screen_->getOwnHand()->getCard(0)) {
        if (card->getKey() == key) out.push_back(card);
      }
    }
    return out;
  }
  // The confirmation's answer, as a click on its button with that code.
  void answer(int code) {
    Popup* popup = screen_->getConfirmPopup();
    // The two assertions leave this helper, not the calling test, so the test goes on after a
    // missing popup.
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->getConfirmHandler());
    popup->getConfirmHandler()(code, nullptr, popup);
  }
  bool traceHas(const std::string& text) const {
    // A part of a line is enough here, because the texts looked for are wrapped in other words
    // when traced.
    return std::any_of(traced.begin(), traced.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  test::ManagerEnv env_;
  test::FrameDriver frames_;
  engine::Ref<RecordingBoard> screen_;
  std::vector<std::string> traced;
  int baseline_ = 0;
};

TEST_F(BoardTurns, MyTurnShowsTheClockTheMenuAndTheSuggestionAndTheButtonSendsThePlay) {
  RecordingBoard* screen = build(0);
  myTurn("0:FIRECARD:Play-1:unpick:Pass", {{"suggets", "31,32"}, {"help", "Beat it"}});
  EXPECT_EQ(screen->getRequireID(), "r7");
  EXPECT_EQ(buttons(), "7:Play 8:Pass .");
  EXPECT_TRUE(button(1)->getSeparator()->isVisible());
  ASSERT_EQ(screen->getClock()->getParent(), screen->ownSeat());
  EXPECT_EQ(screen->getClock()->getMode(), 1);
  EXPECT_FLOAT_EQ(screen->getClock()->getRemaining(), 15);
  EXPECT_FLOAT_EQ(screen->getClock()->getTotal(), 20);
  EXPECT_EQ(screen->getExpected(screen->ownSeat()), (std::vector<int>{7, 8}));
  EXPECT_EQ(screen->getOwnHand()->getHelp(), "Beat it");
  // The suggestion 31,32 is the pair of threes: the rank times ten plus the suit. The mark ^ shows
  // the cards as picked up.
  EXPECT_EQ(hand(), "3s^ 3c^ 4s 5d 9h");

  screen->onBottomClicked(button(0));
  // No card was clicked: the button plays whatever stands raised, which is the suggestion. The
  // request id of the turn goes along with it.
  EXPECT_EQ(screen->take(), (Lines{"7 cards=31,32 rqid=r7"}));
  // The menu closes as soon as the play is sent, without waiting for the server, so a second click
  // cannot send it again.
  EXPECT_EQ(buttons(), ". . .");
}

TEST_F(BoardTurns, ARefusedPlayToastsTheHelpAndSendsNothing) {
  RecordingBoard* screen = build(0);
  myTurn("0:FIRECARD:Play-1:unpick:Pass", {{"help", "Play a higher pair"}});
  // A three and a nine make no valid play, so it is stopped on the table and the turn's own help
  // text is shown. An empty pick has no such help and gets the fixed text 258.
  EXPECT_FALSE(screen->onFireCard(ownCards("3s 9h"), true));
  EXPECT_TRUE(traceHas("Play a higher pair"));
  EXPECT_FALSE(screen->onFireCard({}, true));
  EXPECT_TRUE(traceHas("text 258"));
  EXPECT_TRUE(screen->take().empty());
  EXPECT_EQ(buttons(), "7:Play 8:Pass .") << "the turn stays open";
  // Dragged out, a valid play waits apart from the hand for the server.
  EXPECT_TRUE(screen->onFireCard(ownCards("4s"), false));
  EXPECT_EQ(screen->take(), (Lines{"7 cards=41 rqid=r7"}));
  EXPECT_EQ(hand(), "3s 3c 5d 9h");
  // The waiting card is kept apart, neither in the hand nor lost, until the server answers.
  EXPECT_EQ(cardtest::TableEnv::show(screen->getOwnHand()->getPendingCards()), "4s");
  // Without a play in the menu nothing is sent.
  myTurn("0:unpick:Pass");
  // The play would be valid as a single card, but the new menu offers only the pass.
  EXPECT_FALSE(screen->onFireCard(ownCards("9h"), true));
  EXPECT_TRUE(screen->take().empty());
}

TEST_F(BoardTurns, APlaySeenByEveryoneLeavesTheHandForTheCentre) {
  RecordingBoard* screen = build(0);
  myTurn("0:FIRECARD:Play");
  // Played as a drag, so the two threes are waiting when the server's command 7 arrives below.
  ASSERT_TRUE(screen->onFireCard(ownCards("3s 3c"), false));
  send(7, {{"username", "me"}, {"cardset", cardtest::wire("1 0:3s 3c")}});
  EXPECT_EQ(hand(), "4s 5d 9h");
  // The waiting cards themselves must be used up; left there, they would show twice, once beside
  // the hand and once in the centre.
  EXPECT_TRUE(screen->getOwnHand()->getPendingCards().empty());
  EXPECT_EQ(cardtest::TableEnv::show(screen->getCenterCard()->getCard(4)), "3s 3c");
  EXPECT_EQ(buttons(), ". . .") << "the expected play clears my buttons";
  // Bob's cards are backs: they are made from the list.
  send(7, {{"username", "bob"}, {"cardset", cardtest::wire("1 0:7h")}});
  EXPECT_EQ(cardtest::TableEnv::show(screen->getCenterCard()->getCard(4)), "7h");
  // A new play pushes the one before it to the middle, so both stay in view.
  EXPECT_EQ(cardtest::TableEnv::show(screen->getCenterCard()->getMiddle()), "3s 3c");
  // A new trick (empty base, a menu with a play) clears the centre.
  myTurn("0:FIRECARD:Play", {{"base", ""}});
  EXPECT_TRUE(screen->getCenterCard()->getCard(4).empty());
  EXPECT_TRUE(screen->getCenterCard()->getMiddle().empty());
}

TEST_F(BoardTurns, PokerKeepsItsCommunityCardsWhenATurnLeads) {
  RecordingBoard* screen = build(9, "");
  // The community cards are laid directly, without a deal, since this test is about the turn
  // alone. In game 0 the same turn with an empty base clears the centre.
  screen->getCenterCard()->setCard("31,41,51");
  ASSERT_EQ(screen->getCenterCard()->getCard(0).size(), 3u);
  myTurn("0:FIRECARD:Play", {{"base", ""}});
  EXPECT_EQ(screen->getCenterCard()->getCard(0).size(), 3u);
}

TEST_F(BoardTurns, ThePassAsksFirstWithConfirmOnAndTheAnswerSendsThePass) {
  RecordingBoard* screen = build(0);
  env_.manager().changeConfig(ConfigType::Confirm, true);
  myTurn("0:FIRECARD:Play-1:unpick:Pass");
  screen->onBottomClicked(button(1));
  EXPECT_TRUE(screen->take().empty());
  // The button's own label fills the %s of text 256.
  EXPECT_TRUE(traceHas("Sure to Pass?"));
  // -802 is the answer for cancel and -803 the one for yes. After a cancel the menu must still be
  // open, because the same button is clicked again.
  answer(-802);
  EXPECT_TRUE(screen->take().empty()) << "cancelled";
  screen->onBottomClicked(button(1));
  answer(-803);
  EXPECT_EQ(screen->take(), (Lines{"8 rqid=r7"}));
  EXPECT_EQ(buttons(), ". . .");
}

TEST_F(BoardTurns, ATickedToggleNamedByAutoGoesAtOnceWithoutAsking) {
  RecordingBoard* screen = build(0);
  env_.manager().changeConfig(ConfigType::Confirm, true);
  // Outside my turn, command 95 offers the same menu as toggles. Their codes are negative, so -8
  // is the pass chosen in advance.
  send(95, {{"username", "me"}, {"menu", "0:FIRECARD:Play-1:unpick:Pass"}});
  EXPECT_EQ(buttons(), "-7:Play -8:Pass .");
  EXPECT_FALSE(button(1)->getSeparator()->isVisible());
  screen->onBottomClicked(button(1));
  EXPECT_EQ(buttons(), "-7:Play -8:Pass+ .");
  // Ticking is only noted on the table; the server hears nothing until the turn comes.
  EXPECT_TRUE(screen->take().empty());
  myTurn("0:FIRECARD:Play-1:unpick:Pass", {{"auto", "unpick"}});
  // auto names unpick, which is 8, and the ticked toggle is -8, so the two match and the pass goes
  // out as the turn arrives.
  EXPECT_EQ(screen->take(), (Lines{"8 rqid=r7"}));
  EXPECT_EQ(buttons(), ". . .");
  EXPECT_EQ(screen->getConfirmPopup(), nullptr) << "no confirmation";
}

TEST_F(BoardTurns, StartAloneAsksAndSendsWithoutTheRequestId) {
  RecordingBoard* screen = build(0, "");
  send(18, {{"username", "bob"}});
  // Gives bob's seat time to fade out and empty before the seats are counted.
  frames_.runFor(1);
  ASSERT_EQ(screen->seatedCount(), 1);
  send(21, {{"username", "me"}, {"menu", "0:start:Start"}});
  screen->onBottomClicked(button(0));
  EXPECT_TRUE(screen->take().empty());
  ASSERT_TRUE(screen->lastConfirm());
  // Here the question is asked through the screen's general confirmation, not through the popup
  // that answer() looks for.
  screen->lastConfirm()(-803);
  EXPECT_EQ(screen->take(), (Lines{"116"}));
}

TEST_F(BoardTurns, FaceDownCardsFlipOnATapAndTheLastFlipSendsItsCommand) {
  // The star marks a card lying face down.
  RecordingBoard* screen = build(6, "3s* 4s*");
  myTurn("0:c23:Flip");
  std::vector<Card*> cards = screen->getOwnHand()->getCard(0);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_TRUE(screen->onCardClicked(cards[0]));
  // One card is still face down, so the first tap flips its card and sends nothing.
  EXPECT_TRUE(screen->take().empty());
  EXPECT_TRUE(screen->onCardClicked(cards[1]));
  // The second tap leaves no card hidden, and that alone sends the menu's command: c23 goes out as
  // 32, with no button clicked.
  EXPECT_EQ(screen->take(), (Lines{"32 rqid=r7"}));
  EXPECT_EQ(buttons(), ". . .");
}

}  // namespace
