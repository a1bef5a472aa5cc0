#pragma once

#include <functional>

#include "core/app/screen_registry.h"
#include "screens/game/screen_session_view.h"
#include "screens/session/login_session.h"
#include "screens/session/session_wiring.h"
#include "shell/file_secret_store.h"
#include "tests/support/frame_driver.h"

class GameManager;

namespace test {

class DevServer;
class LiveManagerEnv;

// The program's wiring as the host makes it: the environment's manager on the real client, the
// secret store in the writable folder, the session's sender, network and credentials, and the
// login session, which game screens send through. Resources come from the test bundle. On the
// way out the network stops and the session, screens and store are unhooked.
class LiveProgram {
 public:
  // The session shows itself through `view` (by default whatever game screen is current) and
  // opens screens through `screens` (by default a registry of its own, see screens()).
  explicit LiveProgram(LiveManagerEnv& env, SessionView* view = nullptr,
                       ScreenRegistry* screens = nullptr);
  ~LiveProgram();
  LiveProgram(const LiveProgram&) = delete;
  LiveProgram& operator=(const LiveProgram&) = delete;

  void connectTo(const DevServer& server);
  // The fixture language is short: every text id below 320 reads "text <id>" instead.
  void applyNumberedTexts();
  // Steps frames until `done` holds, for kFrames frames at most.
  bool stepUntil(const std::function<bool()>& done);

  GameManager& manager() const { return manager_; }
  LoginSession& session() { return session_; }
  // The program's own registry (empty until a test exposes the screen factories to it).
  ScreenRegistry& screens() { return ownScreens_; }

  // Frames to step before giving up on something that must arrive (10 ms of real time each).
  static constexpr int kFrames = 1500;
  FrameDriver frames;

 private:
  GameManager& manager_;
  FileSecretStore secrets_;
  ConnectionSender sender_;
  ManagerNetwork network_;
  SettingsCredentials credentials_;
  ScreenSessionView ownView_;
  ScreenRegistry ownScreens_;
  LoginSession session_;
};

}  // namespace test
