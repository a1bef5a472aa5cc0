#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "ui/screen/base_screen.h"
#include "ui/screen/popup_host.h"

namespace engine {
class Scene;
}

namespace uitest {

// A concrete screen that writes down what reaches it: "packet <name>", "event <code> <text>",
// "back", "start", "stop", "click <code>".
class TestScreen : public BaseScreen {
 public:
  static TestScreen* create(std::string name = "TestScreen");

  void RecvPacket(Packet* packet) override;
  void RecvEvent(LocalEvent* event) override;
  void onPingChanged(bool fine) override {}
  bool back() override;
  // Writes "click <code>" for every click of a widget wired to the screen.
  void globalClick(ITouchable* source) override;
  std::string getName() const override { return name_; }
  void onUpdate(float dt) override { ++updates; }
  void onStart() override;
  void onStop() override;

  std::vector<std::string> take();

  std::vector<std::string> log;
  int updates = 0;

 private:
  std::string name_;
};

// A minimal popup over the host interface, shown on the core's current screen as a popup
// shows itself; hides at once (no hide delay). It records "goBack" and "hide".
class TestPopup : public TouchControl, public IPopup {
 public:
  static TestPopup* create();

  engine::Node* getPopupNode() override { return this; }
  void show() override;
  void hide() override;
  bool isShowing() const override { return showing_; }
  bool isShownAsPopup() const override { return showing_; }
  void goBack() override;
  bool onPacket(Packet*) override { return false; }
  bool onLocalEvent(int, std::string&) override { return false; }

  std::vector<std::string> log;
  bool canBack = true;

 private:
  bool showing_ = false;
};

// One UI test's world: a fresh engine and manager, a recording shell, a running scene, and the
// object count at the start, which TearDown expects back once the scene is gone.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new screen in its own scene, run, entered, made the core's current screen and started.
  TestScreen* startScreen(std::string name = "TestScreen");
  // Sound on, and a "click" sound on the search path.
  void enableClickSound();
  // Stops the current screen and runs an empty scene instead (two frames: the switch, then the
  // listener's removal).
  void leaveScreen(TestScreen* screen);

  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
  test::InputDriver input_{frames_};
  int baseline_ = 0;
};

}  // namespace uitest
