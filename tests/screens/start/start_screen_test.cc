/*
 * Drives the start screen through its splash, login form, registration form and password help,
 * with a real login session underneath. Input enters as taps, keys or shell events, frames move
 * the animations on, and the results are read back from three logs: requests from the session
 * recorder, platform calls from the recording shell, and toasts and messages from the trace. The
 * first two are emptied by taking them and the trace by clearing it, so a test drains a log just
 * before the step it wants to observe. Forms accept input only after their move has ended, hence
 * the waits of a little over kFormSeconds.
 */
#include "screens/start/start_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "screens/session/login_session.h"
#include "screens/start/start_form.h"
#include "screens/start/username_popup.h"
#include "tests/screens/session/session_recorder.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/frame_button.h"
#include "ui/buttons/text_button.h"
#include "ui/field/android_text_field.h"

// The registered factory builds the screen without its splash, so it begins with the login form.
VEXMORA_REGISTER_UI(kScreen, StartScreen, [] { return StartScreen::create(false); });

namespace {

using State = StartScreen::State;

// Owns the whole environment of one test. The session and the trace sink are reached through
// global hooks, so both must be unhooked before the members go.
class StartScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    auto& images = engine::ImageRegistry::getInstance();
    // The two logos differ in width, 300 against 310, so a test can tell from the size which one
    // was loaded.
    images.add("logo_splash_0.png", engine::Size(300, 100));
    images.add("logo_splash_1.png", engine::Size(310, 110));
    for (const char* icon : {"back.png", "home_icon_call.png", "icon_dieu_khoan.png"}) {
      images.add(icon, engine::Size(60, 60));
    }
    for (const char* button : {"login_bt1.png", "login_bt1_a.png", "login_bt2.png",
                               "login_bt2_a.png", "login_bt3.png", "login_bt3_a.png"}) {
      images.add(button, engine::Size(230, 70));
    }
    images.add("login_facebook_icon.png", engine::Size(40, 40));
    // "text <id>", with the caption's template.
    std::string texts;
    // Ids 0 to 329 each get a text that names the id, so a traced "toast text 282" tells which
    // text was chosen. Id 292 needs a placeholder because the caption is formatted from it.
    for (int id = 0; id < 330; ++id) {
      const std::string text = id == 292 ? "Powered by %s" : "text " + std::to_string(id);
      texts += (id ? ",\"" : "\"") + text + "\"";
    }
    engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
        Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}"));
    env.manager().applyLanguageFile(language.get());
    shell.network = true;
    // The sink captures this fixture, so it must not outlive the test; TearDown removes it.
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    GameScreen::setSession(&session);
  }
  // Unhooks the session first, then drops the screen and its queue while the manager is still
  // alive. The sink goes last, so lines traced during the teardown still have a place to go.
  void TearDown() override {
    GameScreen::setSession(nullptr);
    env.manager().setScreen(nullptr);
    env.manager().clearQueue(false);
    env.manager().applyLanguageFile(nullptr);
    test::resetEngine();
    trace::setSink(nullptr);
  }

  // Up, with its form arrived.
  StartScreen* startOnForm() {
    StartScreen* screen = start(false);
    // The extra 0.1 s puts the clock past the end of the move; a form still moving would ignore
    // the taps that follow.
    frames.runFor(StartScreen::kFormSeconds + 0.1f);
    return screen;
  }

  // Builds a server answer from text pairs, numbers included: a result code is passed as "0", not
  // 0. The tests feed it to routePacket as if it had arrived.
  Packet* reply(int command, std::initializer_list<std::pair<const char*, const char*>> attrs) {
    Packet* packet = createPacket(command);
    for (const auto& [key, value] : attrs) packet->add(key, value);
    return packet;
  }

  // Compares whole lines, so a longer line that merely contains the text does not count.
  bool wasTraced(const std::string& line) const {
    return std::find(traced.begin(), traced.end(), line) != traced.end();
  }

  // The shell's onAction calls since the last take: the action code, then the texts.
  std::vector<std::vector<std::string>> actions() {
    std::vector<std::vector<std::string>> out;
    for (const test::ShellCall& call : shell.take()) {
      // An action without texts is left out too. A test for such an action has to read
      // shell.take() itself, as the one for the social login does.
      if (call.method != "onAction" || call.texts.empty()) continue;
      std::vector<std::string> line{std::to_string(call.ints[0])};
      // The texts follow the code, and the loop after this cuts empty ones from the end but never
      // the code: code 5 with the texts "a" and "" gives {"5", "a"}.
      line.insert(line.end(), call.texts.begin(), call.texts.end());
      while (line.size() > 1 && line.back().empty()) line.pop_back();
      out.push_back(line);
    }
    return out;
  }

  // Presents the screen without a transition and steps two frames to bring it up. With splash
  // false the form is then still moving in, so callers that need input must wait longer.
  StartScreen* start(bool splash) {
    StartScreen* screen = StartScreen::create(splash);
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames.step(2);
    return screen;
  }

  // Taps the field, then the shell reports the typed text.
  void type(AndroidTextField* field, const std::string& text) {
    input.tapNode(*field);
    // The event names its field by id, as the platform would, so the text takes the path of real
    // typing. Tests that call setText skip that path and only set up a value.
    test::RecordingShell::editBoxEvent(field->getId(), text, text, static_cast<int>(text.size()),
                                       AndroidTextField::kTextChanged);
    frames.step();
  }

  // Taking the log empties it, other lines included, so a second call reports only newer requests.
  // A test that cares about "network stop" must read recorder.take() instead.
  std::vector<std::string> sends() {
    std::vector<std::string> out;
    for (const std::string& line : recorder.take()) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      if (line.rfind("send ", 0) == 0) out.push_back(line);
    }
    return out;
  }

  test::ManagerEnv env;
  test::RecordingShell shell;
  test::FrameDriver frames;
  test::InputDriver input{frames};
  test::SessionRecorder recorder;
  // Built from the manager and the recorder, so it must stay declared after them: members are
  // constructed in order and destroyed in reverse. One recorder serves all the roles, which puts
  // requests and connection events into a single ordered log.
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
  // The login is command 34, and the name travels in the case it was typed in.
  EXPECT_NE(sent[0].find("send 34 "), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("username=Player_1"), std::string::npos) << sent[0];
  EXPECT_EQ(sent[0].find("secret99"), std::string::npos) << "the password goes as MD5";
  // The trace has been collecting since SetUp, so this covers the typing as well as the sending.
  for (const std::string& line : traced)
    EXPECT_EQ(line.find("secret99"), std::string::npos) << line;
}

TEST_F(StartScreenTest, AnInvalidNameOrPasswordSendsNothing) {
  struct Case {
    const char* user;
    const char* password;
  };
  // One half of each pair is valid elsewhere in these tests, so the other half must cause the
  // refusal: "abcd" is a bad password, while "pl", "ip:test" and "player 1" are bad names. The
  // "ip:" name is treated as an ordinary login because its password is not the switch code.
  for (const Case& c : {Case{"player1", "abcd"}, Case{"pl", "secret99"},
                        Case{"ip:test", "secret99"}, Case{"player 1", "secret99"}}) {
    StartScreen* screen = start(false);
    frames.runFor(StartScreen::kFormSeconds + 0.1f);
    screen->getLoginUser()->setText(c.user);
    screen->getLoginPassword()->setText(c.password);
    // Without this, the toast of the previous case would satisfy the check below.
    traced.clear();
    screen->onDoneClicked();
    frames.step();
    EXPECT_TRUE(sends().empty()) << c.user << " / " << c.password;
    EXPECT_TRUE(wasTraced("toast text 282")) << c.user << " / " << c.password;
    // Text 293 is the message for a missing network, which is present here.
    EXPECT_FALSE(wasTraced("message text 293"));
    env.manager().setScreen(nullptr);
  }
}

TEST_F(StartScreenTest, WithoutNetworkTheFormSendsNothing) {
  // Turned off before the screen exists, so the form appears without a network and the click has
  // to notice it.
  shell.network = false;
  StartScreen* screen = start(false);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  screen->getLoginUser()->setText("player1");
  screen->getLoginPassword()->setText("secret99");
  traced.clear();
  screen->onDoneClicked();
  frames.step();
  EXPECT_TRUE(sends().empty());
  EXPECT_TRUE(wasTraced("message text 293")) << testing::PrintToString(traced);
  EXPECT_FALSE(wasTraced("toast text 282")) << "a valid login is not refused";
}

// Follows two moments of the splash: the saved login goes out between 0.9 and 1.1 s, and the form
// takes over between 5.9 and 6.2 s. The form waits that long to give the login time to be
// answered; here no answer comes.
TEST_F(StartScreenTest, TheSplashLogsInWithTheSavedLoginThenShowsTheForm) {
  recorder.storedLogin = {0, "player1", "secret99", true};
  StartScreen* screen = start(true);
  EXPECT_EQ(screen->getState(), State::Splash);
  frames.runFor(0.9f);
  // Still nothing at 0.9 s; the next 0.2 s cross the one-second mark.
  EXPECT_TRUE(sends().empty());
  frames.runFor(0.2f);
  std::vector<std::string> sent = sends();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("username=player1"), std::string::npos) << sent[0];
  // 1.1 s have passed, so this leads to 5.9 s, just short of the change, and the next 0.3 s lead
  // to 6.2 s.
  frames.runFor(4.8f);
  EXPECT_EQ(screen->getState(), State::Splash);
  frames.runFor(0.3f);
  EXPECT_EQ(screen->getState(), State::Login);
}

TEST_F(StartScreenTest, WithAutoOffTheSplashSendsNothingAndTheFormFollowsAfterTwoSeconds) {
  recorder.storedLogin = {0, "player1", "secret99", false};
  // A login is stored, but automatic login is off in the settings as well as in the stored record,
  // so the splash has nothing to wait for and ends near 2 s instead of 6.
  env.manager().settings().setBool(settings_key::kAuto, false);
  StartScreen* screen = start(true);
  frames.runFor(1.9f);
  EXPECT_EQ(screen->getState(), State::Splash);
  frames.runFor(0.2f);
  EXPECT_EQ(screen->getState(), State::Login);
  EXPECT_TRUE(sends().empty());
  // The name in the stored record is not put into the field either.
  EXPECT_EQ(screen->getLoginUser()->getText(), "");
}

TEST_F(StartScreenTest, TheBackKeyLeavesTheRegistrationFormForTheLoginForm) {
  StartScreen* screen = start(false);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  // Starts the move to the registration form. The state changes at once, though the form is not
  // usable until it has arrived.
  screen->show(State::Register, true);
  input.backKey();  // still moving: nothing happens
  EXPECT_EQ(screen->getState(), State::Register);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  input.backKey();
  EXPECT_EQ(screen->getState(), State::Login);
}

TEST_F(StartScreenTest, TheBackKeyClosesTheApplicationOnlyFromTheArrivedLoginForm) {
  struct Case {
    const char* when;
    bool splash;
    float seconds;  // after the screen went up
    bool closes;
  };
  // The middle case stops at half of kFormSeconds: the state already reads Login there, so the
  // state alone does not decide whether the key closes the application.
  for (const Case& c : {Case{"during the splash", true, 1.5f, false},
                        Case{"while the form moves", false, StartScreen::kFormSeconds / 2, false},
                        Case{"on the login form", false, StartScreen::kFormSeconds + 0.1f, true}}) {
    // Gives each case a fresh director, so ended() reflects only the key pressed in that case.
    test::resetEngine();
    StartScreen* screen = start(c.splash);
    frames.runFor(c.seconds);
    input.backKey();
    EXPECT_EQ(engine::Director::getInstance().ended(), c.closes) << c.when;
    EXPECT_EQ(screen->getState(), c.splash ? State::Splash : State::Login) << c.when;
    env.manager().setScreen(nullptr);
  }
}

TEST_F(StartScreenTest, AMovingFormTakesNoTouches) {
  StartScreen* screen = start(false);
  ASSERT_FALSE(screen->isFormEnabled());
  // Caught half way in, the buttons tapped where they are.
  frames.runFor(StartScreen::kFormSeconds / 2);
  shell.take();
  input.tapNode(*screen->getPasswordHelpButton());
  input.tapNode(*screen->getLoginButton());
  EXPECT_EQ(screen->getUsernamePopup(), nullptr);
  EXPECT_TRUE(actions().empty());
  // Now one and a half times kFormSeconds have passed and the form is in place. The same tap on
  // the help button works, so it was the movement that blocked it before.
  frames.runFor(StartScreen::kFormSeconds);
  input.tapNode(*screen->getPasswordHelpButton());
  ASSERT_NE(screen->getUsernamePopup(), nullptr);
  EXPECT_TRUE(screen->getUsernamePopup()->isShowing());

  // The hidden registration form takes nothing either.
  screen->getUsernamePopup()->hide();
  frames.runFor(0.3f);
  EXPECT_FALSE(screen->getRegisterForm()->isVisible());
  // Made visible by force, so that invisibility cannot be what stops the tap: the form must refuse
  // it because it is not the current one.
  screen->getRegisterForm()->setVisible(true);
  recorder.take();
  input.tapNode(*screen->getRegisterButton());
  EXPECT_EQ(screen->getState(), State::Login);
  EXPECT_TRUE(sends().empty());
}

// A name starting with "ip:", given with the switch code as password, picks a server instead of
// logging in. The cases share one manager and build on each other, so their order is part of the
// test.
TEST_F(StartScreenTest, TheServerSwitchChangesTheServerForgetsPasswordsAndSendsNothing) {
  Settings& settings = env.manager().settings();
  constexpr const char* kList = "http://list.example/ip?dtid=1";
  env.manager().setIpListUrl(kList);
  env.manager().setServer("old.example", "7000");
  struct Case {
    const char* user;
    const char* code;  // the setting; null: its default
    const char* ip;
    const char* port;
    const char* list;  // the IP-list URL afterwards
  };
  // In this order: "main" gives back the list that the first switch emptied.
  for (const Case& c : {Case{"ip:test", nullptr, "127.0.0.1", "8800", ""},
                        Case{"ip:10.0.0.2:9000", nullptr, "10.0.0.2", "9000", ""},
                        Case{"ip:main", "open-sesame", "", "", kList}}) {
    // Old values are planted again for each case, so an unchanged setting cannot pass for a
    // switched one.
    settings.setString(settings_key::kIp, "old");
    settings.setString(settings_key::kPassword, "saved-secret");
    // Stays in the settings after the loop, which is why the default code is put back before the
    // refusals.
    if (c.code) settings.setString(settings_key::kSwitchCode, c.code);
    StartScreen* screen = start(false);
    frames.runFor(StartScreen::kFormSeconds + 0.1f);
    screen->getLoginUser()->setText(c.user);
    // The password must equal the code in force: the stored one if there is one, else the default.
    // With any other password the text is judged as a login.
    screen->getLoginPassword()->setText(c.code ? c.code : settings_key::kDefaultSwitchCode);
    screen->onDoneClicked();
    EXPECT_TRUE(sends().empty()) << c.user;
    EXPECT_EQ(settings.getString(settings_key::kIp, "?"), c.ip) << c.user;
    EXPECT_EQ(settings.getString(settings_key::kPort, "?"), c.port) << c.user;
    EXPECT_EQ(settings.getString(settings_key::kPassword, "?"), "") << c.user;
    // This run connects there too, not only the next launch.
    EXPECT_EQ(env.manager().getServerHost(), c.ip) << c.user;
    EXPECT_EQ(env.manager().getServerPort(), c.port) << c.user;
    EXPECT_EQ(env.manager().getIpListUrl(), c.list) << c.user;
    env.manager().setScreen(nullptr);
  }
  // A host without its port, or with a port that is no port number, is refused and changes
  // nothing.
  settings.setString(settings_key::kSwitchCode, settings_key::kDefaultSwitchCode);
  settings.setString(settings_key::kIp, "old");
  // In turn: no port, a colon without a port, no host, a letter after the digits, then 0 and
  // 65536, which lie just outside the range 1 to 65535, and finally nothing at all.
  for (const char* user : {"ip:10.0.0.3", "ip:10.0.0.3:", "ip::9000", "ip:10.0.0.3:80a",
                           "ip:10.0.0.3:0", "ip:10.0.0.3:65536", "ip:"}) {
    SCOPED_TRACE(user);
    traced.clear();
    StartScreen* screen = startOnForm();
    screen->getLoginUser()->setText(user);
    screen->getLoginPassword()->setText(settings_key::kDefaultSwitchCode);
    screen->onDoneClicked();
    EXPECT_TRUE(wasTraced("toast text 282"));
    EXPECT_EQ(settings.getString(settings_key::kIp, "?"), "old");
    // The host is still what the last successful switch left, so a refused one has not touched the
    // running connection data either.
    EXPECT_EQ(env.manager().getServerHost(), "");
    EXPECT_TRUE(sends().empty());
    env.manager().setScreen(nullptr);
  }
  // Empty turns the switch off: the same text is an ordinary (invalid) login.
  settings.setString(settings_key::kSwitchCode, "");
  // Planted once more, so that a switch taking place by mistake would overwrite it and show.
  settings.setString(settings_key::kIp, "old");
  StartScreen* screen = start(false);
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  screen->getLoginUser()->setText("ip:test");
  screen->getLoginPassword()->setText("");
  screen->onDoneClicked();
  EXPECT_EQ(settings.getString(settings_key::kIp, "?"), "old");
}

}  // namespace

namespace {

TEST_F(StartScreenTest, TheScreenShowsItsCaptionAndTheLogoOfTheBuild) {
  for (bool vexmora : {false, true}) {
    // Set before the screen is created, since the logo is chosen while it is built.
    shell.vexmora = vexmora;
    StartScreen* screen = startOnForm();
    ASSERT_NE(screen->getCaption(), nullptr);
    // The caption is text 292 with the publisher put in place of %s.
    EXPECT_EQ(screen->getCaption()->getString(),
              std::string("Powered by ") + StartScreen::kPublisher);
    EXPECT_EQ(screen->getLogo()->getContentSize().width, vexmora ? 310 : 300);
    env.manager().setScreen(nullptr);
  }
}

TEST_F(StartScreenTest, TheFormButtonsHaveTheirPressedImagesAndTheSocialLoginItsIcon) {
  StartScreen* screen = startOnForm();
  for (engine::Node* node : {screen->getLoginButton(), screen->getRegisterButton()}) {
    auto* button = dynamic_cast<FrameButton*>(node);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getPressedFrame(), nullptr);
    // A pressed image equal to the normal one would pass the null check, yet show no change under
    // the finger.
    EXPECT_NE(button->getPressedFrame(), button->getNormalFrame());
  }
  // The social login: its icon left of its caption, and a tap starts the shell's login.
  FrameButton* social = nullptr;
  for (engine::Node* child : screen->getLoginForm()->getChildren()) {
    // The form's children are searched by code, since buttons of the same type differ only in
    // that.
    auto* button = dynamic_cast<FrameButton*>(child);
    if (button && button->getCode() == StartScreen::kSocialLoginCode) social = button;
  }
  ASSERT_NE(social, nullptr);
  engine::Sprite* icon = nullptr;
  engine::Label* caption = nullptr;
  for (engine::Node* child : social->getChildren()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) icon = sprite;
    if (auto* label = dynamic_cast<engine::Label*>(child)) caption = label;
  }
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(caption, nullptr);
  // Among the registered images only the social icon is 40 wide, so the width identifies it.
  EXPECT_EQ(icon->getContentSize().width, 40);
  EXPECT_EQ(caption->getString(), "Facebook");
  EXPECT_LT(icon->getPositionX(), caption->getPositionX());
  shell.take();
  input.tapNode(*social);
  bool loggingIn = false;
  for (const test::ShellCall& call : shell.take()) {
    // Other shell calls may come with the tap, so it is enough that one of them carries the login
    // action first.
    loggingIn |= !call.ints.empty() && call.ints[0] == NativeUtil::kFacebookLogin;
  }
  EXPECT_TRUE(loggingIn);
}

TEST_F(StartScreenTest, TheHotlineShowsOnlyInTheVexmoraBuildOrOutsideTheSpecialMode) {
  struct Case {
    bool vexmora;
    const char* special;  // the setting; null: missing (true)
    bool hotline;
  };
  // The hotline shows if the build flag is set or the special mode is off. A missing setting
  // counts as special, so the first case hides it and the third shows it through the flag alone.
  for (const Case& c : {Case{false, nullptr, false}, Case{false, "false", true},
                        Case{true, nullptr, true}, Case{false, "true", false}}) {
    shell.vexmora = c.vexmora;
    Settings& settings = env.manager().settings();
    // The settings outlive a pass of the loop; without the removal, "missing" would mean the value
    // of the case before.
    settings.remove(settings_key::kSpecial);
    if (c.special) settings.setBool(settings_key::kSpecial, std::string(c.special) == "true");
    StartScreen* screen = startOnForm();
    EXPECT_EQ(screen->getHotlineButton()->isVisible(), c.hotline) << c.vexmora << c.special;
    if (c.hotline) {
      // Dropped in from above, to 10 below the top right corner.
      EXPECT_EQ(screen->getHotlineButton()->getOpacity(), 255);
      const engine::Size visible = engine::Director::getInstance().getVisibleSize();
      EXPECT_FLOAT_EQ(screen->getHotlineButton()->getPositionY(),
                      visible.height - entry::scalef(10));
    }
    env.manager().setScreen(nullptr);
  }
}

TEST_F(StartScreenTest, TermsGoWithTheLoginFormAndTheBackButtonWithTheRegistrationForm) {
  StartScreen* screen = start(false);
  EXPECT_FALSE(screen->getBackButton()->isVisible());
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  EXPECT_TRUE(screen->getTermsButton()->isVisible());
  EXPECT_EQ(screen->getTermsButton()->getOpacity(), 255);
  EXPECT_FALSE(screen->getBackButton()->isVisible());

  screen->show(State::Register, true);
  // The corner buttons are swapped when the move ends, not when it starts, so terms are still
  // there just after show().
  EXPECT_TRUE(screen->getTermsButton()->isVisible()) << "kept while the form moves";
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  EXPECT_FALSE(screen->getTermsButton()->isVisible());
  EXPECT_TRUE(screen->getBackButton()->isVisible());

  // The back button is the back key: the login form again, its buttons swapped back.
  input.tapNode(*screen->getBackButton());
  frames.runFor(StartScreen::kFormSeconds + 0.1f);
  EXPECT_EQ(screen->getState(), State::Login);
  EXPECT_TRUE(screen->getTermsButton()->isVisible());
  EXPECT_FALSE(screen->getBackButton()->isVisible());

  // Terms open the shell's web view.
  env.manager().setTerm("https://example.com/terms");
  // Empties the shell log, so exactly one action can be expected from the tap: its code, then the
  // title, then the address.
  shell.take();
  input.tapNode(*screen->getTermsButton());
  std::vector<std::vector<std::string>> opened = actions();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0][0], std::to_string(NativeUtil::kOpenWebview));
  EXPECT_EQ(opened[0][1], "text 15");
  EXPECT_EQ(opened[0][2], "https://example.com/terms");
}

TEST_F(StartScreenTest, TheRegistrationReplySavesTheLoginOrKeepsTheForm) {
  struct Case {
    const char* code;
    const char* message;
    bool saved;
  };
  // Code "0" is success: the login is saved and the login form returns. Code "3" is a refusal: the
  // registration form stays with nothing saved. The message of the reply is shown as a toast in
  // both cases.
  for (const Case& c : {Case{"0", "Your account is ready", true}, Case{"3", "Name taken", false}}) {
    Settings& settings = env.manager().settings();
    settings.remove(settings_key::kUsername);
    settings.remove(settings_key::kPassword);
    // Starts off, so that a successful registration can be seen turning automatic login on.
    settings.setBool(settings_key::kAuto, false);
    StartScreen* screen = startOnForm();
    screen->show(State::Register, true);
    frames.runFor(StartScreen::kFormSeconds + 0.1f);
    type(screen->getRegisterUser(), "Newbie_1");
    type(screen->getRegisterPassword(), "secret77");
    recorder.take();
    input.tapNode(*screen->getRegisterButton());
    std::vector<std::string> sent = sends();
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the name as typed, while the saved one is in lower case: "Newbie_1"
    // becomes "newbie_1".
    EXPECT_EQ(sent[0], "send 37 type=0 username=Newbie_1 password=secret77 [opens]");
    EXPECT_TRUE(screen->isWaiting());

    EXPECT_TRUE(screen->routePacket(
        reply(37, {{"code", c.code}, {"message", c.message}, {"mailsupport", "help@x"}})));
    // Gives a successful reply the time to move the login form back in before the state and fields
    // are read.
    frames.runFor(StartScreen::kFormSeconds + 0.1f);
    EXPECT_TRUE(wasTraced(std::string("toast ") + c.message)) << c.code;
    EXPECT_FALSE(screen->isWaiting());
    // The support address is kept from the reply even if the registration was refused.
    EXPECT_EQ(env.manager().getUserData().getString("mailsupport"), "help@x");
    EXPECT_EQ(screen->getState(), c.saved ? State::Login : State::Register) << c.code;
    EXPECT_EQ(settings.getString(settings_key::kUsername, ""), c.saved ? "newbie_1" : "");
    EXPECT_EQ(settings.getString(settings_key::kPassword, ""), c.saved ? "secret77" : "");
    EXPECT_EQ(settings.getBool(settings_key::kAuto, false), c.saved);
    if (c.saved) {
      EXPECT_EQ(screen->getLoginUser()->getText(), "newbie_1");
      EXPECT_EQ(screen->getLoginPassword()->getText(), "secret77");
    }
    // Success only fills in the login form; logging in remains the user's step.
    EXPECT_TRUE(sends().empty());
    for (const std::string& line : traced) {
      EXPECT_EQ(line.find("secret77"), std::string::npos) << line;
    }
    env.manager().setScreen(nullptr);
  }
}

TEST_F(StartScreenTest, TheInformationTriggerShowsTheDeviceIdsAndSendsNothing) {
  shell.data[NativeUtil::kPackage] = "com.vexmora.cards";
  Settings& settings = env.manager().settings();
  struct Case {
    const char* trigger;  // the setting; null: the default
    const char* user;
    bool shows;
  };
  // With no setting the default trigger "#tuning" works. A trigger that is set replaces it, so
  // with "#dev" the old word is just an invalid name.
  for (const Case& c : {Case{nullptr, "#tuning", true}, Case{"#dev", "#dev", true},
                        Case{"#dev", "#tuning", false}, Case{"", "", false}}) {
    // The trace writes line breaks as spaces.
    settings.remove(settings_key::kInfoTrigger);
    if (c.trigger) settings.setString(settings_key::kInfoTrigger, c.trigger);
    traced.clear();
    StartScreen* screen = startOnForm();
    screen->getLoginUser()->setText(c.user);
    screen->getLoginPassword()->setText("whatever");
    screen->onDoneClicked();
    EXPECT_EQ(wasTraced("message dtid = 1 spid = 0 id = com.vexmora.cards"), c.shows) << c.user;
    // The input has one outcome or the other: either the ids are shown or the login is refused,
    // never both.
    EXPECT_EQ(wasTraced("toast text 282"), !c.shows) << c.user;
    EXPECT_TRUE(sends().empty()) << c.user;
    env.manager().setScreen(nullptr);
  }
}

TEST_F(StartScreenTest, PasswordHelpAsksForTheNameSendsItAndTheReplySendsTheSms) {
  // The number has to be known before the hotline button is tapped, as it is what the shell is
  // told to dial.
  env.manager().setHotLine("1900 1234");
  StartScreen* screen = startOnForm();
  input.tapNode(*screen->getPasswordHelpButton());
  UsernamePopup* popup = screen->getUsernamePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->getTitle()->getString(), "text 285");
  ASSERT_EQ(popup->getButtons().size(), 2u);
  frames.runFor(0.3f);  // the dialog's spring
  TextButton* hotline = popup->getButtons()[0];
  TextButton* send = popup->getButtons()[1];

  // Hotline from the dialog dials, and the dialog stays.
  shell.take();
  input.tapNode(*hotline);
  EXPECT_EQ(
      actions(),
      (std::vector<std::vector<std::string>>{{std::to_string(NativeUtil::kCall), "1900 1234"}}));
  EXPECT_TRUE(popup->isShowing());

  // Dots and at-signs are no account name.
  for (const char* bad : {"", "pl", "player.one", "me@mail.com"}) {
    // Cleared for each bad name, since the refusals trace the same toast and the first would hide
    // a missing second.
    traced.clear();
    type(popup->getField(), bad);
    input.tapNode(*send);
    EXPECT_TRUE(wasTraced("toast text 282")) << bad;
    EXPECT_TRUE(popup->isShowing()) << bad;
  }
  EXPECT_TRUE(sends().empty());

  recorder.take();
  type(popup->getField(), "player_2");
  input.tapNode(*send);
  // The whole log is taken rather than sends(), because the order counts: the old connection stops
  // before the request opens a new one.
  std::vector<std::string> lines = recorder.take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "network stop") << "a fresh connection for the request";
  EXPECT_EQ(lines.back(), "send 74 type=0 username=player_2 [opens]");
  EXPECT_FALSE(popup->isShowing());
  EXPECT_TRUE(screen->isWaiting());
  // The name is kept with the request, so it is still at hand while the answer is awaited.
  EXPECT_EQ(screen->requestState().getString("username", ""), "player_2");

  // The answer: the shell sends the SMS, the waiting ends and the connection closes.
  shell.take();
  // The reply's port is the number to send to and its syntax is the text; the shell gets them in
  // that order, number first.
  EXPECT_TRUE(screen->routePacket(reply(74, {{"syntax", "MK player_2"}, {"port", "8079"}})));
  EXPECT_EQ(actions(), (std::vector<std::vector<std::string>>{
                           {std::to_string(NativeUtil::kSendSms), "8079", "MK player_2"}}));
  EXPECT_FALSE(screen->isWaiting());
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"network stop"}));

  // Opened again: the same dialog, emptied; after a language change a new one.
  frames.runFor(0.3f);
  screen->showUsernamePopup();
  // The same pointer proves that the dialog was reused and not rebuilt.
  EXPECT_EQ(screen->getUsernamePopup(), popup);
  EXPECT_EQ(popup->getField()->getText(), "");
  popup->hide();
  frames.runFor(0.3f);
  // The dialog's texts were made in the old language, so it is dropped and built anew on the next
  // request. The local popup pointer must not be used after this.
  screen->onLanguageChanged();
  EXPECT_EQ(screen->getUsernamePopup(), nullptr);
  screen->showUsernamePopup();
  EXPECT_NE(screen->getUsernamePopup(), nullptr);
}

}  // namespace
