#pragma once

#include <string>

#include "screens/game/game_screen.h"

class AndroidTextField;
class BaseButton;
class StartForm;
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The first screen after launch and the one every logout or failed connection returns to: the
// splash with its automatic login, then the login and registration forms sliding in from the
// right. The forms' requests go through the login session. Main thread only.
class StartScreen : public GameScreen {
 public:
  enum class State { None = 0, Splash = 1, Login = 2, Register = 3 };

  static constexpr int kSocialLoginCode = -797;
  static constexpr int kLoginCode = -798;
  static constexpr int kRegisterCode = -799;
  static constexpr int kHotlineCode = shared_events::kHotline;
  static constexpr int kPasswordHelpCode = shared_events::kPasswordHelp;
  static constexpr int kTermsCode = shared_events::kTerms;
  static constexpr int kBackCode = kBackButtonCode;
  static constexpr int kRegistrationCommand = 37;
  static constexpr int kTextInvalid = 282;
  static constexpr int kTextCaption = 292;
  static constexpr int kTextHotline = 3;
  static constexpr int kTextTerms = 15;
  // The publisher's short name in the caption.
  static constexpr const char* kPublisher = "VXM";
  static constexpr const char* kSplashPlist = "splash.plist";
  static constexpr float kSplashSeconds = 1;
  // How long the splash stays after it sent an automatic login, and after it did not.
  static constexpr float kAfterLoginSeconds = 5;
  static constexpr float kAfterNoLoginSeconds = 1;
  static constexpr float kFormSeconds = 0.25f;
  // The hotline and terms buttons drop in once, from this far above their place.
  static constexpr float kDropSeconds = 0.25f;
  static constexpr float kDropHeight = 60;
  static constexpr float kLogoFadeSeconds = 0.3f;
  static constexpr int kCornerButtonZ = 15;
  static constexpr float kStartFadeSeconds = 0.3f;
  static constexpr float kToastSeconds = 3;
  static constexpr int kMaxFieldLength = 32;
  static constexpr const char* kTestHost = "127.0.0.1";
  static constexpr const char* kTestPort = "8800";

  // A new autoreleased screen, init left to whoever puts it on stage. The splash flag is set only
  // for the instance built at launch.
  static StartScreen* create(bool splash);

  std::string getName() const override;
  bool init() override;

  using GameScreen::show;
  // Switches the state with the forms' animation.
  void show(State state, bool keepButtons);
  // Submits the form of the current state.
  void onDoneClicked();

  bool onPacket(Packet* packet) override;
  void globalClick(ITouchable* source) override;
  bool back() override;

  State getState() const { return state_; }
  bool isSplash() const { return splash_; }
  StartForm* getLoginForm() const { return loginForm_; }
  StartForm* getRegisterForm() const { return registerForm_; }
  AndroidTextField* getLoginUser() const { return loginUser_; }
  AndroidTextField* getLoginPassword() const { return loginPassword_; }
  AndroidTextField* getRegisterUser() const { return registerUser_; }
  AndroidTextField* getRegisterPassword() const { return registerPassword_; }
  engine::Node* getLoginButton() const { return loginButton_; }
  engine::Node* getRegisterButton() const { return registerButton_; }
  engine::Node* getPasswordHelpButton() const { return helpButton_; }
  BaseButton* getBackButton() const { return backButton_; }
  BaseButton* getHotlineButton() const { return hotline_; }
  BaseButton* getTermsButton() const { return terms_; }
  engine::Sprite* getLogo() const { return logo_; }
  engine::Label* getCaption() const { return caption_; }
  bool isFormEnabled() const { return formEnabled_; }

 protected:
  StartScreen() = default;
  friend class GameScreen;

 private:
  AndroidTextField* newTF(bool password, int placeholder, StartForm* form, float y);
  engine::Node* addBtn(StartForm* form, int code, const std::string& caption,
                       const std::string& image, float width, int colour, float x, float y);
  // A form button of two images (normal, pressed) with its caption centred, and an icon before
  // the caption when one is named; its centre at x, y below the form's top.
  engine::Node* addImageBtn(StartForm* form, int code, const std::string& caption,
                            const std::string& image, const std::string& pressed,
                            const std::string& icon, int colour, float x, float y);
  StartForm* newForm(float width, float height);
  void runSplash();
  // An icon button at a top corner with its caption below, hidden and transparent until its
  // first drop-in.
  BaseButton* addCornerButton(const std::string& image, int code, int caption, bool right);
  void dropIn(BaseButton* button);
  // The device-information trigger as user name: the shell's ids in the message popup, nothing
  // sent; true when it was the trigger.
  bool showDeviceInfo(const std::string& user);
  // The access code as password and "ip:" before the user name: switches the server, forgetting
  // the saved passwords; true when it was such a request (nothing is sent then).
  bool switchServer(const std::string& user, const std::string& password);
  void onFormArrived();

  bool splash_ = false;
  State state_ = State::None;
  StartForm* loginForm_ = nullptr;  // children
  StartForm* registerForm_ = nullptr;
  bool formEnabled_ = false;
  AndroidTextField* loginUser_ = nullptr;
  AndroidTextField* loginPassword_ = nullptr;
  AndroidTextField* registerUser_ = nullptr;
  AndroidTextField* registerPassword_ = nullptr;
  engine::Node* loginButton_ = nullptr;     // of the login form
  engine::Node* registerButton_ = nullptr;  // of the registration form
  engine::Sprite* logo_ = nullptr;
  engine::Node* helpButton_ = nullptr;  // of the login form
  BaseButton* backButton_ = nullptr;    // children
  BaseButton* hotline_ = nullptr;
  BaseButton* terms_ = nullptr;
  engine::Label* caption_ = nullptr;
  float formX_ = 0;
  float formY_ = 0;
  bool shownOnce_ = false;
  // What the form sent last: the registration reply stores it as the saved login.
  std::string pendingUser_;
  std::string pendingPassword_;
};
