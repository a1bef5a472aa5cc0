#pragma once

#include <string>
#include <vector>

#include "core/app/screen_registry.h"
#include "core/manager/abstract_screen.h"
#include "screens/session/session_ports.h"

namespace test {

// Every port of the session in one recorder, one line per call:
//   "send <id> type=<frame>[ logintype= username= password= data=][ [opens]| [drops]]"
//   "waiting <s>", "waiting hide", "toast <text>", "message <id>", "update <text>|<link>|<0/1>",
//   "phone <mode>", "save <user> <password>", "save2 <user> <password>", "network start",
//   "network stop", "nextIp", "server <host>:<port>", "screen <name>" (the registry's openers
//   for the start, home and table screens, which make that screen current), "gift <n>",
//   "account <user>", "packs <a,b>".
// Sending follows protocol::sendPacket: connected sends, idle with a login-type command opens
// (the packet is parked), anything else drops.
class SessionRecorder : public PacketSender,
                        public SessionView,
                        public CredentialStore,
                        public NetworkControl,
                        public SessionHooks {
 public:
  SessionRecorder();

  protocol::SendResult send(Packet* packet, const protocol::PacketCacheHook& park) override;

  std::string currentScreen() const override { return screen; }
  void showWaiting(float seconds) override;
  void hideWaiting() override { lines.push_back("waiting hide"); }
  void popToast(const std::string& text, float seconds) override;
  void popMessage(int textId) override { lines.push_back("message " + std::to_string(textId)); }
  void openUpdate(const std::string& text, const std::string& link, bool force) override;
  void showPhoneUpdate(int mode) override { lines.push_back("phone " + std::to_string(mode)); }

  StoredLogin stored() override { return storedLogin; }
  void save(const std::string& user, const std::string& password) override;
  void saveQuick(const std::string& user, const std::string& password) override;

  void start() override;
  void stop() override;
  void nextIp() override { lines.push_back("nextIp"); }
  bool isIdle() const override { return idle; }
  bool hasServerList() const override { return serverList; }
  void setServer(const std::string& host, const std::string& port) override;

  void onRegistrationGift(int amount) override;
  void onAccountUser(const std::string& user) override { lines.push_back("account " + user); }
  void requestPacks(const std::vector<std::string>& packs) override;

  // The lines since the last take(), which forgets them.
  std::vector<std::string> take();

  std::vector<std::string> lines;
  std::string screen = screen_name::kStart;
  StoredLogin storedLogin;
  bool connected = false;
  bool idle = true;
  bool serverList = false;
  // start() connects at once (the next event is up to the test).
  ScreenRegistry registry;

 private:
  // What the registry's factories build: the recorder stands for every screen.
  class Placeholder : public AbstractScreen {
   public:
    void RecvPacket(Packet*) override {}
    void RecvEvent(LocalEvent*) override {}
    void onPause() override {}
    void onResume() override {}
    void onPingChanged(bool) override {}
  };
  Placeholder placeholder_;
};

}  // namespace test
