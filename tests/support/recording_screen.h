#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/manager/abstract_screen.h"

class LocalEvent;
class Packet;
class SuperManager;

namespace test {

// A current screen that writes down what the manager hands it, one line per call:
// "packet <name>", "event <code> <text>" (plus " <value1> <value2>" when either is set),
// "pause", "resume", "ping fine" or "ping slow". Hooks run after the line is written, inside the
// call. attach() makes it the manager's screen and drives the manager's update from the frame
// loop, as a started screen does.
class RecordingScreen : public AbstractScreen {
 public:
  RecordingScreen() = default;
  ~RecordingScreen() override;

  void attach(SuperManager& manager);
  void detach();

  void RecvPacket(Packet* packet) override;
  void RecvEvent(LocalEvent* event) override;
  void onPause() override { calls.push_back("pause"); }
  void onResume() override { calls.push_back("resume"); }
  void onPingChanged(bool fine) override { calls.push_back(fine ? "ping fine" : "ping slow"); }

  // The calls since the last take(), which forgets them.
  std::vector<std::string> take();

  std::vector<std::string> calls;
  std::function<void(Packet*)> onPacket;
  std::function<void(LocalEvent*)> onEvent;

 private:
  SuperManager* manager_ = nullptr;
};

}  // namespace test
