#pragma once

#include <string>

#include "core/manager/abstract_screen.h"
#include "screens/session/session_ports.h"
#include "screens/session/waiting_countdown.h"

class GameManager;
class LoginSession;

// A headless screen that stands in for the start screen until the screens are built: made
// current by the host, it drives the manager's dispatch every frame, hands the key frames, the
// session's replies and the connection events to the login session, and shows what a screen
// would show (toasts, messages, the waiting layer, prompts) as trace lines. One second after it
// starts it tries the automatic login, as the splash does.
class SessionScreen : public AbstractScreen, public SessionView {
 public:
  static constexpr float kSplashSeconds = 1;
  static constexpr float kNoticeSeconds = 3;

  explicit SessionScreen(GameManager& manager);
  ~SessionScreen() override;
  SessionScreen(const SessionScreen&) = delete;
  SessionScreen& operator=(const SessionScreen&) = delete;

  // Makes it the current screen with its per-frame update; null detaches.
  void attach(LoginSession* session);

  // AbstractScreen
  void RecvPacket(Packet* packet) override;
  void RecvEvent(LocalEvent* event) override;
  void onPause() override;
  void onResume() override;
  void onPingChanged(bool fine) override;

  // SessionView
  std::string currentScreen() const override;
  void showWaiting(float seconds) override;
  void hideWaiting() override;
  void popToast(const std::string& text, float seconds) override;
  void popMessage(int textId) override;
  void openUpdate(const std::string& text, const std::string& link, bool force) override;
  void showPhoneUpdate(int mode) override;

 private:
  void update(float dt);

  GameManager& manager_;
  LoginSession* session_ = nullptr;
  WaitingCountdown waiting_;
  float splash_ = -1;
};
