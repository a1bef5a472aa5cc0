#pragma once

#include <string>

#include "screens/session/session_ports.h"

class GameScreen;

// The login session's view of the program: whatever game screen is current. A call made right
// after a switch reaches the new screen, which keeps toasts and messages until it is on stage.
// With no game screen current the calls do nothing ("" as the name).
class ScreenSessionView : public SessionView {
 public:
  std::string currentScreen() const override;
  void showWaiting(float seconds) override;
  void hideWaiting() override;
  void popToast(const std::string& text, float seconds) override;
  void popMessage(int textId) override;
  // The update prompt and the phone prompt wait in the current screen's loading queue.
  void openUpdate(const std::string& text, const std::string& link, bool force) override;
  void showPhoneUpdate(int mode) override;

 private:
  static GameScreen* current();
};
