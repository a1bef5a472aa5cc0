#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "screens/game/game_screen.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "ui/popup/base_popup.h"

namespace screentest {

// A game screen that writes what reaches it into a shared log ("<name> init", "<name> packet
// <id>", "<name> event <code>", "global packet <id>", ...) and takes the ids it is told to.
class ProbeScreen : public GameScreen {
 public:
  static ProbeScreen* create(std::string name, std::vector<std::string>* log);

  std::string getName() const override { return name_; }
  bool init() override;
  void onResume() override;
  bool onPacket(Packet* packet) override;
  bool onLocalEvent(int code, std::string& text) override;
  bool globalPacket(Packet* packet) override;
  bool globalEvent(LocalEvent* event) override;
  bool canBack() override { return allowBack; }
  // Recorded instead of going to the connection.
  void sendPacket(Packet* packet) override;

  std::set<int> takes;
  std::set<int> globalTakes;
  std::vector<int> sent;
  bool allowBack = true;
  // Runs at the end of init (what a concrete screen does while it builds).
  std::function<void(ProbeScreen&)> onInit;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

// A popup that writes "<name> packet <id>" / "<name> event <code>" and takes what it is told to.
class ProbePopup : public BasePopup {
 public:
  static ProbePopup* create(std::string name, std::vector<std::string>* log);
  bool onPacket(Packet* packet) override;
  bool onLocalEvent(int code, std::string& text) override;

  std::set<int> takes;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

// A fresh engine and manager with a fake latency monitor; the live-object count at the start is
// expected back once every screen is gone.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts a new probe screen on stage with no transition and runs until it has started.
  ProbeScreen* presentScreen(const std::string& name);
  std::vector<std::string> take();

  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
  test::FakeLatency latency_;
  std::vector<std::string> log_;
  int baseline_ = 0;
};

}  // namespace screentest
