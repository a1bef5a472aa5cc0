#pragma once

#include "screens/shared/shared_events.h"
#include "ui/dialog/popup.h"

class AndroidTextField;

// The password help's dialog: title 285, the explanation 286, one field for the account name,
// and the buttons "call the hotline" (-800) and "send" (1). Its clicks go to the confirm handler
// its owner installs (the game screen's onUsernameEntered).
class UsernamePopup : public Popup {
 public:
  static constexpr int kHotlineCode = shared_events::kHotline;
  static constexpr int kSendCode = 1;
  static constexpr int kMaxLength = 200;

  static UsernamePopup* create();
  bool init() override;

  // Shows the dialog with an empty field.
  void open();
  AndroidTextField* getField() const { return field_; }

  const char* kindName() const override { return "UsernamePopup"; }

 private:
  AndroidTextField* field_ = nullptr;  // child of the content
};
