#pragma once

#include <string>

class GameScreen;
class Packet;
class UsernamePopup;

// The start screen's password help: the account name typed into the user-name popup goes to the
// server as command 74, which answers with the SMS that resets the password (the shared packet
// handlers send it through the shell). The send opens the connection and waits for the key like
// a login.
class PasswordHelp {
 public:
  static constexpr int kSendCode = 1;
  static constexpr int kCommand = 74;
  static constexpr int kTextInvalid = 282;
  static constexpr float kToastSeconds = 3;

  // An account name: 5 to 32 letters, digits or underscores (no mail address).
  static bool accepts(const std::string& name);
  // Command 74 with "username"; autoreleased, not sent.
  static Packet* newRequest(const std::string& name);

  // The popup's click on `screen`: code 1 sends the typed name and hides the popup, or toasts
  // text 282 and keeps it open; true for both. Any other code is not the help's (false).
  static bool onEntered(GameScreen& screen, UsernamePopup& popup, int code);
};
