#include "screens/start/start_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "screens/session/login_session.h"
#include "tests/screens/session/session_recorder.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "ui/field/android_text_field.h"

VEXMORA_REGISTER_UI(kScreen, StartScreen, [] { return StartScreen::create(false); });

namespace {

using State = StartScreen::State;

class StartScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    shell.network = true;
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    GameScreen::setSession(&session);
  }
  void TearDown() override {
    GameScreen::setSession(nullptr);
    env.manager().setScreen(nullptr);
    env.manager().clearQueue(false);
    test::resetEngine();
    trace::setSink(nullptr);
  }

  StartScreen* start(bool splash) {
    StartScreen* screen = StartScreen::create(splash);
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames.step(2);
    return screen;
  }

  // Taps the field, then the shell reports the typed text.
  void type(AndroidTextField* field, const std::string& text) {
    input.tapNode(*field);
    test::RecordingShell::editBoxEvent(field->getId(), text, text, static_cast<int>(text.size()),
                                       AndroidTextField::kTextChanged);
    frames.step();
  }

  std::vector<std::string> sends() {
    std::vector<std::string> out;
    for (const std::string& line : recorder.take()) {
      if (line.rfind("send ", 0) == 0) out.push_back(line);
    }
    return out;
  }

  test::ManagerEnv env;
  test::RecordingShell shell;
  test::FrameDriver frames;
  test::InputDriver input{frames};
  test::SessionRecorder recorder;
  LoginSession session{env.manager(),
                       {recorder, recorder, recorder, recorder, recorder.registry, &recorder}};
  std::vector<std::string> traced;
};

TEST_F(StartScreenTest, TheLoginFormSendsTheTypedLoginWithoutTracingThePassword) {
  StartScreen* screen = start(false);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  ASSERT_EQ(screen->getState(), State::Login);
  ASSERT_TRUE(screen->isFormEnabled());
  type(screen->getLoginUser(), "Player_1");
  type(screen->getLoginPassword(), "secret99");
  EXPECT_EQ(screen->getLoginUser()->getText(), "Player_1");
  input.tapNode(*screen->getLoginButton());
  frames.step();

  std::vector<std::string> sent = sends();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("send 34 "), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("username=Player_1"), std::string::npos) << sent[0];
  EXPECT_EQ(sent[0].find("secret99"), std::string::npos) << "the password goes as MD5";
  for (const std::string& line : traced)
    EXPECT_EQ(line.find("secret99"), std::string::npos) << line;
}

TEST_F(StartScreenTest, AnInvalidNameOrPasswordSendsNothing) {
  struct Case {
    const char* user;
    const char* password;
  };
  for (const Case& c : {Case{"player1", "abcd"}, Case{"pl", "secret99"},
                        Case{"ip:test", "secret99"}, Case{"player 1", "secret99"}}) {
    StartScreen* screen = start(false);
    frames.runFor(StartScreen::kFormSeconds + 0.1f);
    screen->getLoginUser()->setText(c.user);
    screen->getLoginPassword()->setText(c.password);
    screen->onDoneClicked();
    EXPECT_TRUE(sends().empty()) << c.user << " / " << c.password;
    env.manager().setScreen(nullptr);
  }
}

TEST_F(StartScreenTest, WithoutNetworkTheFormSendsNothing) {
  shell.network = false;
  StartScreen* screen = start(false);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  screen->getLoginUser()->setText("player1");
  screen->getLoginPassword()->setText("secret99");
  screen->onDoneClicked();
  EXPECT_TRUE(sends().empty());
}

TEST_F(StartScreenTest, TheSplashLogsInWithTheSavedLoginThenShowsTheForm) {
  recorder.storedLogin = {0, "player1", "secret99", true};
  StartScreen* screen = start(true);
  EXPECT_EQ(screen->getState(), State::Splash);
  frames.runFor(0.9f);
  EXPECT_TRUE(sends().empty());
  frames.runFor(0.2f);
  std::vector<std::string> sent = sends();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("username=player1"), std::string::npos) << sent[0];
  frames.runFor(4.8f);
  EXPECT_EQ(screen->getState(), State::Splash);
  frames.runFor(0.3f);
  EXPECT_EQ(screen->getState(), State::Login);
}

TEST_F(StartScreenTest, WithAutoOffTheSplashSendsNothingAndTheFormFollowsAfterTwoSeconds) {
  recorder.storedLogin = {0, "player1", "secret99", false};
  env.manager().settings().setBool(settings_key::kAuto, false);
  StartScreen* screen = start(true);
  frames.runFor(1.9f);
  EXPECT_EQ(screen->getState(), State::Splash);
  frames.runFor(0.2f);
  EXPECT_EQ(screen->getState(), State::Login);
  EXPECT_TRUE(sends().empty());
  EXPECT_EQ(screen->getLoginUser()->getText(), "");
}

TEST_F(StartScreenTest, TheBackKeyLeavesTheRegistrationFormForTheLoginForm) {
  StartScreen* screen = start(false);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  screen->show(State::Register, true);
  input.backKey();  // still moving: nothing happens
  EXPECT_EQ(screen->getState(), State::Register);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  input.backKey();
  EXPECT_EQ(screen->getState(), State::Login);
}

TEST_F(StartScreenTest, TheServerSwitchChangesTheServerForgetsPasswordsAndSendsNothing) {
  Settings& settings = env.manager().settings();
  struct Case {
    const char* user;
    const char* code;  // the setting; null: its default
    const char* ip;
    const char* port;
  };
  for (const Case& c : {Case{"ip:test", nullptr, "127.0.0.1", "8800"},
                        Case{"ip:10.0.0.2:9000", nullptr, "10.0.0.2", "9000"},
                        Case{"ip:main", "open-sesame", "", ""}}) {
    settings.setString(settings_key::kIp, "old");
    settings.setString(settings_key::kPassword, "saved-secret");
    if (c.code) settings.setString(settings_key::kSwitchCode, c.code);
    StartScreen* screen = start(false);
    frames.runFor(StartScreen::kFormSeconds + 0.1f);
    screen->getLoginUser()->setText(c.user);
    screen->getLoginPassword()->setText(c.code ? c.code : settings_key::kDefaultSwitchCode);
    screen->onDoneClicked();
    EXPECT_TRUE(sends().empty()) << c.user;
    EXPECT_EQ(settings.getString(settings_key::kIp, "?"), c.ip) << c.user;
    EXPECT_EQ(settings.getString(settings_key::kPort, "?"), c.port) << c.user;
    EXPECT_EQ(settings.getString(settings_key::kPassword, "?"), "") << c.user;
    env.manager().setScreen(nullptr);
  }
  // Empty turns the switch off: the same text is an ordinary (invalid) login.
  settings.setString(settings_key::kSwitchCode, "");
  settings.setString(settings_key::kIp, "old");
  StartScreen* screen = start(false);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  screen->getLoginUser()->setText("ip:test");
  screen->getLoginPassword()->setText("");
  screen->onDoneClicked();
  EXPECT_EQ(settings.getString(settings_key::kIp, "?"), "old");
}

}  // namespace
