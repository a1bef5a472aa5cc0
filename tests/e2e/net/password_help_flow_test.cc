// The start screen's password help against the local game server over loopback: the real start
// screen and its user-name dialog, the login session's send path, the main client and its
// receive thread, and the shell that sends the SMS, driven by taps and typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/manager/game_manager.h"
#include "core/native/native_util.h"
#include "screens/start/start_screen.h"
#include "screens/start/username_popup.h"
#include "tests/e2e/net/live_program.h"
#include "tests/support/dev_server.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/recording_shell.h"
#include "tests/support/step_until.h"
#include "ui/buttons/text_button.h"
#include "ui/field/android_text_field.h"

namespace {

constexpr const char* kUser = "forgetful_1";
// Frames to step before giving up on something that must arrive (10 ms of real time each).
constexpr int kFrames = 1500;

TEST(PasswordHelpFlow, TheTypedNameReachesTheServerAndItsAnswerBecomesTheSms) {
  struct Case {
    std::vector<std::string> options;
    bool sms;
  };
  for (const Case& c : {Case{{}, true}, Case{{"--sms-port", ""}, false}}) {
    SCOPED_TRACE(c.sms ? "with a number" : "without a number");
    test::resetEngine();
    test::DevServer server("login", c.options);
    ASSERT_TRUE(server.running()) << server.error();
    {
      test::LiveManagerEnv env;
      test::RecordingShell shell;
      shell.network = true;
      {
        test::LiveProgram program(env);
        program.connectTo(server);
        GameManager& manager = program.manager();
        test::FrameDriver& frames = program.frames;
        test::InputDriver input{frames};

        StartScreen* screen = StartScreen::create(false);
        GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
        frames.step(2);
        frames.runFor(StartScreen::kFormSeconds + 0.1f);
        input.tapNode(*screen->getPasswordHelpButton());
        UsernamePopup* popup = screen->getUsernamePopup();
        ASSERT_NE(popup, nullptr);
        frames.runFor(0.3f);
        AndroidTextField* field = popup->getField();
        input.tapNode(*field);
        test::RecordingShell::editBoxEvent(field->getId(), kUser, kUser,
                                           static_cast<int>(std::string(kUser).size()),
                                           AndroidTextField::kTextChanged);
        frames.step();
        shell.take();
        input.tapNode(*popup->getButtons()[1]);
        EXPECT_FALSE(popup->isShowing());
        EXPECT_TRUE(screen->isWaiting());

        // The reply hides the waiting layer once the SMS has gone to the shell (or not).
        std::vector<test::ShellCall> calls;
        ASSERT_TRUE(test::stepUntil(
            frames,
            [&] {
              for (test::ShellCall& call : shell.take()) calls.push_back(call);
              return !screen->isWaiting();
            },
            kFrames))
            << server.log();
        std::vector<std::vector<std::string>> sms;
        for (const test::ShellCall& call : calls) {
          if (call.method == "onAction" && call.ints[0] == NativeUtil::kSendSms) {
            sms.push_back(call.texts);
          }
        }
        if (c.sms) {
          EXPECT_EQ(
              sms,
              (std::vector<std::vector<std::string>>{{"8079", std::string("PW ") + kUser, ""}}));
        } else {
          EXPECT_TRUE(sms.empty());
        }
        // The client closes the connection it opened for the help.
        ASSERT_TRUE(test::stepUntil(
            frames, [&] { return !server.logLines("CLOSE").empty(); }, kFrames))
            << server.log();
        EXPECT_EQ(screen->getState(), StartScreen::State::Login);
        EXPECT_EQ(manager.getScreen<GameScreen*>(), screen);
      }
      test::resetEngine();
    }
    EXPECT_EQ(server.logLines("KEYREQ ok").size(), 1u) << server.log();
    EXPECT_EQ(server.logLines("IN xml pwhelp(74)").size(), 1u) << server.log();
    EXPECT_TRUE(server.logLines("IN xml login(34)").empty()) << server.log();
    EXPECT_TRUE(server.logLines("CHECK").empty()) << server.log();
  }
}

}  // namespace
