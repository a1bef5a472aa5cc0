// The table's option menu on a table on stage: built per (seated, boss) state and kept while it
// stays, its codes (leaving, the stake, the password), and the settings popup of the home screen
// tapped like a person.
#include "table/options/table_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config_type.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "lobby/home/home_help_popup.h"
#include "lobby/home/home_images.h"
#include "lobby/home/home_screen.h"
#include "screens/registry/popup_registry.h"
#include "table/board/board_hooks.h"
#include "table/board/board_screen.h"
#include "table/board/sound_queue.h"
#include "table/clock/bottom_menu.h"
#include "table/options/card_popup.h"
#include "table/options/friend_item.h"
#include "table/options/option_images.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "tests/support/test_manager.h"
#include "tests/table/board/board_env.h"
#include "tests/table/cards/cards_env.h"
#include "tests/table/cards/table_env.h"
#include "ui/buttons/selectable_button.h"
#include "ui/dialog/floating_popup.h"
#include "ui/dialog/popup.h"
#include "ui/field/android_text_field.h"

namespace {

using boardtest::Fields;
using boardtest::packetOf;
using Items = std::vector<std::pair<int, int>>;

// Toasts are written down too.
class RecordingBoard : public boardtest::RecordingBoard {
 public:
  // Toast texts are kept in order and the duration is dropped, so a test can compare the whole
  // list; a toast too many fails as surely as a wrong one.
  void popToast(const std::string& text, float) override { toasts.push_back(text); }
  std::vector<std::string> toasts;
};

// Takes the place of the password dialog through the PopupRegistry builder set in SetUp. It is
// both a Popup, so it can be shown and hidden, and a PasswordBoxPort, so the table can hand it a
// callback; the test then calls that callback itself instead of typing into a field.
class FakePasswordBox : public Popup, public PasswordBoxPort {
 public:
  void setCallback(Callback callback) override { this->callback = std::move(callback); }
  void setTitleText(const std::string&) override {}
  void clearField() override {}
  Callback callback;
};

// The frame has no texture, but its rect and its original size are both set to the given size, so
// a node using it has an area to be laid out and tapped.
void addFrame(const std::string& name, engine::Size size) {
  engine::SpriteFrameCache::getInstance().addSpriteFrame(
      engine::SpriteFrame::create(nullptr, engine::Rect(engine::Vec2(), size), false, {}, size),
      name);
}

// Drives a real board on a scripted engine: build() joins the table, seat() and send() feed server
// packets straight into it, and the tests read back what the board sent, toasted or traced. The
// user "me" is standing until a test seats it.
class TableOptionsTest : public ::testing::Test {
 public:
  void SetUp() override {
    test::resetEngine();
    // Both registries are emptied before install() and addBuilder(), because clearing them later
    // would drop the hooks that menu() calls and the fake password box.
    BoardHooks::reset();
    PopupRegistry::getInstance().clear();
    table_options::install();
    PopupRegistry::getInstance().addBuilder(popup_name::kPasswordBox, [](GameScreen&) {
      return engine::createAutoreleased<FakePasswordBox>();
    });
    sound_queue::clear();
    sound_queue::setPlayer([](const std::string&) {});
    // The sink holds a pointer to this fixture, so TearDown has to take it out again before the
    // next test.
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    std::string texts;
    // Text number n reads "text n", for 0 to 319, so a toast such as "text 246" shows exactly
    // which language entry was picked. The comma is put before each text but the first, which
    // keeps the JSON list well formed.
    for (int id = 0; id < 320; ++id) {
      texts += (id ? ",\"text " : "\"text ") + std::to_string(id) + "\"";
    }
    engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
        Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}"));
    env_.manager().applyLanguageFile(language.get());
    env_.manager().setUsername("me");
    // The card table is written as 0.io into the environment's own directory, which is then made a
    // search path; build() joins with gid 0.
    const std::string file = cardstest::cardFile(cardtest::standardTableXml());
    std::ofstream(env_.dir.file("0.io"), std::ios::binary) << file;
    engine::FileUtils::getInstance().addSearchPath(env_.dir.path(), true);
    for (const char* name :
         {entry::ImageName::IMG_SETTING_BT1, entry::ImageName::IMG_SETTING_BT2}) {
      addFrame(name, {100, 50});
    }
  }
  // The manager lets go of the screen and its queue first, then board_ drops the fixture's
  // reference, and the engine is reset after that, so that no board is still held here when the
  // engine state goes. The sound player and the trace sink are cleared for the same reason: both
  // are global and outlive the test.
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    board_ = nullptr;
    test::resetEngine();
    BoardHooks::reset();
    PopupRegistry::getInstance().clear();
    sound_queue::setPlayer(nullptr);
    sound_queue::clear();
    trace::setSink(nullptr);
  }

  // Joins through packet 13 as a server reply would, with "me" watching a table of four seats. The
  // returned pointer is borrowed: board_ holds the reference, so it stays good until the next
  // build() or TearDown.
  RecordingBoard* build(int style) {
    const Fields join = {{"gid", "0"},        {"bstyle", std::to_string(style)},
                         {"bmaxplayer", "4"}, {"rid", "2"},
                         {"bid", "4"},        {"rlevel", "1"},
                         {"rcolumn", "0"}};
    board_ = GameScreen::make<RecordingBoard>();
    env_.manager().setScreen(board_.get());
    GameScreen::present(board_.get(), GameScreen::TransType::None, 0, packetOf(13, join).get());
    // Two frames pass before the test touches the board, so the presented screen has been through
    // the frame loop.
    frames_.step(2);
    return board_.get();
  }
  // The packet goes to the board directly, without the manager's queue, so its effect can be
  // checked on the next line.
  void send(int id, const Fields& fields) { board_->onPacket(packetOf(id, fields).get()); }
  // Entries in extra are written over the defaults, so {{"isboss", "1"}} adds a field, while a
  // "money" entry would replace the 1000.
  void seat(const std::string& user, int seat, Fields extra = {}) {
    Fields fields = {{"username", user}, {"seat", std::to_string(seat)}, {"money", "1000"}};
    for (const auto& [key, value] : extra) fields[key] = value;
    send(14, fields);
  }
  // Asks for the menu through the hook, as the board does, and reads the items afterwards, so each
  // call gives the table a chance to rebuild or keep it. The second number of a pair is the code
  // that onOption() takes, such as 41 for the stake.
  Items menu() {
    BoardHooks::get().showOptionMenu(*board_);
    return table_options::optionMenu(*board_)->getItems();
  }

  test::ManagerEnv env_;
  test::FrameDriver frames_;
  // Members are set up in the order they are declared, so frames_ has to stay above input_, which
  // is built from it.
  test::InputDriver input_{frames_};
  engine::Ref<RecordingBoard> board_;
  std::vector<std::string> traced;
};

TEST_F(TableOptionsTest, TheMenuFollowsTheOwnSeatAndStaysWhileTheStateStays) {
  build(4);
  // Nobody has sat down yet, so this is the list for a standing user; 104, the code that joins
  // again, is in it and the boss codes 41, 85 and 42 are not.
  EXPECT_EQ(menu(), (Items{{234, 18}, {236, 104}, {237, 101}, {238, 14}}));
  EXPECT_EQ(table_options::optionMenu(*board_)->getTag(), 0);
  seat("me", 0, {{"isboss", "1"}});
  const Items boss = {{234, 18}, {235, 91}, {249, 41}, {47, 85}, {245, 42}, {237, 101}, {238, 14}};
  EXPECT_EQ(menu(), boss);
  EXPECT_EQ(table_options::optionMenu(*board_)->getTag(), 1100);
  // The room level changes but the seat and boss state do not, so the old item list has to come
  // back unchanged; the level alone does not cause a rebuild.
  env_.manager().setRoomLevel(3);
  EXPECT_EQ(menu(), boss) << "a seated boss keeps the menu built for that state";
  // With bob as boss the own state is seated but not boss. That differs from the state the menu
  // was built for, so it is built anew and loses 41, 85 and 42.
  seat("bob", 1, {{"isboss", "1"}});
  EXPECT_EQ(menu(), (Items{{234, 18}, {235, 91}, {46, 79}, {237, 101}, {238, 14}}));
}

TEST_F(TableOptionsTest, LeavingAtOnceOrAfterTheConfirmationWhilePlaying) {
  RecordingBoard* board = build(4);
  seat("me", 0);
  // No hand is running, so code 91 goes out at once as the command of the same number and the
  // board starts waiting for the reply.
  table_options::onOption(*board, 91);
  EXPECT_EQ(board->sent, (std::vector<std::string>{"91"}));
  EXPECT_TRUE(board->isWaiting());
  // No reply comes in this test, so the waiting state is ended by hand; otherwise the last check
  // would be true before option 18 had done anything.
  board->hideWaiting();

  board->sent.clear();
  seat("bob", 1);
  // Command 4 starts the hand with two players seated, and from here on leaving needs a
  // confirmation.
  send(4, {});
  table_options::onOption(*board, 18);
  EXPECT_TRUE(board->sent.empty()) << "asked first while playing";
  ASSERT_TRUE(board->lastConfirm());
  // The stored callback of the confirmation is called with the OK code, as the button would do;
  // the leave packet goes out and waiting begins at this point and not earlier.
  board->lastConfirm()(GameScreen::kOkCode);
  EXPECT_EQ(board->sent, (std::vector<std::string>{"18"}));
  EXPECT_TRUE(board->isWaiting());
}

TEST_F(TableOptionsTest, TheBackKeyFirstClosesAnOpenGiftLayer) {
  RecordingBoard* board = build(4);
  seat("me", 0);
  bool open = true;
  // std::exchange returns the old value and stores false, so the hook answers true once, meaning a
  // layer was closed, and false on the second call. It refers to a local variable, which is fine
  // as long as it is called within this test; TearDown resets the hooks.
  BoardHooks::get().closeGiftLayer = [&open](BoardScreen&) { return std::exchange(open, false); };
  EXPECT_TRUE(board->back());
  EXPECT_TRUE(board->sent.empty()) << "only the gift layer closed";
  // With nothing left to close, the same key leaves the table. No hand is running, so 18 is sent
  // without a question.
  EXPECT_TRUE(board->back());
  EXPECT_EQ(board->sent, (std::vector<std::string>{"18"}));
}

TEST_F(TableOptionsTest, TheStakeDialogSendsACheckedAmount) {
  RecordingBoard* board = build(4);
  table_options::onOption(*board, 41);
  // stakePopup() returns a dialog even while none is shown, so the check is on isShowing() and not
  // on null.
  EXPECT_EQ(table_options::stakePopup(*board)->isShowing(), false) << "standing: no dialog";
  seat("me", 0, {{"isboss", "1"}});
  table_options::onOption(*board, 41);
  CardPopup* popup = table_options::stakePopup(*board);
  ASSERT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->getStakeField()->getText(), "1000");

  struct Case {
    std::string text;
    std::vector<std::string> sent;
    std::vector<std::string> toasts;
  };
  // 500 is sent as it is, while 5000, more than the 1000 the player sat down with, gets text 246.
  // Text 247 is for input that is not a usable number: twenty nines are beyond a 64-bit integer
  // (at most 19 digits), "5x" has a trailing letter and the last one is empty. None of these may
  // reach the server.
  const std::vector<Case> cases = {
      {"500", {"41 bet=500"}, {}},
      {"5000", {}, {"text 246"}},
      {"99999999999999999999", {}, {"text 247"}},
      {"5x", {}, {"text 247"}},
      {"", {}, {"text 247"}},
  };
  for (const Case& c : cases) {
    // Both records are emptied for each case, because the comparison is with the full list and not
    // with its last entry.
    board->sent.clear();
    board->toasts.clear();
    table_options::requestSetBet(*board, c.text);
    EXPECT_EQ(board->sent, c.sent) << c.text;
    EXPECT_EQ(board->toasts, c.toasts) << c.text;
  }

  // During a hand the stake is locked on both ways in: 500, accepted above, is now refused, and
  // the option is refused as well, hence text 198 twice.
  seat("bob", 1);
  send(4, {});
  board->sent.clear();
  board->toasts.clear();
  table_options::requestSetBet(*board, "500");
  table_options::onOption(*board, 41);
  EXPECT_TRUE(board->sent.empty());
  EXPECT_EQ(board->toasts, (std::vector<std::string>{"text 198", "text 198"}));
}

TEST_F(TableOptionsTest, ThePasswordGoesToTheServerAndNowhereElse) {
  RecordingBoard* board = build(4);
  seat("me", 0, {{"isboss", "1"}});
  table_options::onOption(*board, 85);
  // The cast succeeds only if the registry built the fake box, and the callback is set only if
  // option 85 wired it, so the assertion covers both before either is used.
  auto* box = dynamic_cast<FakePasswordBox*>(board->findCachedPopup(popup_name::kPasswordBox));
  ASSERT_TRUE(box && box->callback);
  // Shown here explicitly, so that the later check that it is not showing proves the callback
  // closed it.
  box->show();
  box->callback("s3cret", box);
  EXPECT_EQ(board->sent, (std::vector<std::string>{"85 password=s3cret"}));
  EXPECT_FALSE(box->isShowing());
  // Trace lines and the board's own descriptions are searched together. The password may appear in
  // the sent packet alone, so a new log line that prints packet fields would fail here.
  std::vector<std::string> lines = traced;
  lines.insert(lines.end(), board->described.begin(), board->described.end());
  for (const std::string& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(TableOptionsTest, OtherCodes) {
  RecordingBoard* board = build(4);
  table_options::onOption(*board, 101);
  auto* settings = dynamic_cast<CardPopup*>(board->findCachedPopup(popup_name::kSettingsPopup));
  ASSERT_TRUE(settings && settings->isShowing());
  EXPECT_EQ(settings->getSwitches().size(), 5u);
  settings->hide();

  // The user is still standing, so code 42 opens nothing.
  table_options::onOption(*board, 42);
  EXPECT_FALSE(table_options::stakePopup(*board)->isShowing()) << "the boss only";
  seat("me", 0, {{"isboss", "1"}});
  table_options::onOption(*board, 42);
  // Code 42 uses the same dialog as the stake of code 41, with count buttons as its content, which
  // is why it is fetched through stakePopup(). The second button sends max=3.
  CardPopup* count = table_options::stakePopup(*board);
  ASSERT_EQ(count->getCountButtons().size(), 3u);
  board->sent.clear();
  count->globalClick(count->getCountButtons()[1]);
  EXPECT_EQ(board->sent, (std::vector<std::string>{"42 max=3"}));
  EXPECT_FALSE(count->isShowing());
  send(91, {{"username", "me"}});  // standing again
  board->sent.clear();
  // The new join repeats the values that build() put into the first one: bid 4, gid 0, rcolumn 0,
  // rid 2 and rlevel 1.
  table_options::onOption(*board, 104);
  EXPECT_EQ(board->sent,
            (std::vector<std::string>{"13 bid=4 did=0 gid=0 rcolumn=0 rid=2 rlevel=1"}));
  board->sent.clear();
  // The next seat number is read from the board each time: "me" has stood up, so the count starts
  // at 0 and a, b, c and d take seats 0 to 3, which fills the table of four.
  for (const char* user : {"a", "b", "c", "d"}) seat(user, static_cast<int>(board->seatedCount()));
  board->toasts.clear();
  table_options::onOption(*board, 79);
  EXPECT_TRUE(board->sent.empty());
  EXPECT_EQ(board->toasts, (std::vector<std::string>{"text 71"}));
  traced.clear();
  // An unknown code is harmless but leaves one trace line; traced was emptied just before so the
  // line can be compared alone.
  table_options::onOption(*board, 7777);
  EXPECT_EQ(traced, (std::vector<std::string>{"table option 7777 unknown"}));
}

TEST_F(TableOptionsTest, XetListsThePlayingOthersAndSendsOnlyWhileTheMenuHoldsIt) {
  RecordingBoard* board = build(4);
  seat("me", 0);
  seat("bob", 1);
  seat("ann", 2);
  send(4, {});
  seat("cid", 3);  // joined after the deal: not playing
  // States are set by hand so the list does not depend on how the deal marks players: 2 for those
  // in the hand, 0 for cid. "me" also gets 2, yet is not expected in the list, since one's own
  // player is left out.
  for (const auto& [user, player] : board->getNames()) {
    player->setState(user == "cid" ? 0 : 2);
  }
  table_options::showXet(*board);
  CardPopup* popup = table_options::xetPopup(*board);
  ASSERT_TRUE(popup->isShowing());
  std::vector<std::string> rows;
  for (ITouchable* row : popup->getPickButtons()) {
    // The cast is unchecked and relies on this popup filling its pick buttons with FriendItem
    // rows; other content would need another way to read the names. The rows come out as ann, bob
    // although bob sat down first.
    rows.push_back(static_cast<FriendItem*>(row)->getNameLabel()->getString());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"ann", "bob"}));

  board->sent.clear();
  table_options::requestXet(*board, "bob");
  EXPECT_TRUE(board->sent.empty()) << "no xet in the menu";
  // Sending depends on a visible menu button with code 52, so one is set up by hand; before this
  // the same request for bob sent nothing.
  BottomMenu* button = board->getMenuButtons().at(0);
  button->setCode(52);
  button->setVisible(true);
  board->setRequireID("r9");
  table_options::requestXet(*board, "cid");
  EXPECT_TRUE(board->sent.empty()) << "cid is not playing";
  // Row 1 is bob, after ann in row 0. The packet takes its command from the button code and its
  // rqid from the id set above.
  popup->globalClick(popup->getPickButtons().at(1));
  EXPECT_EQ(board->sent, (std::vector<std::string>{"52 des=bob rqid=r9"}));
  EXPECT_FALSE(popup->isShowing());
  EXPECT_FALSE(board->hasMenu(52)) << "the buttons are cleared";
}

TEST_F(TableOptionsTest, SendCardListsTheChoicesOfTheKeyAndSendsTheWholeEntry) {
  RecordingBoard* board = build(4);
  seat("me", 0);
  traced.clear();
  // Entries are separated by "-" and their parts by ":", so this text holds bob:1,2:0 and ann:3:5,
  // plus "bad", which has no parts and is skipped and counted in the trace. The good entries stay
  // usable next to a bad one.
  table_options::showSendCard(*board, "bob:1,2:0-ann:3:5-bad", 0);
  CardPopup* popup = table_options::choicePopup(*board);
  ASSERT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->getPickButtons().size(), 2u) << "key 0 lists every good entry";
  EXPECT_EQ(traced, (std::vector<std::string>{"table 1 send-card entries skipped"}));
  BottomMenu* button = board->getMenuButtons().at(0);
  button->setCode(28);
  button->setVisible(true);
  // Button 1 is the second good entry, and the packet carries its full text ann:3:5, not just the
  // name or the cards.
  popup->globalClick(popup->getPickButtons().at(1));
  EXPECT_EQ(board->sent, (std::vector<std::string>{"28 choice=ann:3:5"}));
  EXPECT_FALSE(popup->isShowing());

  // Command 102 hides the choice dialog.
  table_options::showSendCard(*board, "bob:1,2:0", 0);
  send(102, {});
  EXPECT_FALSE(popup->isShowing());
}

TEST_F(TableOptionsTest, ADealerNotSeatedHidesTheToken) {
  RecordingBoard* board = build(4);
  seat("bob", 1);
  send(92, {{"username", "bob"}});
  EXPECT_TRUE(board->getDealerToken()->isVisible());
  // zed has no seat, so there is no place for the token; it is hidden instead of staying with bob,
  // the dealer before.
  send(92, {{"username", "zed"}});
  EXPECT_FALSE(board->getDealerToken()->isVisible());
}

// The home screen's settings icon opens the table's settings content; a tap on one switch
// writes that setting only, and opening writes nothing.
TEST_F(TableOptionsTest, TheHomeSettingsPopupWritesExactlyTheSwitchTapped) {
  GameManager& manager = env_.manager();
  // All settings are copied before the popup exists, so both a write on opening and a write to a
  // neighbouring setting would show up as a difference.
  std::vector<bool> before;
  for (int i = 0; i < kConfigTypeCount; ++i) before.push_back(manager.getConfig(ConfigType(i)));
  engine::Ref<HomeScreen> home = GameScreen::make<HomeScreen>();
  manager.setScreen(home.get());
  // The icon frames get their sizes before the screen is presented, because the tap below needs an
  // icon with an area.
  addFrame(entry::ImageName::IMG_HOME_ICONMENU, {70, 70});
  addFrame(entry::ImageName::IMG_HOME_HEADER2_3, {378, 130});
  GameScreen::present(home.get(), GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  // Time passes so the screen can settle; the tap aims at the icon's position at that moment.
  frames_.runFor(1.5f);
  ASSERT_EQ(home->topIconCode(0), 0) << "the settings icon";
  input_.tapNode(*home->topIcon(0));
  frames_.runFor(1);
  auto* popup = dynamic_cast<CardPopup*>(home->findCachedPopup(popup_name::kSettingsPopup));
  ASSERT_TRUE(popup && popup->isShowing());
  for (int i = 0; i < kConfigTypeCount; ++i) {
    EXPECT_EQ(manager.getConfig(ConfigType(i)), before[i]) << "opening changes nothing";
  }
  ASSERT_EQ(popup->getSwitches().size(), 5u);
  SelectableButton* vibrate = popup->getSwitches()[1];
  EXPECT_EQ(vibrate->getCode(), 242);
  EXPECT_EQ(vibrate->isSelected(), before[static_cast<int>(ConfigType::Vibrate)]);
  input_.tapNode(*vibrate);
  frames_.runFor(0.5f);
  for (int i = 0; i < kConfigTypeCount; ++i) {
    // For the setting that was tapped the expected value is the opposite of the copy, for the
    // others the copy itself, so the test holds whatever the defaults are.
    const bool tapped = i == static_cast<int>(ConfigType::Vibrate);
    EXPECT_EQ(manager.getConfig(ConfigType(i)), tapped ? !before[i] : before[i]) << i;
  }
  EXPECT_EQ(vibrate->isSelected(), !before[static_cast<int>(ConfigType::Vibrate)]);
  // This test never calls build(), so board_ is empty and TearDown would not release the home
  // screen; the manager and the local reference let go of it here, before the engine is reset.
  manager.setScreen(nullptr);
  home = nullptr;
}

}  // namespace
