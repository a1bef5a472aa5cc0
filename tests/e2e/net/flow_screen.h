#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/manager/abstract_screen.h"
#include "screens/session/login_session.h"
#include "screens/session/session_ports.h"
#include "screens/session/waiting_countdown.h"
#include "tests/e2e/net/live_program.h"

class GameManager;

namespace test {

class DevServer;

// The login session's tests against the local game server: the real client and its receive
// thread, the manager's dispatch, the session's own send path, settings and secret store, and a
// headless screen that takes the start and home screens' places as the screen registry switches
// it.
inline constexpr const char* kFlowUser = "player1";
inline constexpr const char* kFlowPassword = "secret-pass";

// The current screen: the start screen first, then whichever screen the registry opens. It
// writes down what the session shows: "screen <name>", "toast <text>", "message <id>",
// "waiting <s>", "update <text>|<link>|<force>", "phone <mode>", "reply 34 code=<code>" and the
// events it is handed ("event <code>"). onPacket sees every packet first.
class FlowScreen : public AbstractScreen, public SessionView {
 public:
  explicit FlowScreen(GameManager& manager);
  ~FlowScreen() override;

  void RecvPacket(Packet* packet) override;
  void RecvEvent(LocalEvent* event) override;
  void onPause() override {}
  void onResume() override {}
  void onPingChanged(bool) override {}

  std::string currentScreen() const override { return name_; }
  void showWaiting(float seconds) override;
  void hideWaiting() override { waiting_.hide(); }
  void popToast(const std::string& text, float) override;
  void popMessage(int textId) override { lines.push_back("message " + std::to_string(textId)); }
  void openUpdate(const std::string& text, const std::string& link, bool force) override;
  void showPhoneUpdate(int mode) override { lines.push_back("phone " + std::to_string(mode)); }

  bool seen(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t count(const std::string& line) const {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  bool waiting() const { return waiting_.isShowing(); }

  std::vector<std::string> lines;
  ScreenRegistry registry;
  LoginSession* session = nullptr;
  std::function<void(Packet*)> onPacket;

 private:
  GameManager& manager_;
  WaitingCountdown waiting_;
  std::string name_ = screen_name::kStart;
};

// The screen comes before the program, which shows the session through it.
struct FlowScreenHolder {
  explicit FlowScreenHolder(LiveManagerEnv& env);
  FlowScreen screen_;
};

// One program run: the manager on the real client, the secret store in its writable folder,
// the session and the screen.
class Flow : private FlowScreenHolder, public LiveProgram {
 public:
  explicit Flow(LiveManagerEnv& env);

  void loginAt(const DevServer& server, const std::string& password = kFlowPassword);
  bool stepUntilSeen(const std::string& line) {
    return stepUntil([&] { return screen_.seen(line); });
  }

  FlowScreen& screen() { return screen_; }
  std::string storedPassword();
};

}  // namespace test
