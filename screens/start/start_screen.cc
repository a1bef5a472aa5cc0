/*
 * Runs the start screen as a small state machine. init builds both forms, hidden and disabled, and
 * show moves between splash, login and registration. Each form slides in and takes input once
 * onFormArrived has run; formEnabled_ holds clicks and the back key off until then. Button clicks
 * reach globalClick, which either switches forms or submits through onDoneClicked. A submitted
 * name and password stay in pendingUser_ and pendingPassword_ until onPacket sees the registration
 * reply. Two special inputs, the device-information trigger and the server switch, are handled
 * before validation and send no login.
 */
#include "screens/start/start_screen.h"

#include "core/app/screen_registry.h"
#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/config/settings.h"
#include "core/config/settings_keys.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/text/text_fields.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "screens/session/login_session.h"
#include "screens/start/start_form.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/frame_button.h"
#include "ui/buttons/text_button.h"
#include "ui/field/android_text_field.h"
#include "ui/field/create_edit_box.h"
#include "ui/touch/touch_control.h"

namespace {

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
constexpr const char* kFieldImage = "login_textboxbg.png";
constexpr const char* kLoginImage = "login_bt1.png";
constexpr const char* kLoginPressedImage = "login_bt1_a.png";
constexpr const char* kSocialImage = "login_bt3.png";
constexpr const char* kSocialPressedImage = "login_bt3_a.png";
constexpr const char* kSocialIcon = "login_facebook_icon.png";
constexpr const char* kRegisterImage = "login_bt2.png";
constexpr const char* kRegisterPressedImage = "login_bt2_a.png";
constexpr const char* kLogoImage = "logo_splash_0.png";
constexpr const char* kVexmoraLogoImage = "logo_splash_1.png";
constexpr const char* kBackImage = "back.png";
constexpr const char* kHotlineImage = "home_icon_call.png";
constexpr const char* kTermsImage = "icon_dieu_khoan.png";
constexpr int kTitleColour = 0xC1C98E;
constexpr float kCorner = 10;
constexpr int kWhite = 0xFFFFFF;
constexpr int kCaptionColour = 0xFFFFCC;
constexpr int kHelpColour = 0xF7F5C3;
constexpr int kBackToLoginColour = 0x330000;
constexpr int kFormZ = 10;
constexpr float kIconInset = 10;

// The IP-list service address of start-up, kept while a server switch has it emptied.
std::string& mainIpList() {
  // A function static outlives the screen, so a later start screen can still give the address
  // back.
  static std::string url;
  return url;
}

// Accepts 1 to 65535 in plain digits. The limit of five characters keeps value at 99999 or less,
// so the int cannot overflow; "70000" then fails the range test, and "0" does too.
bool isPortNumber(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

engine::Size visible() {
  return engine::Director::getInstance().getVisibleSize();
}

}  // namespace

StartScreen* StartScreen::create(bool splash) {
  StartScreen* screen = GameScreen::make<StartScreen>();
  // Must be set before init runs, since init picks the first state from it.
  screen->splash_ = splash;
  return screen;
}

std::string StartScreen::getName() const {
  return screen_name::kStart;
}

bool StartScreen::init() {
  if (!GameScreen::init()) return false;
  const engine::Size size = visible();
  // Resting place of a form's top centre, which show reads. On a 1280 by 720 screen at scale 1 it
  // is (615, 530), so a form 470 wide covers x from 380 to 850.
  formX_ = size.width / 2 - entry::scalef(25);
  formY_ = size.height - entry::scalef(190);

  // The back key's twin, shown only with the registration form.
  backButton_ = BaseButton::create(kBackImage, isCachedFrame(kBackImage));
  backButton_->setAnchorPoint(engine::Vec2(0, 1));
  backButton_->setPadding(entry::scalef(10));
  backButton_->setOnClick(this, kBackCode);
  // The same top-left corner as the terms button, so the two must not show together: onFormArrived
  // shows this one for registration and the terms button for login.
  backButton_->setPosition(entry::scalef(kCorner), size.height - entry::scalef(kCorner));
  backButton_->setVisible(false);
  addTouchAndChild(backButton_, kFormZ);

  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSplashPlist);
  logo_ = addSprite(this, NativeUtil::Vexmora() ? kVexmoraLogoImage : kLogoImage,
                    engine::Vec2(size.width / 2, size.height / 2));
  logo_->setLocalZOrder(1);

  GameManager::getInstance()->setSessionID("");

  caption_ =
      addLabel(this, engine::Vec2(size.width / 2, entry::scalef(40)), engine::Vec2(0.5f, 0.5f),
               formatString(kTextCaption, kPublisher), kFont, kTitleColour, entry::scalef(30));
  hotline_ = addCornerButton(kHotlineImage, kHotlineCode, kTextHotline, true);
  terms_ = addCornerButton(kTermsImage, kTermsCode, kTextTerms, false);

  const float fieldWidth = entry::scalef(470);
  // The form's height also fixes its lower rows: 415 - 45 puts a button centre 45 above the bottom
  // edge, and 415 - 122 puts the help link 122 above it. Change the height and these numbers
  // together.
  loginForm_ = newForm(fieldWidth, entry::scalef(415));
  loginUser_ = newTF(false, 312, loginForm_, entry::scalef(40));
  loginPassword_ = newTF(true, 313, loginForm_, entry::scalef(130));
  loginUser_->setNext(loginPassword_);
  // The login and register codes appear on both forms. On the form they name they submit, on the
  // other they switch to it; globalClick tells the two apart by the current state.
  loginButton_ =
      addImageBtn(loginForm_, kLoginCode, entry::getString(315), kLoginImage, kLoginPressedImage,
                  "", kCaptionColour, fieldWidth / 2, entry::scalef(222));
  addImageBtn(loginForm_, kSocialLoginCode, "Facebook", kSocialImage, kSocialPressedImage,
              kSocialIcon, kCaptionColour, entry::scalef(225) / 2, entry::scalef(415 - 45));
  addImageBtn(loginForm_, kRegisterCode, entry::getString(317), kRegisterImage,
              kRegisterPressedImage, "", kWhite, fieldWidth - entry::scalef(230) / 2,
              entry::scalef(415 - 45));
  helpButton_ = addBtn(loginForm_, kPasswordHelpCode, entry::getString(321), "", entry::scalef(250),
                       kHelpColour, fieldWidth / 2, entry::scalef(415 - 122));

  registerForm_ = newForm(fieldWidth, entry::scalef(350));
  registerUser_ = newTF(false, 312, registerForm_, entry::scalef(40));
  registerPassword_ = newTF(false, 313, registerForm_, entry::scalef(130));
  registerUser_->setNext(registerPassword_);
  registerButton_ =
      addImageBtn(registerForm_, kRegisterCode, entry::getString(317), kRegisterImage,
                  kRegisterPressedImage, "", kWhite, fieldWidth / 2, entry::scalef(222));
  addBtn(registerForm_, kLoginCode, entry::getString(319), "", entry::scalef(250),
         kBackToLoginColour, fieldWidth / 2, entry::scalef(316));

  // Everything show touches exists by now: both forms, the logo, the corner buttons and the login
  // fields.
  if (splash_) {
    show(State::Splash, true);
  } else {
    show(State::Login, false);
  }
  GameManager::getInstance()->setLoginData("");
  return true;
}

BaseButton* StartScreen::addCornerButton(const std::string& image, int code, int caption,
                                         bool right) {
  const engine::Size size = visible();
  BaseButton* button = BaseButton::create(image, isCachedFrame(image));
  button->setAnchorPoint(engine::Vec2(right ? 1.0f : 0.0f, 1));
  button->setPosition(right ? size.width - entry::scalef(kCorner) : entry::scalef(kCorner),
                      size.height - entry::scalef(kCorner));
  button->setOnClick(this, code);
  // Lets the caption, a child of the button, fade in with it.
  button->setCascadeOpacityEnabled(true);
  // Anchored by its top middle to the button's bottom edge, so the caption hangs below the image.
  addLabel(button, engine::Vec2(button->getContentSize().width / 2, 0), engine::Vec2(0.5f, 1),
           entry::getString(caption), kFont, kCaptionColour, entry::scalef(28));
  button->setVisible(false);
  button->setOpacity(0);
  addTouchAndChild(button, kCornerButtonZ);
  return button;
}

// Takes the button's present position as the landing place, lifts the button above it and lets it
// slide back while fading in. It must start from a button at rest: a second call during the move
// would take a point on the way as the place. shownOnce_ in show keeps it to one run per button.
void StartScreen::dropIn(BaseButton* button) {
  const engine::Vec2 place = button->getPosition();
  button->setPosition(place.x, place.y + entry::scalef(kDropHeight));
  button->setVisible(true);
  button->runAction(
      engine::Spawn::create(engine::Ease::sineOut(engine::MoveTo::create(kDropSeconds, place)),
                            engine::FadeIn::create(kDropSeconds)));
}

StartForm* StartScreen::newForm(float width, float height) {
  StartForm* form = StartForm::create();
  form->setEnabled(false);
  form->setContentSize(engine::Size(width, height));
  // With the anchor at the top centre and not ignored, setPosition places the middle of the form's
  // top edge, which is what formX_ and formY_ describe.
  form->setAnchorPoint(engine::Vec2(0.5f, 1));
  form->setIgnoreAnchorPointForPosition(false);
  form->setVisible(false);
  addTouchAndChild(form, kFormZ);
  return form;
}

// Heights are measured down from the form's top.
AndroidTextField* StartScreen::newTF(bool password, int placeholder, StartForm* form, float y) {
  // The engine counts y upwards, so y is turned over here: in a form 415 high, a field at 40 gets
  // y 375 and one at 130 gets 285.
  const engine::Size size = form->getContentSize();
  AndroidTextField* field = createEditBox(
      size.width, entry::scalef(71), kFieldImage, entry::scalef(25), entry::scalef(25),
      entry::scalef(28), kMaxFieldLength,
      password ? engine::EditBoxInputFlag::kPassword : engine::EditBoxInputFlag::kSensitive,
      engine::EditBoxInputMode::kSingleLine, entry::getString(placeholder));
  field->setFontColor(engine::Color3::fromRgb(0xFFFFCC));
  field->setPlaceholderFontColor(engine::Color3::fromRgb(0x827575));
  field->setPosition(size.width / 2, size.height - y);
  form->addTouchAndChild(field, 1);
  return field;
}

engine::Node* StartScreen::addBtn(StartForm* form, int code, const std::string& caption,
                                  const std::string& image, float width, int colour, float x,
                                  float y) {
  TextButton* button = TextButton::create(caption, image, width, entry::scalef(50), kFont, colour,
                                          entry::scalef(28));
  button->setOnClick(this, code);
  button->setPosition(x, form->getContentSize().height - y);
  form->addTouchAndChild(button, 2);
  return button;
}

engine::Node* StartScreen::addImageBtn(StartForm* form, int code, const std::string& caption,
                                       const std::string& image, const std::string& pressed,
                                       const std::string& icon, int colour, float x, float y) {
  FrameButton* button = FrameButton::create(image, pressed, isCachedFrame(image));
  const engine::Size size = button->getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  engine::Label* label =
      addLabel(button, centre, engine::Vec2(0.5f, 0.5f), caption, kFont, colour, entry::scalef(28));
  if (!icon.empty()) {
    // The icon leads at the left; the caption takes the rest of the button.
    engine::Sprite* mark = addSprite(button, icon, engine::Vec2());
    const float width = mark->getContentSize().width;
    mark->setPosition(entry::scalef(kIconInset) + width / 2, centre.y);
    // Centres the caption in the space right of the icon. With a button 220 wide, an icon 30 wide
    // and scale 1, the icon covers 10 to 40 and the caption's centre is 110 + 20 = 130, midway
    // between 40 and 220.
    label->setPositionX(centre.x + (entry::scalef(kIconInset) + width) / 2);
  }
  button->setOnClick(this, code);
  button->setPosition(x, form->getContentSize().height - y);
  form->addTouchAndChild(button, 2);
  return button;
}

// Ends what the forms were doing, then starts either the splash timer or the slide of one form.
// Input stays off from here until onFormArrived. With keepButtons the terms button stays as it is
// during the slide; without it, its visibility is set at once.
void StartScreen::show(State state, bool keepButtons) {
  // Stopping a slide also drops the callback at its end, so an interrupted slide cannot enable a
  // form while another one is still moving.
  loginForm_->stopAllActions();
  registerForm_->stopAllActions();
  loginForm_->setEnabled(false);
  registerForm_->setEnabled(false);
  formEnabled_ = false;
  const engine::Size size = visible();
  // The splash has the logo in the middle; beside a form it stands 275 scaled units left of the
  // form's centre, at x 340 on the 1280 wide screen.
  logo_->setPosition(state == State::Splash
                         ? engine::Vec2(size.width / 2, size.height / 2)
                         : engine::Vec2(formX_ - entry::scalef(275), size.height / 2));
  if (state == State::Splash) {
    // Drops a splash timer still running on the screen itself, so that runSplash is not called
    // twice.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(kSplashSeconds),
                                       engine::CallFunc::create([this] { runSplash(); })));
    state_ = state;
    return;
  }
  Settings& settings = GameManager::getInstance()->settings();
  // Splash has returned above, so the logo's fade and the drop-ins wait for the first form and are
  // not repeated on later switches.
  if (!shownOnce_) {
    shownOnce_ = true;
    logo_->setOpacity(0);
    logo_->runAction(engine::FadeIn::create(kLogoFadeSeconds));
    // Where the publisher runs its own support line.
    if (NativeUtil::Vexmora() || !settings.getBool(settings_key::kSpecial, true)) {
      dropIn(hotline_);
    }
    dropIn(terms_);
  }
  // The saved login fills the fields unless automatic login is turned off; then the fields keep
  // what they hold.
  if (state == State::Login && settings.getBool(settings_key::kAuto, true)) {
    loginUser_->setText(settings.getString(settings_key::kUsername, ""));
    loginPassword_->setText(settings.getString(settings_key::kPassword, ""));
  }
  StartForm* shown = state == State::Login ? loginForm_ : registerForm_;
  StartForm* hidden = state == State::Login ? registerForm_ : loginForm_;
  hidden->setVisible(false);
  shown->setVisible(true);
  if (!keepButtons) terms_->setVisible(state == State::Login);
  // Starts with its centre just past the right edge, at the height where it will rest, so the move
  // is purely sideways.
  shown->setPosition(size.width + entry::scalef(20), formY_);
  shown->runAction(engine::Sequence::create(
      engine::Ease::sineOut(engine::MoveTo::create(kFormSeconds, engine::Vec2(formX_, formY_))),
      engine::CallFunc::create([this] { onFormArrived(); })));
  state_ = state;
}

// Runs at the end of the slide and reads state_, which show has set by then.
void StartScreen::onFormArrived() {
  formEnabled_ = true;
  (state_ == State::Login ? loginForm_ : registerForm_)->setEnabled(true);
  backButton_->setVisible(state_ == State::Register);
  terms_->setVisible(state_ == State::Login);
}

// Tries the automatic login once the first second of splash is over. The login form follows in
// either case: after 1 + 5 = 6 seconds in all if a login was sent, after 1 + 1 = 2 if not. The
// longer wait gives the reply time to arrive before the form shows.
void StartScreen::runSplash() {
  bool sent = false;
  LoginSession* session = getSession();
  if (session && NativeUtil::isNetworkAvailable()) sent = session->checkAutoLogin(true);
  if (!sent) trace::emit("session", "no automatic login");
  const float wait = sent ? kAfterLoginSeconds : kAfterNoLoginSeconds;
  runAction(
      engine::Sequence::create(engine::DelayTime::create(wait),
                               engine::CallFunc::create([this] { show(State::Login, false); })));
}

void StartScreen::onDoneClicked() {
  const bool login = state_ == State::Login;
  // There is no form to submit during the splash or before the first show.
  if (!login && state_ != State::Register) return;
  const std::string user = (login ? loginUser_ : registerUser_)->getText();
  const std::string password = (login ? loginPassword_ : registerPassword_)->getText();
  // Both special inputs come before validUsername and the network test, so they work offline and
  // need not be valid account names.
  if (showDeviceInfo(user)) return;
  if (switchServer(user, password)) return;
  if (!validUsername(user, false) || !validUsername(password, false)) {
    popToast(entry::getString(kTextInvalid), kToastSeconds);
    return;
  }
  if (!NativeUtil::isNetworkAvailable()) {
    onNoNetwork();
    return;
  }
  LoginSession* session = getSession();
  GameManager* manager = GameManager::getInstance();
  // Kept for onPacket, which saves them when registration succeeds. The name is kept in lower case
  // while the calls below get it as typed: "Player1" is passed on as it is and kept as "player1".
  pendingUser_ = entry::convertToLower(user);
  pendingPassword_ = password;
  // A login with a session is left wholly to that session. The other cases stop the current
  // network first, then send the request and show the waiting display.
  if (login && session) {
    session->loginWithPassword(user, password);
    return;
  }
  if (session) {
    session->stopNetwork();
  } else {
    manager->stopNetwork();
  }
  if (login) {
    NetworkRequester::login(user, password, false);
  } else {
    signup(user, password);
  }
  showWaiting(kWaitingSeconds);
}

bool StartScreen::showDeviceInfo(const std::string& user) {
  const std::string trigger = GameManager::getInstance()->settings().getString(
      settings_key::kInfoTrigger, settings_key::kDefaultInfoTrigger);
  // An empty trigger turns this off; without that test an empty user name would match it.
  if (trigger.empty() || user != trigger) return false;
  popMessage("dtid = " + NativeUtil::getDtid() + "\nspid = " + NativeUtil::getSpid() +
                 "\nid = " + NativeUtil::getPackage(),
             0);
  return true;
}

bool StartScreen::switchServer(const std::string& user, const std::string& password) {
  Settings& settings = GameManager::getInstance()->settings();
  const std::string code =
      settings.getString(settings_key::kSwitchCode, settings_key::kDefaultSwitchCode);
  // rfind with position 0 looks at the start only, so this tests for the prefix "ip:". An empty
  // code turns the switch off, as it would otherwise match an empty password.
  if (code.empty() || password != code || user.rfind("ip:", 0) != 0) return false;
  const std::string target = user.substr(3);
  std::string host;
  std::string port;
  std::string toast;
  if (target == "main") {
    toast = "Changed to main Ip";
  } else if (target == "test") {
    host = kTestHost;
    port = kTestPort;
    toast = "Changed to test Ip";
  } else {
    // "host:port" with a port number; anything else (no port, a bad one) changes nothing.
    const size_t colon = target.rfind(':');
    // The last colon splits the address: "ip:example:9000" gives host "example" and port "9000". A
    // bad target still returns true, because the input was a switch request and must not go on to
    // be sent as a login.
    if (colon == std::string::npos || colon == 0 || !isPortNumber(target.substr(colon + 1))) {
      popToast(entry::getString(kTextInvalid), kToastSeconds);
      return true;
    }
    host = target.substr(0, colon);
    port = target.substr(colon + 1);
    toast = "Changed to: " + host + ":" + port;
  }
  // The switch acts on this run's connection too, not only on the next launch. "main" gives
  // back the IP-list service start-up set; the other targets connect to their address alone.
  GameManager* manager = GameManager::getInstance();
  std::string& mainList = mainIpList();
  // An empty address must not replace the kept one. After "ip:test" the manager's address is
  // empty; a second switch leaves the kept one alone, and "ip:main" can still restore it.
  if (!manager->getIpListUrl().empty()) mainList = manager->getIpListUrl();
  manager->setIpListUrl(target == "main" ? mainList : "");
  manager->setServer(host, port);
  // For "main" both are empty, which also clears an address saved by an earlier switch.
  settings.setString(settings_key::kIp, host);
  settings.setString(settings_key::kPort, port);
  // Saved logins belong to the old server.
  settings.setString(settings_key::kPassword, "");
  settings.setString(settings_key::kPassword2, "");
  loginPassword_->setText("");
  trace::emit("server", host.empty() ? "main" : host + ":" + port);
  popToast(toast, kToastSeconds);
  return true;
}

bool StartScreen::onPacket(Packet* packet) {
  if (packet->getName() != kRegistrationCommand) return false;
  GameManager* manager = GameManager::getInstance();
  // A reply without a code counts as -1, a failure: its message is shown and nothing is saved.
  const int code = packet->getInt("code", -1);
  const std::string message = packet->getString("message");
  manager->addData("mailsupport", packet);
  manager->addData("messagegt", packet);
  if (code == 0 && !pendingUser_.empty()) {
    Settings& settings = manager->settings();
    // Saved before show, which reads these settings back into the login fields. Turning automatic
    // login on is also what makes show fill them.
    settings.setString(settings_key::kUsername, pendingUser_);
    settings.setString(settings_key::kPassword, pendingPassword_);
    settings.setBool(settings_key::kAuto, true);
    pendingPassword_.clear();
    show(State::Login, true);
  }
  popToast(message, kToastSeconds);
  hideWaiting();
  return true;
}

void StartScreen::globalClick(ITouchable* source) {
  const int code = source->getCode();
  if (code == kLoginCode || code == kRegisterCode) {
    // Ignores clicks while a form is sliding, when state_ already names the form that is still on
    // its way.
    if (!formEnabled_) return;
    const State wanted = code == kLoginCode ? State::Login : State::Register;
    if (state_ == wanted) {
      onDoneClicked();
    } else {
      show(wanted, true);
    }
    return;
  }
  if (code == kSocialLoginCode) {
    NativeUtil::facebookLogin();
    return;
  }
  GameScreen::globalClick(source);
}

bool StartScreen::back() {
  // Returns true even when nothing happens, so the key counts as handled during the splash and the
  // slides.
  if (!formEnabled_) return true;
  if (state_ == State::Register) {
    show(State::Login, true);
  } else if (state_ == State::Login) {
    GameManager::getInstance()->stop();
  }
  return true;
}
