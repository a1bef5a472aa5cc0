// The invitation popup on a screen: the join an accepted invitation sends, the table screen
// sending nothing, each invitation's own 15 s close, and the "Invite" box kept in the settings.
#include "lobby/invite/invite_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/config/config_type.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_registry.h"
#include "tests/lobby/stage_screen.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/selectable_button.h"

// Drives the invitation popup through the popup registry on a recording screen. A hand-built
// packet is delivered, button codes are clicked on the popup found in the screen's cache, and the
// shared log shows what was sent. Time moves only when the frame driver is run, and the invitation
// setting is read back through the manager and the settings store. Each test presents a screen
// first, since both delivery and popup lookup need one.
VEXMORA_REGISTER_UI(kPopup, InvitePopup, [] { return InvitePopup::create(); });

namespace {

using Stage = lobbytest::StageScreen;

// Only the game id varies between tests. The two amounts go in as text: both are above 4294967295,
// the largest value 32 bits can hold.
Packet* invitation(const std::string& gid) {
  Packet* packet = createPacket(48);
  packet->add("gid", gid);
  packet->add("rid", 3);
  packet->add("rlevel", 0);
  packet->add("bid", 17);
  packet->add("rcolumn", 0);
  packet->add("bnumplayer", 2);
  packet->add("bmaxplayer", 4);
  packet->add("bmoney", "5000000000");
  packet->add("username", "bob");
  packet->add("money", "9000000000");
  return packet;
}

class InviteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    PopupRegistry::getInstance().clear();
    invite::registerPopup();
    env_.manager().loadConfig();
    // Switched on after the load, so each test starts with invitations on whatever the load gave.
    env_.manager().changeConfig(ConfigType::Invite, true);
  }
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    PopupRegistry::getInstance().clear();
    test::resetEngine();
  }

  // Steps two frames and then empties the log, so lines written while the screen comes up do not
  // count in a test's expectations.
  Stage* present(const std::string& name) {
    Stage* screen = Stage::create(name, &log_);
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames_.step(2);
    log_.clear();
    return screen;
  }
  // A closed popup stays in the screen's cache and is still found here, so tests look at
  // isShowing() and not at null to see whether it is up.
  InvitePopup* popupOf(GameScreen& screen) {
    return dynamic_cast<InvitePopup*>(screen.findCachedPopup(popup_name::kInvite));
  }
  bool deliver(GameScreen& screen, Packet* packet) {
    return PopupRegistry::getInstance().call(popup_name::kInvite, screen, packet);
  }
  // Hands the popup a button that carries just a code, so the popup has to tell its buttons apart
  // by code and not by object. The Ref keeps the button alive during the call.
  void click(InvitePopup& popup, int code) {
    engine::Ref<BaseButton> source(BaseButton::create("", false));
    source->setCode(code);
    popup.globalClick(source.get());
  }

  // Members are destroyed in reverse order, so log_ goes first. TearDown has the manager let go of
  // the screen, which was given the address of log_, before that happens.
  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
  std::vector<std::string> log_;
};

TEST_F(InviteTest, AcceptingJoinsTheInvitersTableOffTheTableOnly) {
  struct Case {
    const char* screen;
    const char* gid;
    std::vector<std::string> log;
  };
  // The packet's own rcolumn is 0, so the 1 in the first row comes from the mapping of game 11,
  // while game 7 passes through unchanged. On the table screen the popup still shows and closes,
  // but the log stays empty.
  const std::vector<Case> cases = {
      // Game 11 is played in the rooms of 6, column 1; no seat, no password.
      {"HomeScreen", "11", {"sent 13 bid=17 did=0 gid=6 rcolumn=1 rid=3 rlevel=0"}},
      {"RoomScreen", "7", {"sent 13 bid=17 did=0 gid=7 rcolumn=0 rid=3 rlevel=0"}},
      {screen_name::kBoard, "11", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " gid " + c.gid);
    Stage* screen = present(c.screen);
    ASSERT_TRUE(deliver(*screen, invitation(c.gid)));
    InvitePopup* popup = popupOf(*screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->getSeats()->getString(), "2/4");
    // Stake and gold beyond 32 bits.
    EXPECT_EQ(popup->getStake()->getString(), invite::inviteTexts(*invitation("7")).stake);
    // The line above compares with inviteTexts itself; this one looks for the leading digit of
    // 5000000000 without that formatter and without fixing how the amount is shortened.
    EXPECT_NE(popup->getStake()->getString().find("5"), std::string::npos);
    EXPECT_EQ(popup->getName(1)->getString(), "bob");
    click(*popup, InvitePopup::kAcceptCode);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(log_, c.log);
    // The waiting state must go with a sent join: where nothing was sent, no reply would come to
    // end it.
    EXPECT_EQ(screen->isWaiting(), !c.log.empty());
  }
}

TEST_F(InviteTest, RefusingSendsNothing) {
  Stage* screen = present("HomeScreen");
  deliver(*screen, invitation("7"));
  click(*popupOf(*screen), InvitePopup::kCancelCode);
  EXPECT_FALSE(popupOf(*screen)->isShowing());
  EXPECT_TRUE(log_.empty());
}

// One popup object serves successive invitations, so a close left over from an earlier one could
// hit a later one. Here A is up from 0 to 2 s and B from 6 s, due at 21 s: at 20 s B must still
// show, at 21.5 s it must be gone.
TEST_F(InviteTest, EachInvitationHasItsOwnFifteenSeconds) {
  Stage* screen = present("HomeScreen");
  deliver(*screen, invitation("7"));
  InvitePopup* popup = popupOf(*screen);
  frames_.runFor(2);
  click(*popup, InvitePopup::kCancelCode);  // A closed at 2 s
  frames_.runFor(4);
  deliver(*screen, invitation("8"));  // B at 6 s
  frames_.runFor(14);                 // past A's 15 s: B stays
  EXPECT_TRUE(popup->isShowing());
  frames_.runFor(1.5f);
  EXPECT_FALSE(popup->isShowing());
  EXPECT_TRUE(log_.empty()) << "closing by itself sends nothing";

  // A second invitation while the first is up starts the wait again.
  deliver(*screen, invitation("7"));
  frames_.runFor(10);
  deliver(*screen, invitation("8"));
  // Now 20 s after the first invitation but 10 s after the second; a wait still counted from the
  // first would have closed the popup at 15 s.
  frames_.runFor(10);
  EXPECT_TRUE(popup->isShowing());
}

TEST_F(InviteTest, TheBoxTurnsInvitationsOffAcrossARestart) {
  Stage* screen = present("HomeScreen");
  deliver(*screen, invitation("7"));
  InvitePopup* popup = popupOf(*screen);
  EXPECT_FALSE(popup->getBox()->isSelected());
  // The box is the inverse of the setting: unticked while Invite is true, ticked once it is false.
  // Ticking leaves the popup open, so the invitation can still be answered.
  click(*popup, InvitePopup::kBoxCode);
  EXPECT_TRUE(popup->getBox()->isSelected());
  EXPECT_TRUE(popup->isShowing());
  // Accepting still joins; the setting stays off.
  click(*popup, InvitePopup::kAcceptCode);
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_FALSE(env_.manager().getConfig(ConfigType::Invite));

  // The program stops and starts again.
  env_.manager().setScreen(nullptr);
  env_.manager().clearQueue(false);
  test::resetEngine();
  env_.restart();
  invite::registerPopup();
  // Unlike SetUp, no changeConfig follows this load, so the false read next has to come from what
  // was stored.
  env_.manager().loadConfig();
  EXPECT_FALSE(env_.manager().getConfig(ConfigType::Invite));
  // The default passed is true, so a key that was never written would read as true; false shows
  // that the value was saved.
  EXPECT_FALSE(engine::SettingsStore::getInstance().getBool("Invite", true));
  // Shown again, the box is ticked; ticking it once more turns invitations back on.
  Stage* again = present("HomeScreen");
  deliver(*again, invitation("7"));
  EXPECT_TRUE(popupOf(*again)->getBox()->isSelected());
  click(*popupOf(*again), InvitePopup::kBoxCode);
  EXPECT_TRUE(env_.manager().getConfig(ConfigType::Invite));
}

TEST_F(InviteTest, AMissingPacketShowsNothing) {
  Stage* screen = present("HomeScreen");
  EXPECT_FALSE(deliver(*screen, nullptr));
  // The popup is built and cached even for a null packet, so there is one to ask; the false result
  // above tells that it was not shown.
  EXPECT_FALSE(popupOf(*screen)->isShowing());
}

}  // namespace
