#pragma once

#include <functional>
#include <string>

class Popup;

// What a game screen asks of the popups it keeps once built (GameScreen's cached popups). The
// popups live in later folders and are built through PopupRegistry::build; each implements the
// port of its kind next to its popup base, so the screen reaches it without including it.

// The phone-number popup.
class PhonePopupPort {
 public:
  virtual void setMode(int mode) = 0;

 protected:
  ~PhonePopupPort() = default;
};

// The settings popup (the table's option popup).
class SettingsPopupPort {
 public:
  virtual void showSetting() = 0;

 protected:
  ~SettingsPopupPort() = default;
};

// The password box: a text field with a title; the callback gets the typed text.
class PasswordBoxPort {
 public:
  using Callback = std::function<void(const std::string& text, Popup* box)>;
  virtual void setCallback(Callback callback) = 0;
  virtual void setTitleText(const std::string& title) = 0;
  virtual void clearField() = 0;

 protected:
  ~PasswordBoxPort() = default;
};

// The drop-down banner: a child of the screen that takes touches, not a popup of the stack.
class DropDownPort {
 public:
  virtual void showText(const std::string& text, int type) = 0;
  // Starts its motion again (after the screen resumes).
  virtual void runAgain() = 0;

 protected:
  ~DropDownPort() = default;
};
