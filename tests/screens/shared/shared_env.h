#pragma once

#include <string>
#include <vector>

#include "core/message/packet.h"
#include "engine/base/object.h"
#include "screens/game/game_screen.h"
#include "tests/screens/game/screen_env.h"

namespace sharedtest {

// A game screen that keeps the shared handlers of GameScreen and writes what reaches its hooks
// into a log: "<name> got <type> mode=<m>" for a packet a switch handed over, "<name> json <type>",
// "<name> prepare <type> <ec> <msg>", "<name> phone <p>", "sent <id> <json>".
class SharedScreen : public GameScreen {
 public:
  static SharedScreen* create(std::string name, std::vector<std::string>* log);
  std::string getName() const override { return name_; }
  bool onPacket(Packet* packet) override;
  bool prepareJson(int type, int errorCode, const std::string& message, Obj* data,
                   Obj* json) override;
  bool onJson(int type, Obj* json) override;
  void onUpdatePhone(const std::string& phone) override;
  void onFriendList(Obj& friends) override;
  void onContactList(const std::string& text) override;
  void sendPacket(Packet* packet) override;

  int prepareTakes = -100;
  int jsonTakes = -100;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

// " key=value" for each attribute in key order, then " <json>" when the packet has a body.
std::string describe(const Packet& packet);

// The screen test setup with trace lines in the log and screens of the shared names registered;
// each build is logged as "<name> made<describe(args)>".
class SharedTest : public screentest::ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  SharedScreen* present(const std::string& name);
  // A command-150 reply with that JSON text.
  static engine::Ref<Packet> reply(const std::string& json);
  // The log after a few frames, forgotten.
  std::vector<std::string> settle();
};

}  // namespace sharedtest
