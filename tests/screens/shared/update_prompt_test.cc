// The update prompt the login session asks for: it waits for the home screen to stand on stage,
// then shows as a dialog with the update texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/manager/game_manager.h"
#include "screens/game/screen_session_view.h"
#include "screens/shared/shared_packets.h"
#include "tests/screens/shared/shared_env.h"
#include "ui/buttons/text_button.h"
#include "ui/dialog/popup.h"

namespace sharedtest {
namespace {

class UpdatePromptTest : public SharedTest {
 protected:
  // Runs before each test body. The shared state is reset after the base fixture is up, so what
  // one test left there, such as a declined update, cannot decide the next.
  void SetUp() override {
    SharedTest::SetUp();
    shared::resetForTest();
  }
  // The newest popup of the screen as a dialog, or null.
  static Popup* dialogOf(GameScreen* screen) { return dynamic_cast<Popup*>(screen->topPopup()); }
  // Joins caption and code in button order, so one comparison checks all three: a button "text
  // 277" with code -802 becomes "text 277 -802".
  static std::vector<std::string> buttons(Popup* popup) {
    std::vector<std::string> texts;
    for (TextButton* button : popup->getButtons()) {
      texts.push_back(button->getLabel()->getString() + " " + std::to_string(button->getCode()));
    }
    return texts;
  }
};

TEST_F(UpdatePromptTest, ShowsOnTheHomeScreenRightAfterTheSwitch) {
  SharedScreen* start = present("StartScreen");
  SharedScreen* home = SharedScreen::create("HomeScreen", &log_);
  start->startTransition(home, GameScreen::TransType::None, nullptr, false);
  ScreenSessionView view;
  view.openUpdate("version 4.1 is out", "http://get.example/app", false);
  EXPECT_EQ(home->topPopup(), nullptr) << "kept until the home screen is on stage";
  settle();
  Popup* prompt = dialogOf(home);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getMessageLabel()->getString(), "version 4.1 is out");
  EXPECT_EQ(prompt->getTitle()->getString(), "text 279");
  // The order matters below: index 0, code -802, declines the update, and index 1, code -803,
  // opens the address.
  EXPECT_EQ(buttons(prompt), (std::vector<std::string>{"text 277 -802", "text 276 -803"}));
  EXPECT_TRUE(prompt->getCanBack());

  // Drops the calls recorded so far, so that the single call counted next can only come from the
  // click.
  shell_.take();
  prompt->globalClick(prompt->getButtons()[1]);
  const auto calls = shell_.take();
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_FALSE(calls[0].texts.empty());
  EXPECT_EQ(calls[0].texts[0], "http://get.example/app");
  EXPECT_FALSE(prompt->isShowing());
  // Accepting leaves the declined flag unset, which is why the next optional prompt still shows.
  EXPECT_FALSE(env_.manager().isUpdateDeclined());

  // Declined once, an optional prompt does not come back; a forced one does, without a way
  // around its buttons.
  view.openUpdate("again", "http://get.example/app", false);
  settle();
  dialogOf(home)->globalClick(dialogOf(home)->getButtons()[0]);
  EXPECT_TRUE(env_.manager().isUpdateDeclined());
  view.openUpdate("once more", "http://get.example/app", false);
  settle();
  // Null also shows that the declined prompt itself is gone, not only that no new one came.
  EXPECT_EQ(home->topPopup(), nullptr);
  view.openUpdate("you must", "http://get.example/app", true);
  settle();
  Popup* forced = dialogOf(home);
  ASSERT_NE(forced, nullptr);
  EXPECT_EQ(buttons(forced), (std::vector<std::string>{"text 278 -802", "text 276 -803"}));
  EXPECT_FALSE(forced->getCanBack());
  // The dialog on top gets the back key first; as it cannot be backed out of, it must stay.
  home->backPressed(false);
  EXPECT_TRUE(forced->isShowing());
}

TEST_F(UpdatePromptTest, ThePhonePromptWaitsTooAndNoScreenMeansNothing) {
  ScreenSessionView view;
  // With no screen presented, both calls have nowhere to show a prompt and must simply return.
  view.openUpdate("nobody", "http://x", false);
  view.showPhoneUpdate(0);
  SharedScreen* start = present("StartScreen");
  SharedScreen* home = SharedScreen::create("HomeScreen", &log_);
  start->startTransition(home, GameScreen::TransType::None, nullptr, false);
  view.showPhoneUpdate(0);
  // Counted before settle(), which runs the waiting tasks. A prompt kept from the calls made
  // without a screen would make it three.
  EXPECT_EQ(home->pendingTasks(), 2u) << "the switch and the prompt";
  const std::vector<std::string> log = settle();
  EXPECT_NE(std::find(log.begin(), log.end(), "popup PhoneUpdate not built yet"), log.end());
}

}  // namespace
}  // namespace sharedtest
