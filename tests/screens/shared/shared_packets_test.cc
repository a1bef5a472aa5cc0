/*
 * Sends single command packets through a screen and checks the shared handlers by what they
 * change: the player's figures in the game manager, popups, screens, toasts and shell calls. A
 * packet is built from attribute pairs and routed, the screen's own onPacket may take it, and
 * otherwise the shared handler runs. The recording screen, the popup handlers and the trace sink
 * collect what happened. The manager, both registries and the invitation timer outlive a single
 * screen, so SetUp resets them and tests with tables reset what their rows alter.
 */
#include "screens/shared/shared_packets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/config/config_type.h"
#include "core/config/format_string.h"
#include "core/data/base64.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/audio/audio.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/account_info.h"
#include "tests/screens/game/screen_env.h"
#include "tests/support/fake_ports.h"
#include "ui/touch/touch_control.h"
#include "ui/widgets/toast.h"

namespace {

// A screen that keeps the shared handlers and records what they tell it.
class SharedScreen : public GameScreen {
 public:
  static SharedScreen* create(std::string name) {
    auto* screen = GameScreen::make<SharedScreen>();
    screen->name_ = std::move(name);
    return screen;
  }
  std::string getName() const override { return name_; }
  // Records the command before answering, so received also lists those the screen lets pass.
  // Returning true ends the chain before the shared handler.
  bool onPacket(Packet* packet) override {
    received.push_back(packet->getName());
    return takes.count(packet->getName()) != 0;
  }
  bool isProfileView() const override { return profileView; }
  void onMoneyChanged(long long amount) override { money.push_back(amount); }
  void onChatRecv(Packet* packet) override { chats.push_back(packet->getString("from")); }
  // Records only the command number and sends nothing on.
  void sendPacket(Packet* packet) override { sent.push_back(packet->getName()); }

  // Commands this screen keeps for itself. Empty by default, which lets the shared handlers see
  // everything.
  std::set<int> takes;
  std::vector<int> received;
  bool profileView = false;
  std::vector<long long> money;
  std::vector<std::string> chats;
  std::vector<int> sent;

 private:
  std::string name_;
};

// The drop-down banner as the screen sees it.
class RecordingBanner : public TouchControl, public DropDownPort {
 public:
  // Writes two lines per text, the type first, in the form the tests compare against.
  void showText(const std::string& text, int type) override {
    calls->push_back("DropDown " + std::to_string(type));
    calls->push_back("text " + text);
  }
  void runAgain() override {}
  // Borrowed from the fixture. The builder sets it right after creation, and it must be set before
  // showText runs.
  std::vector<std::string>* calls = nullptr;
};

using Attrs = std::vector<std::pair<std::string, std::string>>;

// Returns the packet without holding a reference to it; deliver puts it in a Ref for the time of
// the routing.
Packet* makePacket(int id, const Attrs& attrs) {
  Packet* packet = createPacket(id);
  for (const auto& [key, value] : attrs) packet->add(key, value);
  return packet;
}

// Gives each test a player named alice with 1000 gold, empty registries and a record of traces.
// The tests rely on exactly these starting values.
class SharedPacketsTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The handlers keep the time of the last invitation between calls, so without this an earlier
    // test could suppress an invitation here.
    shared::resetForTest();
    // The registries are singletons. Handlers left in them would hide the "not built yet" traces
    // that some tests look for.
    PopupRegistry::getInstance().clear();
    ScreenFactory::getInstance().clear();
    manager().setUsername("alice");
    manager().setGold(1000);
    trace::setSink([this](const std::string& line) { traced_.push_back(line); });
  }
  void TearDown() override {
    // The sink refers to this fixture, so it is removed before the fixture goes away.
    trace::setSink(nullptr);
    PopupRegistry::getInstance().clear();
    ScreenFactory::getInstance().clear();
    ScreenTest::TearDown();
  }
  GameManager& manager() { return env_.manager(); }

  // Two frames let the switch finish, so the returned screen is the current one. Unlike the traces
  // and calls of a delivery, nothing recorded earlier is cleared here.
  SharedScreen* show(const std::string& name) {
    SharedScreen* screen = SharedScreen::create(name);
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames_.step(2);
    return screen;
  }
  // Registers a recording handler under each name; calls are written as "<name> <id>". The
  // drop-down banner is built instead and writes "DropDown <type>" and "text <text>".
  void record(std::vector<std::string> names, bool answer = true) {
    for (const std::string& name : names) {
      if (name == popup_name::kDropDown) {
        // The builder gets a pointer to the list and passes it to each banner it makes, so the
        // banner needs to know nothing of the fixture.
        std::vector<std::string>* calls = &calls_;
        PopupRegistry::getInstance().addBuilder(name, [calls](GameScreen&) -> engine::Node* {
          auto* banner = engine::createAutoreleased<RecordingBanner>();
          banner->calls = calls;
          return banner;
        });
        continue;
      }
      // Name and answer are captured by value because both are gone when record returns. The
      // answer tells the caller whether the popup took the packet.
      PopupRegistry::getInstance().add(name, [this, name, answer](GameScreen&, Packet* packet) {
        calls_.push_back(name + " " + std::to_string(packet->getName()));
        if (packet->contain("text")) calls_.push_back("text " + packet->getString("text"));
        return answer;
      });
    }
  }
  // Returns what routePacket says: true when the screen or a shared handler took the command. The
  // Ref releases the packet when the function ends.
  bool deliver(SharedScreen* screen, int id, const Attrs& attrs) {
    engine::Ref<Packet> packet(makePacket(id, attrs));
    return screen->routePacket(packet.get());
  }
  // Looks through everything traced since SetUp or the last clear, and only for equal lines.
  bool traced(const std::string& line) const {
    for (const auto& each : traced_) {
      if (each == line) return true;
    }
    return false;
  }

  std::vector<std::string> calls_;
  std::vector<std::string> traced_;
};

// The same command reports transfers of other players and other currencies, so name and money type
// both have to fit before gold is added.
TEST_F(SharedPacketsTest, TransferCreditsOnlyTheOwnReceivedGold) {
  struct Case {
    const char* what;
    Attrs attrs;
    long long gold;
    std::vector<long long> changes;
  };
  // The first row adds 500 to 1000 and reports the change. The next three leave the gold alone and
  // report nothing. The last is addressed to alice with an unreadable amount, which counts as 0:
  // the gold stays, but the screen is still told of a change of 0.
  const std::vector<Case> cases = {
      {"to me", {{"des", "alice"}, {"desmount", "500"}}, 1500, {500}},
      {"tournament chips", {{"moneytype", "2"}, {"des", "alice"}, {"desmount", "500"}}, 1000, {}},
      {"to someone else", {{"des", "bob"}, {"desmount", "500"}}, 1000, {}},
      {"from me", {{"src", "alice"}, {"srcmount", "300"}, {"des", "bob"}}, 1000, {}},
      {"garbage amount", {{"des", "alice"}, {"desmount", "x"}}, 1000, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the 500 of the first row would carry over into the rows after it.
    manager().setGold(1000);
    SharedScreen* screen = show("HomeScreen");
    EXPECT_TRUE(deliver(screen, shared::kTransfer, c.attrs));
    EXPECT_EQ(manager().getGold(), c.gold);
    EXPECT_EQ(screen->money, c.changes);
  }
}

TEST_F(SharedPacketsTest, PrivateLineIsKeptAndShownInTheBanner) {
  record({popup_name::kChatStore, popup_name::kDropDown});
  SharedScreen* screen = show("HomeScreen");
  // These two lengths lie on either side of the limit: 29 characters are shown in full, 30 are
  // replaced by the general text 91 with the sender's name.
  const std::string line29(29, 'a');
  const std::string line30(30, 'a');
  const std::string longText = "text " + formatString(91, "bob");
  struct Case {
    int id;
    std::string msg;
    std::string banner;
  };
  const std::vector<Case> cases = {
      {shared::kChat, "hello", "text bob: hello"},
      {shared::kChat2, line29, "text bob: " + line29},
      {shared::kChat, line30, longText},
      {shared::kChat, "", longText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg.size());
    // The message travels as base64, and the banner must show it decoded.
    EXPECT_TRUE(deliver(screen, c.id, {{"from", "bob"}, {"msg", entry::encodeBase64(c.msg)}}));
    const std::string id = std::to_string(c.id);
    // The order counts: the line is stored first and announced second. An empty message is stored
    // too and gets the same general text as a long one.
    EXPECT_EQ(calls_, (std::vector<std::string>{"ChatStore " + id, "DropDown 2", c.banner}));
    calls_.clear();
  }
  // The four lines share one screen, and each must also have reached its onChatRecv hook, in
  // addition to the store and the banner.
  EXPECT_EQ(screen->chats.size(), cases.size());
}

TEST_F(SharedPacketsTest, RestrictedModeDropsNoticesRewardsAndSystemLines) {
  record({popup_name::kChatStore, popup_name::kDropDown, popup_name::kNotice,
          popup_name::kLevelReward});
  SharedScreen* screen = show("HomeScreen");
  const Attrs system = {{"from", shared::kSystemSender}, {"msg", entry::encodeBase64("hi")}};
  // The same three packets are sent in both modes. They are reported as handled each time, so in
  // restricted mode they are swallowed and not left for someone else.
  for (bool restricted : {true, false}) {
    SCOPED_TRACE(restricted);
    manager().setForeign(restricted);
    calls_.clear();
    EXPECT_TRUE(deliver(screen, shared::kNotice, {{"username", "alice"}}));
    EXPECT_TRUE(deliver(screen, shared::kLevelReward, {{"money", "10"}, {"level", "3"}}));
    EXPECT_TRUE(deliver(screen, shared::kChat, system));
    if (restricted) {
      EXPECT_TRUE(calls_.empty()) << testing::PrintToString(calls_);
    } else {
      EXPECT_EQ(calls_, (std::vector<std::string>{"Notice 72", "LevelReward 144", "ChatStore 33",
                                                  "DropDown 2", "text vexmora: hi"}));
    }
  }
  // Other senders still reach the player in restricted mode.
  manager().setForeign(true);
  calls_.clear();
  deliver(screen, shared::kChat, {{"from", "bob"}, {"msg", entry::encodeBase64("hi")}});
  // The three lines are the store call and the banner's type and text.
  EXPECT_EQ(calls_.size(), 3u);
}

// Nothing is registered here, so each handler finds no popup or screen. The command still counts
// as handled and the trace names what was wanted. The profile of someone else asks for the mail
// screen, not for a popup.
TEST_F(SharedPacketsTest, UnbuiltPopupsAndScreensAreTraced) {
  SharedScreen* screen = show("HomeScreen");
  EXPECT_TRUE(deliver(screen, shared::kJoinBoard, {}));
  EXPECT_TRUE(deliver(screen, shared::kProfile, {{"username", "bob"}}));
  EXPECT_TRUE(deliver(screen, shared::kArena, {{"code", "0"}}));
  EXPECT_TRUE(traced("popup JoinBoard not built yet")) << testing::PrintToString(traced_);
  EXPECT_TRUE(traced("screen EmailScreen not built yet"));
  EXPECT_TRUE(traced("screen ArenaScreen not built yet"));
}

TEST_F(SharedPacketsTest, InvitationsFollowLevelGapAndScreen) {
  record({popup_name::kInvite});
  manager().changeConfig(ConfigType::Invite, true);
  SharedScreen* screen = show("HomeScreen");
  struct Case {
    const char* level;
    const char* column;
    bool shown;
  };
  // The two numbers are judged together: level 2 is shown with column 1 but not with column 0, and
  // level 1 with column 1 is not shown, while 0 with 0 is.
  for (const Case& c : std::vector<Case>{
           {"0", "0", true}, {"1", "1", false}, {"2", "0", false}, {"2", "1", true}}) {
    SCOPED_TRACE(std::string(c.level) + "/" + c.column);
    // Forgets the invitation of the row before. Otherwise the 5 s gap would hide the last row
    // whatever its levels.
    shared::resetForTest();
    calls_.clear();
    // Set to 0 so that a delay found afterwards can only come from this delivery. A shown
    // invitation holds back the dispatch, a dropped one does not.
    manager().setDispatchDelay(0);
    deliver(screen, shared::kInvite, {{"rlevel", c.level}, {"rcolumn", c.column}});
    EXPECT_EQ(calls_.size(), c.shown ? 1u : 0u);
    EXPECT_FLOAT_EQ(manager().getDispatchDelay(), c.shown ? shared::kInviteDispatchDelay : 0);
  }
  // A second one within 5 s is dropped, a later one shows.
  calls_.clear();
  // The last row of the loop showed an invitation and nothing has been reset since, so the gap is
  // still running here.
  manager().setDispatchDelay(0);
  deliver(screen, shared::kInvite, {{"rlevel", "0"}});
  EXPECT_TRUE(calls_.empty());
  // Just over the 5 s gap, which leaves room for the length of a frame.
  frames_.runFor(5.2f);
  deliver(screen, shared::kInvite, {{"rlevel", "0"}});
  EXPECT_EQ(calls_.size(), 1u);

  // Off in the settings, or on the table: never.
  shared::resetForTest();
  // The gap was reset first, so the silence below comes from the setting and from the screen and
  // not from the timer.
  calls_.clear();
  manager().changeConfig(ConfigType::Invite, false);
  deliver(screen, shared::kInvite, {{"rlevel", "0"}});
  manager().changeConfig(ConfigType::Invite, true);
  SharedScreen* board = show(screen_name::kBoard);
  deliver(board, shared::kInvite, {{"rlevel", "0"}});
  EXPECT_TRUE(calls_.empty());
}

// The popup reads its figures from the manager, so these must be stored before it opens. The table
// is used because a profile opens as a popup there.
TEST_F(SharedPacketsTest, OwnProfileRefreshesFiguresBeforeThePopup) {
  SharedScreen* board = show(screen_name::kBoard);
  // Writes down the figures at the moment of the call; if the order were reversed the line would
  // still hold 1000 gold.
  PopupRegistry::getInstance().add(popup_name::kProfile, [this](GameScreen&, Packet*) {
    calls_.push_back("profile gold " + std::to_string(manager().getGold()) + " vip " +
                     std::to_string(manager().getVipType()));
    return true;
  });
  // Code 1 marks a failure: the 9 must not be stored, even though the name is the player's own.
  deliver(board, shared::kProfile, {{"code", "1"}, {"username", "alice"}, {"money", "9"}});
  EXPECT_TRUE(calls_.empty()) << "a failed reply is ignored";
  EXPECT_EQ(manager().getGold(), 1000);
  // The amount does not fit in 32 bits and must arrive whole. The vip type 9 is cut to 7, the
  // highest allowed.
  deliver(board, shared::kProfile,
          {{"username", "alice"}, {"money", "9000000000"}, {"level", "12"}, {"viptype", "9"}});
  EXPECT_EQ(calls_, (std::vector<std::string>{"profile gold 9000000000 vip 7"}));
  EXPECT_EQ(manager().getLevel(), 12);
}

TEST_F(SharedPacketsTest, UserFiguresKeepWhatIsMissing) {
  SharedScreen* screen = show("HomeScreen");
  // Values the packet does not carry. They must survive it instead of falling back to 0.
  manager().setLevel(4);
  manager().setVipType(3);
  deliver(screen, shared::kUserInfo, {{"money", "77"}, {"hotline", "1800"}});
  EXPECT_EQ(manager().getGold(), 77);
  EXPECT_EQ(manager().getLevel(), 4);
  EXPECT_EQ(manager().getVipType(), 3);
  EXPECT_EQ(manager().getHotLine(), "1800");
  // The hotline is written to the saved settings as well as to the manager.
  EXPECT_EQ(manager().settings().getString("HotLine", ""), "1800");

  Packet vip;
  // viptype2 wins over viptype when both are there, as in 2 and 5 giving 5. A negative value
  // becomes 0, and with neither attribute the second argument, 3, comes back.
  for (const auto& [attrs, expected] :
       std::vector<std::pair<Attrs, int>>{{{{"viptype", "2"}}, 2},
                                          {{{"viptype", "2"}, {"viptype2", "5"}}, 5},
                                          {{{"viptype", "-4"}}, 0},
                                          {{{"viptype2", "7"}}, 7},
                                          {{}, 3}}) {
    // The packet is reused, so old attributes must go: the viptype2 of 5 from the second row would
    // otherwise win over the -4 of the third.
    vip.clearAttrs();
    for (const auto& [key, value] : attrs) vip.add(key, value);
    EXPECT_EQ(readVipType(vip, 3), expected);
  }
}

TEST_F(SharedPacketsTest, ToastTopUpAndChain) {
  SharedScreen* screen = show("HomeScreen");
  EXPECT_TRUE(deliver(screen, shared::kToast, {{"message", "server says hello"}}));
  ASSERT_NE(screen->getToast(), nullptr);
  EXPECT_EQ(screen->getToast()->getLabel()->getString(), "server says hello");

  EXPECT_TRUE(deliver(screen, shared::kTopUp, {{"message", "top up?"}}));
  ASSERT_TRUE(screen->lastConfirm());
  // The callback gets the code of the pressed button: -802 declines and -803 agrees. Both answers
  // return true, but only the second sends a request and puts up the waiting layer.
  EXPECT_TRUE(screen->lastConfirm()(-802));
  EXPECT_TRUE(screen->sent.empty());
  EXPECT_TRUE(screen->lastConfirm()(-803));
  EXPECT_EQ(screen->sent.size(), 1u) << "the charging list is asked for";
  EXPECT_TRUE(screen->isWaiting());

  // The screen taking a command ends the chain; unknown ids are not taken.
  screen->takes.insert(shared::kTransfer);
  EXPECT_TRUE(deliver(screen, shared::kTransfer, {{"des", "alice"}, {"desmount", "5"}}));
  // The screen took the transfer itself, so the shared handler never credited it and no change was
  // reported.
  EXPECT_TRUE(screen->money.empty());
  EXPECT_FALSE(deliver(screen, 9999, {}));
}

// showNews writes the decoded texts back into the packet. A second call has to notice this, since
// decoding plain text again would spoil it.
TEST_F(SharedPacketsTest, NewsIsDecodedOnce) {
  Packet news(shared::kNews);
  news.add("title", entry::encodeBase64("big news"));
  news.add("content", entry::encodeBase64("<p>hi</p>"));
  shell_.take();
  shared::showNews(news);
  shared::showNews(news);
  EXPECT_EQ(news.getString("title"), "BIG NEWS");
  EXPECT_EQ(news.getString("content"), "<p>hi</p>");
  const auto calls = shell_.take();
  ASSERT_EQ(calls.size(), 2u);
  // Both calls must show the same title and content.
  EXPECT_EQ(calls[0].texts, calls[1].texts);
}

TEST_F(SharedPacketsTest, UpdatePromptDeclineAndSmsLink) {
  SharedScreen* screen = show("HomeScreen");
  // The last argument is false, which makes the update optional, so it can be declined.
  shared::openUpdate(*screen, "new version", "sms://8088:UPDATE me", false);
  ASSERT_TRUE(screen->lastConfirm());
  shell_.take();
  // Agreeing opens the link. For an sms link this splits "8088:UPDATE me" into number and text,
  // which go to the shell as separate texts.
  screen->lastConfirm()(-803);
  const auto calls = shell_.take();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(std::find(calls[0].texts.begin(), calls[0].texts.end(), "8088"), calls[0].texts.end());
  EXPECT_NE(std::find(calls[0].texts.begin(), calls[0].texts.end(), "UPDATE me"),
            calls[0].texts.end());
  // The stored callback can be called again, so the same prompt also serves for the declined
  // answer.
  screen->lastConfirm()(-802);
  EXPECT_TRUE(manager().isUpdateDeclined());
}

}  // namespace

namespace {

TEST_F(SharedPacketsTest, SmsHelpAndArenaOnTheTable) {
  SharedScreen* board = show(screen_name::kBoard);
  // The SMS needs the login data of a request; with an empty user name here none is sent.
  board->requestState().add("username", "alice");
  shell_.take();
  board->showWaiting();
  EXPECT_TRUE(deliver(board, shared::kSmsHelp, {{"syntax", "MK alice"}, {"port", "8077"}}));
  // The waiting layer goes even though the player may still have to confirm the SMS.
  EXPECT_FALSE(board->isWaiting());
  const auto calls = shell_.take();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(std::find(calls[0].texts.begin(), calls[0].texts.end(), "8077"), calls[0].texts.end());
  EXPECT_TRUE(deliver(board, shared::kSmsHelp, {{"syntax", "MK alice"}, {"port", ""}}));
  EXPECT_TRUE(shell_.take().empty()) << "no number, no SMS";

  // On the table the arena entry is only a toast, whatever its code.
  EXPECT_TRUE(deliver(board, shared::kArena, {{"code", "0"}, {"message", "arena is open"}}));
  // Code 0 would open the arena from another screen. The factory is empty, so an attempt would
  // have left this trace.
  EXPECT_FALSE(traced("screen ArenaScreen not built yet"));
  ASSERT_NE(board->getToast(), nullptr);
  EXPECT_EQ(board->getToast()->getLabel()->getString(), "arena is open");
}

TEST_F(SharedPacketsTest, TransferAmountsSaturateAndTheChipSoundIsOffTheTableOnly) {
  // The sound is looked up through the search paths, so a file of that name must exist there. Its
  // content does not matter to the record of played effects.
  std::ofstream(env_.dir.file("chip.ogg")) << "ogg";
  engine::FileUtils::getInstance().addSearchPath(env_.dir.path());
  manager().changeConfig(ConfigType::Sound, true);
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  struct Case {
    const char* screen;
    long long start;
    const char* amount;
    long long gold;
    long long change;
    bool chip;
  };
  // The third row shows the limit on the amount itself, 2147483647. The last two show the limit on
  // the sum: five below the maximum plus 10 stops at the maximum, yet the reported change is the
  // full 10, not the 5 that fitted. The same holds downwards with -10.
  const std::vector<Case> cases = {
      {"HomeScreen", 1000, "250", 1250, 250, true},
      {screen_name::kBoard, 1000, "250", 1250, 250, false},
      // "desmount" is a 32-bit number: longer digit runs stop at its range.
      {"HomeScreen", 0, "99999999999999999999", 2147483647, 2147483647, true},
      {"HomeScreen", kMax - 5, "10", kMax, 10, true},
      {"HomeScreen", kMin + 5, "-10", kMin, -10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.amount);
    // Forgets the effects of the row before, so the list below holds at most the sound of this
    // transfer.
    engine::Audio::getInstance().reset();
    manager().setGold(c.start);
    SharedScreen* screen = show(c.screen);
    EXPECT_TRUE(deliver(screen, shared::kTransfer, {{"des", "alice"}, {"desmount", c.amount}}));
    EXPECT_EQ(manager().getGold(), c.gold);
    EXPECT_EQ(screen->money, std::vector<long long>{c.change});
    // On the table the credit happens in the same way but without the sound.
    EXPECT_EQ(engine::Audio::getInstance().playedEffects(),
              c.chip ? std::vector<std::string>{"chip.ogg"} : std::vector<std::string>{});
  }
  // No own user name yet: an empty "des" is nobody's.
  manager().setUsername("");
  manager().setGold(5);
  SharedScreen* screen = show("HomeScreen");
  // The packet has no "des", which reads as empty and would equal the empty own name. A plain
  // comparison would credit 50, so the gold must stay 5.
  deliver(screen, shared::kTransfer, {{"desmount", "50"}});
  EXPECT_EQ(manager().getGold(), 5);
  engine::Audio::getInstance().reset();
}

// A handler that returns false did not show the invitation, and then neither the 5 s gap nor the
// dispatch delay may begin.
TEST_F(SharedPacketsTest, AnInvitationThePopupDidNotShowStartsNoGap) {
  bool showing = true;  // the popup is up: it refuses the packet
  // The flag is captured by reference, so changing it later changes the answer of the handler
  // already registered.
  PopupRegistry::getInstance().add(popup_name::kInvite, [this, &showing](GameScreen&, Packet*) {
    calls_.push_back("invite");
    return !showing;
  });
  manager().changeConfig(ConfigType::Invite, true);
  SharedScreen* screen = show("HomeScreen");
  SharedScreen* arena = show(screen_name::kArena);
  deliver(arena, shared::kInvite, {{"rlevel", "0"}});
  // The handler records before it answers, so an empty list means it was not even asked.
  EXPECT_TRUE(calls_.empty()) << "never on the arena screen";

  screen = show("HomeScreen");
  manager().setDispatchDelay(0);
  deliver(screen, shared::kInvite, {{"rlevel", "0"}});
  EXPECT_FLOAT_EQ(manager().getDispatchDelay(), 0) << "not shown, dispatch not held";
  showing = false;
  // Sent at once, with no time passed and no reset. It gets through only because the refused one
  // before it started no gap.
  deliver(screen, shared::kInvite, {{"rlevel", "0"}});
  EXPECT_EQ(calls_, (std::vector<std::string>{"invite", "invite"}));
  EXPECT_FLOAT_EQ(manager().getDispatchDelay(), shared::kInviteDispatchDelay);
}

// The place for a profile depends on the current screen: a popup on the table, nothing more on a
// mail screen that already shows a profile, and a new mail screen anywhere else.
TEST_F(SharedPacketsTest, ProfileOpensWhereTheScreenSays) {
  record({popup_name::kProfile});
  std::vector<SharedScreen*> made;
  std::vector<std::string> args;
  // Records the arguments the screen is built with. The references are to locals of this test, so
  // the builder may run only until it ends; TearDown removes it.
  ScreenFactory::getInstance().add(screen_name::kEmail, [&made, &args](const Packet& with) {
    args.push_back(with.getString("type") + " " + with.getString("partner"));
    made.push_back(SharedScreen::create(screen_name::kEmail));
    return made.back();
  });
  struct Case {
    const char* screen;
    bool profileView;
    bool popup;
    bool opensMail;
  };
  const std::vector<Case> cases = {
      {screen_name::kBoard, false, true, false},
      {screen_name::kEmail, true, false, false},
      {screen_name::kEmail, false, false, true},
      {"HomeScreen", true, false, true},  // only the mail screen's own profile view counts
      {"HomeScreen", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + (c.profileView ? " profile view" : ""));
    calls_.clear();
    made.clear();
    args.clear();
    SharedScreen* screen = show(c.screen);
    // Set before the delivery because the handler asks the current screen while it handles the
    // reply.
    screen->profileView = c.profileView;
    EXPECT_TRUE(deliver(screen, shared::kProfile, {{"code", "0"}, {"username", "bob"}}));
    frames_.step(30);
    EXPECT_EQ(calls_.size(), c.popup ? 1u : 0u);
    // Asserted because made[0] is read below. The rows that open nothing leave the loop early and
    // must still have their own screen current.
    ASSERT_EQ(made.size(), c.opensMail ? 1u : 0u);
    if (!c.opensMail) {
      EXPECT_EQ(manager().getScreen(), screen);
      continue;
    }
    EXPECT_EQ(manager().getScreen(), made[0]);
    EXPECT_EQ(made[0]->getTransType(), GameScreen::TransType::Slide);
    EXPECT_EQ(made[0]->getBackScreen(), screen);
    EXPECT_EQ(args, std::vector<std::string>{"1 bob"}) << "made as the profile of bob";
    // The profile is passed to the new screen after it is built, so its onPacket sees it exactly
    // once.
    EXPECT_EQ(made[0]->received, std::vector<int>{shared::kProfile}) << "the reply is handed on";
  }
  // Someone else's failed reply does nothing anywhere.
  made.clear();
  SharedScreen* home = show("HomeScreen");
  deliver(home, shared::kProfile, {{"code", "3"}, {"username", "bob"}});
  frames_.step(30);
  // A failed reply for another player is dropped before the choice of a place, so no mail screen
  // is built.
  EXPECT_TRUE(made.empty());
}

TEST_F(SharedPacketsTest, ArenaEntryOpensOnlyOffTheTableAndOnSuccess) {
  std::vector<SharedScreen*> made;
  std::vector<std::string> args;
  ScreenFactory::getInstance().add(screen_name::kArena, [&made, &args](const Packet& entry) {
    args.push_back(std::to_string(entry.getName()) + " " + entry.getString("message"));
    made.push_back(SharedScreen::create(screen_name::kArena));
    return made.back();
  });
  SharedScreen* home = show("HomeScreen");
  // Any code but 0 leaves only the toast, with the server's text.
  EXPECT_TRUE(deliver(home, shared::kArena, {{"code", "4"}, {"message", "arena is closed"}}));
  frames_.step(30);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(home->getToast()->getLabel()->getString(), "arena is closed");

  // A packet without a code counts as a success.
  EXPECT_TRUE(deliver(home, shared::kArena, {{"message", "welcome"}}));
  frames_.step(30);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(manager().getScreen(), made[0]);
  EXPECT_EQ(made[0]->getTransType(), GameScreen::TransType::Fade);
  // A fade with no back screen, in contrast to the profile, which slides in and can be left again.
  EXPECT_EQ(made[0]->getBackScreen(), nullptr);
  EXPECT_EQ(args, std::vector<std::string>{"153 welcome"}) << "made from the entry";
  // The arena gets the entry as its building argument and is not sent the packet a second time.
  EXPECT_TRUE(made[0]->received.empty());
}

TEST_F(SharedPacketsTest, SmsHelpNeedsLoginDataAndANumberAndAlwaysStopsTheNetwork) {
  // Lives on the stack of this test while the manager holds a plain pointer to it, which is why
  // the last line sets that pointer back to null.
  test::FakeConnection connection;
  manager().setMainConnection(&connection);
  SharedScreen* screen = show("HomeScreen");
  struct Case {
    const char* user;
    const char* port;
    bool sms;
  };
  for (const Case& c :
       std::vector<Case>{{"alice", "8077", true}, {"", "8077", false}, {"alice", "", false}}) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.port);
    // Replaces the name from the row before, so the second row really runs with an empty one.
    screen->requestState().add("username", c.user);
    shell_.take();
    // The counter runs on across the rows, so each row compares with the value before its own
    // delivery and demands exactly one more stop, with or without an SMS.
    const int stops = connection.stops;
    screen->showWaiting();
    EXPECT_TRUE(deliver(screen, shared::kSmsHelp, {{"syntax", "MK alice"}, {"port", c.port}}));
    EXPECT_FALSE(screen->isWaiting());
    EXPECT_EQ(connection.stops, stops + 1);
    // The values are fixed because only the first row sends one: number first, then text.
    const std::vector<test::ShellCall> sms = {{"onAction", {9}, {"8077", "MK alice", ""}, {}}};
    EXPECT_EQ(shell_.take(), c.sms ? sms : std::vector<test::ShellCall>{});
  }
  manager().setMainConnection(nullptr);
}

TEST_F(SharedPacketsTest, UpdateLinksOpenOnlyAsWebAddressesOrWholeSmsForms) {
  SharedScreen* screen = show("HomeScreen");
  using test::ShellCall;
  // A web address is passed on as written, so capitals in the scheme are accepted and kept. An sms
  // link is split at the first colon after the number, which leaves "a:b" whole as the text.
  // Without a colon, a number, the scheme or a host there is no call.
  const std::vector<std::pair<std::string, std::vector<ShellCall>>> cases = {
      {"http://get.example/app", {{"onAction", {6}, {"http://get.example/app", "", ""}, {}}}},
      {"HTTPS://get.example/app", {{"onAction", {6}, {"HTTPS://get.example/app", "", ""}, {}}}},
      {"sms://8088:UPDATE me", {{"onAction", {9}, {"8088", "UPDATE me", ""}, {}}}},
      {"sms://8088:a:b", {{"onAction", {9}, {"8088", "a:b", ""}, {}}}},
      {"sms://8088", {}},
      {"sms://:UPDATE", {}},
      {"8088:UPDATE", {}},
      {"javascript:alert(1)", {}},
      {"http://", {}},
      {"", {}},
  };
  for (const auto& [link, calls] : cases) {
    SCOPED_TRACE(link);
    shell_.take();
    shared::openUpdate(*screen, "new version", link, false);
    // The prompt appears for every link, good or bad; the link is judged only when the player
    // agrees.
    ASSERT_TRUE(screen->lastConfirm());
    screen->lastConfirm()(-803);
    EXPECT_EQ(shell_.take(), calls);
  }
  EXPECT_FALSE(manager().isUpdateDeclined()) << "OK is not a decline";
  // These prompts are optional, so answering them must not end the application.
  EXPECT_FALSE(engine::Director::getInstance().ended());
}

// A decline is remembered in the manager and suppresses later optional prompts, but not forced
// ones.
TEST_F(SharedPacketsTest, DeclinedOptionalUpdatesStayAwayUntilTheNextStart) {
  SharedScreen* screen = show("HomeScreen");
  shared::openUpdate(*screen, "optional 1", "http://get.example", false);
  screen->lastConfirm()(-802);
  EXPECT_TRUE(manager().isUpdateDeclined());
  // Clears the traces so that the checks below see only the prompts that follow.
  traced_.clear();
  shared::openUpdate(*screen, "optional 2", "http://get.example", false);
  EXPECT_FALSE(traced("confirm optional 2"));
  shared::openUpdate(*screen, "forced", "http://get.example", true);
  EXPECT_TRUE(traced("confirm forced")) << "a forced prompt shows all the same";
  // Starting the manager forgets the decline, which is what makes the third optional prompt
  // appear.
  manager().start();
  EXPECT_FALSE(manager().isUpdateDeclined());
  shared::openUpdate(*screen, "optional 3", "http://get.example", false);
  EXPECT_TRUE(traced("confirm optional 3"));
}

// The parameter is the code of the button pressed in the forced prompt.
class ForcedUpdateTest : public SharedPacketsTest, public testing::WithParamInterface<int> {};

TEST_P(ForcedUpdateTest, StopsTheApplicationWhicheverButton) {
  SharedScreen* screen = show("HomeScreen");
  shared::openUpdate(*screen, "must update", "http://get.example", true);
  ASSERT_TRUE(screen->lastConfirm());
  // The prompt alone does not end the application; only an answer does, and either one will.
  EXPECT_FALSE(engine::Director::getInstance().ended());
  EXPECT_TRUE(screen->lastConfirm()(GetParam()));
  EXPECT_TRUE(engine::Director::getInstance().ended());
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, ForcedUpdateTest, testing::Values(-803, -802));

TEST_F(SharedPacketsTest, AJsonReplyHandedStraightToTheHandlersIsRouted) {
  SharedScreen* screen = show("HomeScreen");
  shell_.take();
  engine::Ref<Packet> reply(createPacket(shared::kJsonReply));
  const std::string json = R"({"type":4,"title":"t","data":"<p>x</p>"})";
  reply->fromJson(json.data(), static_cast<int>(json.size()));
  // Calls the handlers directly and not through routePacket, so this path has to recognise a JSON
  // reply by itself.
  EXPECT_TRUE(shared::handlePacket(*screen, reply.get()));
  EXPECT_EQ(shell_.take(),
            (std::vector<test::ShellCall>{{"onAction", {11}, {"T", "", "<p>x</p>"}, {}}}));
  // The reply must go to the routing and not be treated as a command that opens a popup.
  EXPECT_FALSE(traced("popup JsonReply not built yet"));
}

TEST_F(SharedPacketsTest, UserPacketsSetEveryFigureAndKeepTheRecordsOwnKeys) {
  SharedScreen* screen = show("HomeScreen");
  manager().setPercent(10);
  // The record keeps its own entries next to the packet's. A key the packet does not have stays,
  // while version is in both and takes the new value.
  manager().getUserData().add("reskey", "old-key");
  manager().getUserData().add("version", "3");
  deliver(screen, shared::kUserInfo, {{"percent", "55"}, {"version", "4"}, {"level", "9"}});
  EXPECT_EQ(manager().getPercent(), 55);
  EXPECT_EQ(manager().getLevel(), 9);
  EXPECT_EQ(manager().getUserData().getString("reskey"), "old-key");
  EXPECT_EQ(manager().getUserData().getString("version"), "4");
  // Thirty digits are more than a 64-bit number can hold, so the gold stops at the limit of its
  // sign and does not wrap around.
  deliver(screen, shared::kUserInfo, {{"money", "123456789012345678901234567890"}});
  EXPECT_EQ(manager().getGold(), std::numeric_limits<long long>::max());
  deliver(screen, shared::kUserInfo, {{"money", "-123456789012345678901234567890"}});
  EXPECT_EQ(manager().getGold(), std::numeric_limits<long long>::min());
}

// Every command of the table with nothing in it and with attributes a broken server could send:
// each is taken (the session's replies wait for a session), nothing crashes and the figures stay
// in their ranges.
TEST_F(SharedPacketsTest, EveryCommandTakesMissingAndGarbageAttributes) {
  // With these handlers in place the packets go all the way through and do not end at an unbuilt
  // popup.
  record({popup_name::kJoinBoard, popup_name::kChatStore, popup_name::kDropDown,
          popup_name::kInvite, popup_name::kProfile, popup_name::kNotice,
          popup_name::kLevelReward});
  manager().changeConfig(ConfigType::Invite, true);
  // Names are given as alice so that the packets pass the owner checks and the broken numbers are
  // really read. The rest are amounts out of range, text where a number belongs, broken base64 and
  // one very long text.
  const Attrs garbage = {
      {"code", "99999999999999999999"},
      {"moneytype", "-99999999999999999999"},
      {"des", "alice"},
      {"desmount", "99999999999999999999"},
      {"src", "alice"},
      {"srcmount", "x"},
      {"from", ""},
      {"msg", "%%%not base64%%%="},
      {"rlevel", "99999999999"},
      {"rcolumn", "1x"},
      {"username", "alice"},
      {"money", "1e999"},
      {"level", "-99999999999"},
      {"viptype2", "99999999999"},
      {"percent", "x"},
      {"title", "@@@@"},
      {"content", "===="},
      {"message", ""},
      {"port", "1"},
      {"syntax", std::string(100000, 'z')},
  };
  const std::vector<int> ids = {13, 16, 33,  34,  35,  48,  50,  58,  71,
                                72, 74, 113, 144, 146, 149, 150, 151, 153};
  // Home and table take different branches for several commands, so both run with no attributes
  // and with the broken ones.
  for (const char* name : {"HomeScreen", screen_name::kBoard}) {
    for (const Attrs& attrs : {Attrs{}, garbage}) {
      for (int id : ids) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(id) +
                     (attrs.empty() ? " empty" : " garbage"));
        SharedScreen* screen = show(name);
        // These three are not taken by the shared handlers on their own, so false is the expected
        // answer for them.
        const bool session = id == 34 || id == 35 || id == 146;
        EXPECT_EQ(deliver(screen, id, attrs), !session);
        frames_.step(3);
        // The vip type is checked after each packet and not just at the end, so the trace names
        // the command that broke the range.
        EXPECT_GE(manager().getVipType(), 0);
        EXPECT_LE(manager().getVipType(), 7);
        // None of these packets may change the screen; for the own name a profile never asks for
        // the mail screen.
        EXPECT_EQ(manager().getScreen(), screen);
      }
    }
  }
}

}  // namespace
