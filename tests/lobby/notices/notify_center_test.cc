// The notification centre and the drop-down banner on a running screen, stepped in simulated
// time: notices arriving through the shared handlers' names, what the badge counts, what opens,
// the reward rows' commands, and banners dropping one after another.
#include "lobby/notices/notify_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/message/packet.h"
#include "engine/scene/label.h"
#include "lobby/home/home_ports.h"
#include "lobby/notices/drop_down.h"
#include "lobby/notices/notice_wiring.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_registry.h"
#include "tests/lobby/stage_screen.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "ui/buttons/notify_button.h"

namespace {

// Midday-independent start time in whole seconds; kNow % 86400 is 80000, so the simulated day is
// 22:13:20 old in UTC.
constexpr long long kNow = 1'700'000'000;

// The centre and the popup registry are process-wide singletons, so SetUp and TearDown both empty
// them; otherwise one test's notices or handlers would reach the next.
class NotifyCenterTest : public ::testing::Test {
 protected:
  // The order matters: handlers are registered on an emptied registry before a screen exists to
  // receive notices, and the log is cleared last so that a test reads only what it caused itself.
  void SetUp() override {
    test::resetEngine();
    NotifyCenter::destroyInstance();
    PopupRegistry::getInstance().clear();
    notices::registerNotices(PopupRegistry::getInstance());
    screen = lobbytest::StageScreen::create(screen_name::kHome, &log);
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames_.step(2);
    centre = NotifyCenter::getInstance();
    // The lambda reads the fixture's clock on each call, so a test moves the centre's time by
    // changing that field. It captures this, so the centre must not outlive the fixture.
    centre->setClock([this] { return clock; });
    log.clear();
  }
  // The centre goes first, while the clock its lambda reads still exists; the screen and queue are
  // dropped before the engine is reset under them.
  void TearDown() override {
    NotifyCenter::destroyInstance();
    home::resetPorts();
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    PopupRegistry::getInstance().clear();
    test::resetEngine();
  }
  // Sends a notice the way the rest of the program does, by the handler's registered name, and
  // returns the handler's answer. Action and expire are sent even at their defaults, while
  // username and reskey are left out when empty, so the handler sees them as absent and not as
  // blank.
  bool notice(const std::string& message, int type, int action = -1, int expire = 0,
              const std::string& user = "", const std::string& reskey = "") {
    engine::Ref<Packet> packet(createPacket(72));
    packet->add("message", message);
    packet->add("type", type);
    packet->add("action", action);
    packet->add("expire", expire);
    if (!user.empty()) packet->add("username", user);
    if (!reskey.empty()) packet->add("reskey", reskey);
    return PopupRegistry::getInstance().call(popup_name::kNotice, *screen, packet.get());
  }
  // Gives null when no drop-down is cached on the screen or the cached popup has another type, so
  // callers check it before use.
  DropDown* banner() {
    return dynamic_cast<DropDown*>(screen->findCachedPopup(popup_name::kDropDown));
  }

  // Members are built from here downwards and destroyed in reverse, so the manager environment
  // outlives the frame driver and the shell.
  test::ManagerEnv env_;
  test::FrameDriver frames_;
  test::RecordingShell shell_;
  std::vector<std::string> log;
  lobbytest::StageScreen* screen = nullptr;
  NotifyCenter* centre = nullptr;
  long long clock = kNow;
};

TEST_F(NotifyCenterTest, NoticesAreListedShownAndRemovedByIdAndAction) {
  EXPECT_TRUE(notice("banner", 0, 7));
  EXPECT_TRUE(notice("toast", 1, 8));
  // Type 3 is accepted, hence true, but it is not kept: the list stays at the two notices of types
  // 0 and 1.
  EXPECT_TRUE(notice("bar only", 3));
  // A username that is not this account's makes the handler answer false, and nothing is listed or
  // counted.
  EXPECT_FALSE(notice("not mine", 0, -1, 0, "someone else"));
  ASSERT_EQ(centre->list().size(), 2u);
  EXPECT_EQ(home::notifyCount(), 2);
  ASSERT_NE(banner(), nullptr);
  EXPECT_TRUE(banner()->isVisible());
  // No frame has been stepped since the first notice, so its text is still up although others
  // followed it.
  EXPECT_EQ(banner()->getLabel()->getString(), "banner");

  // The packet carries an action and no id: 7 matches the first notice, and the one with action 8
  // stays.
  engine::Ref<Packet> byAction(createPacket(0));
  byAction->add("action", 7);
  PopupRegistry::getInstance().call(popup_name::kNotifyRemove, *screen, byAction.get());
  ASSERT_EQ(centre->list().size(), 1u);
  engine::Ref<Packet> byId(createPacket(0));
  // Ids are given out by the centre, so the test reads the remaining one from the list.
  byId->add("id", centre->list().items().front().id);
  PopupRegistry::getInstance().call(popup_name::kNotifyRemove, *screen, byId.get());
  EXPECT_EQ(home::notifyCount(), 0);

  // Another account's login empties the list; the same account keeps it.
  centre->setAccount("me");
  notice("kept", 0);
  centre->setAccount("me");
  EXPECT_EQ(centre->list().size(), 1u);
  centre->setAccount("other");
  EXPECT_EQ(centre->list().size(), 0u);
}

TEST_F(NotifyCenterTest, ATappedNoticeOpensItsActionAndGoes) {
  struct Case {
    int action;
    bool opens;  // the home screen waits for what it opened
    const char* reskey;
  };
  for (const Case& c : {Case{8, true, "sender-pic"}, Case{-1, false, ""}}) {
    // The first case leaves the screen waiting; without this the second would see that leftover
    // state.
    screen->hideWaiting();
    notice("tap me", 0, c.action, 0, "", c.reskey);
    engine::Node* row = centre->getItem(0, nullptr);
    ASSERT_NE(row, nullptr);
    NotifyButton* button = nullptr;
    // The button is a direct child of the row, so one level of children is searched.
    for (engine::Node* child : row->getChildren()) {
      if (auto* found = dynamic_cast<NotifyButton*>(child)) button = found;
    }
    ASSERT_NE(button, nullptr);
    // The click handler is called directly, without showing the centre or sending a touch.
    centre->globalClick(button);
    // The notice goes in both cases, even when its action of -1 opens nothing.
    EXPECT_EQ(centre->list().size(), 0u) << c.action;
    EXPECT_EQ(screen->isWaiting(), c.opens) << c.action;
  }
}

TEST_F(NotifyCenterTest, TheOneCentreClosesWithItsScreenAndMovesToTheNext) {
  notice("kept", 1);
  centre->show();
  frames_.step(2);
  EXPECT_EQ(centre->getParent(), screen);
  lobbytest::StageScreen* next = lobbytest::StageScreen::create("Next", &log);
  GameScreen::present(next, GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  // Presenting another screen closes the centre, but the instance lives on, so the pointer from
  // SetUp remains usable below.
  EXPECT_FALSE(centre->isShowing());
  // Opening by name needs no packet; the screen passed here becomes the new parent.
  PopupRegistry::getInstance().call(popup_name::kNotifyCenter, *next, nullptr);
  frames_.step(2);
  EXPECT_TRUE(centre->isShowing());
  EXPECT_EQ(centre->getParent(), next);
  // The notice was received on the earlier screen, so the list belongs to the centre and not to
  // the screen.
  EXPECT_EQ(centre->list().size(), 1u);
}

TEST_F(NotifyCenterTest, CountSkipsHiddenRowsAndDisabledShortcutsAndRewardsSendTheirCommand) {
  notice("one", 0);
  centre->setLevelReward(500, "3");
  // A gift of 0 adds nothing to the count checked below.
  centre->setRegistrationGift(0);
  // Of the three entries just type 2 counts: type 1 has status 0, and type 9 is left out although
  // its status is 1.
  engine::Ref<Obj> shortcuts = engine::Ref<Obj>::adopt(Obj::parse(
      R"([{"type":2,"status":1},{"type":1,"status":0,"text":"code"},{"type":9,"status":1}])"));
  centre->updateSpecial(shortcuts.get());
  EXPECT_TRUE(centre->getShortcutRow()->isVisible());
  EXPECT_EQ(centre->getNumNotify(), 3);  // notice, level row, the enabled shortcut

  engine::Ref<Obj> wrong = engine::Ref<Obj>::adopt(Obj::parse(R"({"type":2})"));
  centre->updateSpecial(wrong.get());  // no list: nothing changes
  EXPECT_EQ(centre->getNumNotify(), 3);

  NotifyButton* take = nullptr;
  for (engine::Node* child : centre->getLevelRow()->getChildren()) {
    if (auto* button = dynamic_cast<NotifyButton*>(child)) take = button;
  }
  ASSERT_NE(take, nullptr);
  // Taking the reward hides the row at once, without waiting for a reply, so the count falls from
  // 3 to 2.
  centre->globalClick(take);
  EXPECT_FALSE(centre->getLevelRow()->isVisible());
  EXPECT_EQ(centre->getNumNotify(), 2);
  ASSERT_FALSE(log.empty());
  // rfind with position 0 is a prefix test: the command is checked and what follows it is not.
  EXPECT_EQ(log.back().rfind("sent 144", 0), 0u) << log.back();
}

TEST_F(NotifyCenterTest, ExpiredNoticesGoWhenOpenedAndNothingToCountOpensNothing) {
  // That is 23:59:30 UTC, so a 60 s life ends at 00:00:30 the next day and an expiry compared by
  // time of day would fail.
  clock = kNow - kNow % 86400 + 86370;  // half a minute before midnight
  notice("soon", 1, -1, 60);
  // Exactly 60 s old is still alive; one more second, added below, makes it expire.
  clock += 60;
  centre->show();
  EXPECT_TRUE(centre->isShowing());
  centre->hide();
  frames_.step(5);
  clock += 1;  // past midnight, a minute and a second later
  // show() drops expired notices before it decides whether to open, and with none left it stays
  // closed.
  centre->show();
  EXPECT_EQ(centre->list().size(), 0u);
  EXPECT_FALSE(centre->isShowing());
}

TEST_F(NotifyCenterTest, BannerSizesAndThreeTextsDropInTurn) {
  screen->showDropDown("Hi", 0);
  DropDown* drop = banner();
  ASSERT_NE(drop, nullptr);
  // A two-letter text gets the smallest banner, 400 by 70 before scaling.
  EXPECT_FLOAT_EQ(drop->getBannerSize().width, entry::scalef(400));
  EXPECT_FLOAT_EQ(drop->getBannerSize().height, entry::scalef(70));
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "word ";
  // A banner lasts 3.5 s. It has to be gone first, or the long text would wait its turn and the
  // sizes would be those of "Hi".
  frames_.runFor(3.6f);
  ASSERT_FALSE(drop->isVisible());
  drop->show(longText, 0);
  // The wrap leaves room for the icon when its picture is there.
  const float icon = drop->getIcon()->isVisible() ? 60 : 0;
  const engine::Size label = drop->getLabel()->getContentSize();
  EXPECT_LE(label.width, entry::scalef(600 - icon));
  // Taller than 40 shows that the 200 characters really wrapped onto further lines.
  EXPECT_GT(label.height, entry::scalef(40));
  // The banner grows with its label: 50 of side room, or 110 with the icon, and 30 in height.
  EXPECT_FLOAT_EQ(drop->getBannerSize().width, label.width + entry::scalef(50 + icon));
  EXPECT_FLOAT_EQ(drop->getBannerSize().height, label.height + entry::scalef(30));
  frames_.runFor(3.6f);

  struct Step {
    float after;
    const char* shown;  // null: hidden
  };
  drop->show("a", 0);
  frames_.runFor(1);
  drop->show("b", 0);
  frames_.runFor(1);
  drop->show("c", 0);
  // a runs 0 - 3.5 s, b 3.5 - 7, c 7 - 10.5; two seconds have passed.
  for (const Step& s : {Step{1.3f, "a"}, Step{0.4f, "b"}, Step{3.5f, "c"}, Step{3.5f, nullptr}}) {
    // The checks fall at 3.3, 3.7, 7.2 and 10.7 s after "a" was shown, each clear of a changeover
    // so that frame rounding cannot matter.
    frames_.runFor(s.after);
    if (s.shown) {
      EXPECT_TRUE(drop->isVisible()) << s.shown;
      EXPECT_EQ(drop->getLabel()->getString(), s.shown);
    } else {
      EXPECT_FALSE(drop->isVisible());
    }
  }
}

}  // namespace
